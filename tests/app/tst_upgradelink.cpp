// A whole firmware upgrade through the device link, against the emulated
// device with its restarts: what the device receives byte for byte, the
// progress and the end, the failures, and that nothing is left open.

#include "app/devicelink.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/lockedhiddevice.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/upgradeimages.h"
#include "device/upgradeplan.h"
#include "emulateddevice.h"
#include "emulatedlink.h"
#include "emulatedupgrade.h"
#include "presenceforwarding.h"
#include "runtimefolder.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>
#include <memory>

namespace {

const QString restartedPath = QStringLiteral("/dev/emulated-hidraw9");

// The image checksum: the start value XOR every byte from index 4 on.
int checksumOf(const QByteArray &image)
{
    uint8_t x = emulatedChecksumStart;
    for (int i = 4; i < image.size(); ++i)
        x ^= uint8_t(image[i]);
    return x;
}

struct Bundle
{
    QByteArray pan, dsp, mcu;
    int replies; // the replies the whole upgrade receives
};

// A PAN image of 100 bytes (54, 54, 49, two blocks, 51), the DSP image of a
// large bundle (54, 58, 5957 full blocks and a last one) and an MCU image of
// 100 bytes after them (55, two blocks, 57).
Bundle allThree()
{
    return { upgradeTestImage(100, 1), upgradeTestImage(0x3FFFB, 2), upgradeTestImage(100, 3),
        6 + 5960 + 4 };
}

} // namespace

class TestUpgradeLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wholeUpgradeReachesTheDevice_data();
    void wholeUpgradeReachesTheDevice();
    void resendRequestRepeatsTheCommand();
    void resendRequestsAreBounded_data();
    void resendRequestsAreBounded();
    void connectBurstIsPaced_data();
    void connectBurstIsPaced();
    void noBurstWithoutTheDevicePattern();
    void failuresEndTheUpgrade_data();
    void failuresEndTheUpgrade();
    void deviceThatCannotBeOpened();
    void stalledUpgradeIsGivenUp();

private:
    void handOver(const Bundle &bundle);
    bool waitForEnd();
    void checkNothingLeftOpen();

    std::unique_ptr<EmulatedLink> emulated;
    EmulatedDevice *device = nullptr;
    DeviceLink *deviceLink = nullptr;
    QList<DeviceLink::Report> reports;
    QList<int> progress;
    QStringList statusTexts;
    int finished = 0;
    int removalsSeen = 0;
};

void TestUpgradeLink::initTestCase()
{
    QVERIFY(makeRuntimeFolder());
    setEmulatedUpgradeConstants();
}

void TestUpgradeLink::init()
{
    emulated = std::make_unique<EmulatedLink>();
    device = &emulated->device;
    deviceLink = new DeviceLink;
    // Short waits: replies of 100 ms per budget second (room for a loaded
    // machine: the shortest budget is 0.3 s), a restart that takes
    // 30 ms and a reopen 120 ms after the restart command was answered.
    deviceLink->upgradeSecondMs = 100;
    deviceLink->upgradeRestartWaitMs = 120;
    deviceLink->upgradeConnectBurstMs = 30;
    EmulatedRestart restart;
    restart.comeBackMs = 30;
    device->setRestart(restart);
    // The device's comings and goings reach the link as the system's
    // notifications would.
    forwardPresence(*device, deviceLink->deviceMonitor(), [this](bool present) {
        if (!present)
            ++removalsSeen;
    });
    reports.clear();
    progress.clear();
    statusTexts.clear();
    finished = 0;
    removalsSeen = 0;
    connect(deviceLink, &DeviceLink::reported, this,
        [this](DeviceLink::Report r, const QString &) { reports << r; });
    connect(deviceLink, &DeviceLink::upgradeProgress, this, [this](int n) { progress << n; });
    connect(deviceLink, &DeviceLink::upgradeStatus, this,
        [this](const QString &text) { statusTexts << text; });
    connect(deviceLink, &DeviceLink::upgradeFinished, this, [this] { ++finished; });
}

void TestUpgradeLink::cleanup()
{
    device->setPresenceListener({});
    delete deviceLink;
    deviceLink = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    emulated.reset();
}

// What the upgrade dialog leaves for the link.
void TestUpgradeLink::handOver(const Bundle &bundle)
{
    upgradePanImage = bundle.pan;
    upgradeDspImage = bundle.dsp;
    upgradeMcuImage = bundle.mcu;
    upgradePanChecksum = checksumOf(bundle.pan);
    upgradeMcuChecksum = checksumOf(bundle.mcu);
    upgradePacketCount = bundle.replies;
    upgradeConnectBurst = 1;
    upgradePanStep = upgradeDspStep = upgradeDspOffset = 0;
    upgradeMcuStep = bundle.pan.isEmpty() && bundle.dsp.isEmpty() ? 0 : 1;
    upgradeDevicePaths = QStringList { EmulatedLink::devicePath };
    upgradeDeviceIndex = 0;
    upgradeActive = 0;
}

bool TestUpgradeLink::waitForEnd()
{
    return QTest::qWaitFor(
        [this] { return finished > 0 || !reports.isEmpty(); }, slowMachineLimitMs);
}

void TestUpgradeLink::checkNothingLeftOpen()
{
    QCOMPARE(upgradeMode, 0);
    QCOMPARE(upgradeActive, 0);
    QCOMPARE(int(deviceSession), 0);
    QVERIFY(!deviceHandle);
    QVERIFY(deviceLink->communicationThread() == nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    // Neither the claim between instances nor the device lock stays.
    QVERIFY(isDevicePathFree(EmulatedLink::devicePath));
    QVERIFY(isDevicePathFree(restartedPath));
    std::unique_ptr<QLockFile> lock;
    QString reason;
    QCOMPARE(LockedHidDevice::acquireLock(EmulatedLink::devicePath, &lock, &reason),
        LockedHidDevice::LockResult::Locked);
}

void TestUpgradeLink::wholeUpgradeReachesTheDevice_data()
{
    QTest::addColumn<bool>("newPath");
    QTest::addColumn<int>("readerHeldMs");
    QTest::newRow("the device keeps its path") << false << 0;
    QTest::newRow("the device comes back on another path") << true << 0;
    QTest::newRow("each removal is seen before the answer is handled") << false << 60;
}

void TestUpgradeLink::wholeUpgradeReachesTheDevice()
{
    QFETCH(bool, newPath);
    QFETCH(int, readerHeldMs);
    EmulatedRestart restart;
    restart.comeBackMs = 30;
    if (newPath)
        restart.newPaths = QStringList { restartedPath };
    restart.readerHeldMs = readerHeldMs;
    device->setRestart(restart);
    const Bundle bundle = allThree();
    handOver(bundle);
    deviceLink->startUpgrade();
    QCOMPARE(upgradeMode, 1);
    QCOMPARE(upgradeActive, 1);
    QVERIFY(waitForEnd());
    QCOMPARE(reports, QList<DeviceLink::Report> {});
    QCOMPARE(finished, 1);

    const UpgradeReceived got = device->upgradeReceived();
    QVERIFY2(got.faults.isEmpty(), qPrintable(got.faults.join("; ")));
    QCOMPARE(got.bursts, 1);
    QCOMPARE(got.erases, 1);
    QVERIFY(got.finished);
    QCOMPARE(got.panImage, bundle.pan);
    QCOMPARE(got.mcuImage, bundle.mcu);
    QCOMPARE(got.dspImage.left(bundle.dsp.size()), bundle.dsp);
    QCOMPARE(got.dspImage.mid(bundle.dsp.size()), QByteArray(5958 * 44 - 0x3FFFB, '\0'));
    QCOMPARE(got.panChecksum, checksumOf(bundle.pan));
    QCOMPARE(got.mcuChecksum, checksumOf(bundle.mcu));
    QVERIFY(got.panChecksumAgrees);
    QVERIFY(got.mcuChecksumAgrees);
    // Three restarts during the upgrade, one after it; nothing after the
    // last command.
    QCOMPARE(got.order.mid(0, 7),
        (QList<int> { UpgradeConnectBurstTag, UpgradeRestart, UpgradeRestart, UpgradePanStart,
            UpgradePanBlock, UpgradePanBlock, UpgradePanEnd }));
    QCOMPARE(got.order.mid(7, 2), (QList<int> { UpgradeRestart, UpgradeDspErase }));
    QCOMPARE(got.order.mid(got.order.size() - 4),
        (QList<int> { UpgradeMcuStart, UpgradeMcuBlock, UpgradeMcuBlock, UpgradeFinish }));
    QCOMPARE(got.order.size(), 1 + bundle.replies);
    QTRY_VERIFY_WITH_TIMEOUT(device->upgradeReceived().restarts == 4, slowMachineLimitMs);

    // Every reply counted once, up to the exact number the dialog expects.
    QCOMPARE(progress.size(), bundle.replies);
    QCOMPARE(progress.first(), 1);
    QCOMPARE(progress.last(), bundle.replies);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QCOMPARE(statusTexts.first(), QStringLiteral("连接Usb"));
    QVERIFY(statusTexts.contains(QStringLiteral("擦除中...")));
    // The removals of the restarts did not end the upgrade.
    QVERIFY(removalsSeen >= 3);
    if (newPath)
        QCOMPARE(upgradeDevicePaths, QStringList { restartedPath });

    // The device comes back with its new firmware and is linked as usual.
    QTRY_VERIFY_WITH_TIMEOUT(
        deviceSession == 1 && deviceLink->communicationThread(), slowMachineLimitMs);
    QCOMPARE(currentDevicePath, newPath ? restartedPath : EmulatedLink::devicePath);
    deviceLink->unlink(false);
    checkNothingLeftOpen();
}

void TestUpgradeLink::resendRequestRepeatsTheCommand()
{
    ReplyFault fault;
    fault.channel = UpgradeMcuBlock;
    fault.resends = 1;
    device->addFault(fault);
    // An MCU image alone: 54, 55, five blocks (196 bytes after the first 4), 57.
    const Bundle bundle { QByteArray(), QByteArray(), upgradeTestImage(200, 5), 8 };
    handOver(bundle);
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    QCOMPARE(finished, 1);
    QCOMPARE(device->upgradeReceived().mcuImage, bundle.mcu);
    int blocksSent = 0;
    for (const LoggedFrame &f : device->frames())
        blocksSent += f.channel == UpgradeMcuBlock ? 1 : 0;
    QCOMPARE(blocksSent, 5 + 1);
    // The resend request is no reply of its own: the progress stays exact.
    QCOMPARE(progress.size(), bundle.replies);
    QCOMPARE(progress.last(), bundle.replies);
    QTRY_VERIFY_WITH_TIMEOUT(deviceSession == 1, slowMachineLimitMs);
}

void TestUpgradeLink::resendRequestsAreBounded_data()
{
    QTest::addColumn<int>("subId");
    QTest::addColumn<int>("resends");
    QTest::addColumn<int>("sent"); // frames with that sub-id
    QTest::addColumn<bool>("completes");
    // An MCU image alone has one open command and five blocks.
    QTest::newRow("the open command asked for twice") << int(UpgradeRestart) << 2 << 3 << true;
    QTest::newRow("the open command asked for again and again")
        << int(UpgradeRestart) << 1000 << 3 << false;
    QTest::newRow("a block asked for twice") << int(UpgradeMcuBlock) << 2 << 5 + 2 << true;
    QTest::newRow("a block asked for again and again")
        << int(UpgradeMcuBlock) << 1000 << 3 << false;
}

// A resend request is no progress: the command goes out at most twice more,
// and a device that keeps asking ends the upgrade, also where every restart
// would feed the watchdog. The watchdog is kept out of it here.
void TestUpgradeLink::resendRequestsAreBounded()
{
    QFETCH(int, subId);
    QFETCH(int, resends);
    QFETCH(int, sent);
    QFETCH(bool, completes);
    deviceLink->upgradeWatchdogMarginMs = 600000;
    ReplyFault fault;
    fault.channel = subId;
    fault.resends = resends;
    device->addFault(fault);
    // 54, 55, five blocks (196 bytes after the first 4), 57.
    const Bundle bundle { QByteArray(), QByteArray(), upgradeTestImage(200, 5), 8 };
    handOver(bundle);
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    int sentWithSubId = 0;
    for (const LoggedFrame &f : device->frames())
        sentWithSubId += f.channel == subId ? 1 : 0;
    QCOMPARE(sentWithSubId, sent);
    if (completes) {
        QCOMPARE(reports, QList<DeviceLink::Report> {});
        QCOMPARE(finished, 1);
        QCOMPARE(device->upgradeReceived().mcuImage, bundle.mcu);
        QTRY_VERIFY_WITH_TIMEOUT(deviceSession == 1, slowMachineLimitMs);
        return;
    }
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::UpgradeFailed });
    QCOMPARE(finished, 0);
    QVERIFY(!device->upgradeReceived().finished);
    checkNothingLeftOpen();
}

void TestUpgradeLink::connectBurstIsPaced_data()
{
    QTest::addColumn<int>("burstMs");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    // Slots of 20 ms: a burst of 400 ms is 20 reports, not thousands.
    QTest::newRow("a burst of 400 ms") << 400 << 2 << 400 / upgradeConnectBurstReportDefaultMs;
    // One report also when the time has passed before the first is written.
    QTest::newRow("a burst of no time") << 0 << 1 << 1;
}

// Each burst report has its slot however fast the device takes a write.
void TestUpgradeLink::connectBurstIsPaced()
{
    QFETCH(int, burstMs);
    QFETCH(int, fewest);
    QFETCH(int, most);
    deviceLink->upgradeConnectBurstMs = burstMs;
    const Bundle bundle { QByteArray(), QByteArray(), upgradeTestImage(200, 5), 7 };
    handOver(bundle);
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    QCOMPARE(finished, 1);
    const UpgradeReceived got = device->upgradeReceived();
    QCOMPARE(got.bursts, 1);
    QVERIFY2(got.burstReports >= fewest && got.burstReports <= most,
        qPrintable(QString::number(got.burstReports)));
    QTRY_VERIFY_WITH_TIMEOUT(deviceSession == 1, slowMachineLimitMs);
}

// Without the device's pattern nothing of the upgrade is written: the
// placeholder bytes of another device could leave this one in its boot
// loader.
void TestUpgradeLink::noBurstWithoutTheDevicePattern()
{
    QSettings(settingsOrganisation, settingsAppSetting).remove(keyUpgradeBurstPattern);
    handOver(allThree());
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    setEmulatedUpgradeConstants();
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::UpgradeFailed });
    QCOMPARE(device->reportsWritten(), 0);
    checkNothingLeftOpen();
}

void TestUpgradeLink::failuresEndTheUpgrade_data()
{
    QTest::addColumn<int>("subId");
    QTest::addColumn<int>("replyChannel");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("a reply for another sub-id")
        << int(UpgradeMcuBlock) << int(UpgradeMcuStart) << false << true << false;
    QTest::newRow("silence after the open command")
        << int(UpgradeRestart) << -1 << true << true << false;
    QTest::newRow("the erase is never answered")
        << int(UpgradeDspErase) << -1 << true << true << false;
    QTest::newRow("the device does not come back") << -1 << -1 << false << false << false;
    QTest::newRow("the device is unplugged among the blocks")
        << int(UpgradeDspBlock) << -1 << false << true << true;
    QTest::newRow("the device is unplugged at the last command")
        << int(UpgradeFinish) << -1 << false << true << true;
}

void TestUpgradeLink::failuresEndTheUpgrade()
{
    QFETCH(int, subId);
    QFETCH(int, replyChannel);
    QFETCH(bool, silent);
    QFETCH(bool, comesBack);
    QFETCH(bool, unplugged);
    if (subId >= 0) {
        ReplyFault fault;
        fault.channel = subId;
        fault.replyChannel = replyChannel;
        fault.silent = silent;
        fault.removeDevice = unplugged;
        device->addFault(fault);
    }
    if (!comesBack) {
        EmulatedRestart restart;
        restart.comebacks = 0;
        device->setRestart(restart);
    }
    Bundle bundle = allThree();
    bundle.dsp = upgradeTestImage(2000, 4); // a short DSP image: the failures come early
    handOver(bundle);
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::UpgradeFailed });
    QCOMPARE(finished, 0);
    QVERIFY(!device->upgradeReceived().finished);
    checkNothingLeftOpen();
    // Nothing follows the failure.
    const int sent = device->upgradeReceived().order.size();
    QTest::qWait(300);
    QCOMPARE(device->upgradeReceived().order.size(), sent);
    QCOMPARE(reports.size(), 1);
}

void TestUpgradeLink::deviceThatCannotBeOpened()
{
    handOver(allThree());
    upgradeDevicePaths = QStringList { QStringLiteral("/dev/emulated-hidraw-absent") };
    deviceLink->startUpgrade();
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::UpgradeFailed });
    QCOMPARE(device->upgradeReceived().order, QList<int> {});
    checkNothingLeftOpen();
}

void TestUpgradeLink::stalledUpgradeIsGivenUp()
{
    // The erase answers after 2 s, well within its budget of 20 s here; a
    // watchdog that allows only 0.32 s without progress ends the upgrade first.
    deviceLink->upgradeSecondMs = 500;
    deviceLink->upgradeWatchdogMarginMs = 200 - 40 * 500;
    ReplyFault fault;
    fault.channel = UpgradeDspErase;
    fault.delayMs = 2000;
    device->addFault(fault);
    Bundle bundle = allThree();
    bundle.dsp = upgradeTestImage(2000, 4);
    handOver(bundle);
    deviceLink->startUpgrade();
    QVERIFY(waitForEnd());
    QVERIFY(!device->upgradeReceived().order.contains(UpgradeDspBlock));
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::UpgradeFailed });
    QVERIFY(!device->upgradeReceived().finished);
    checkNothingLeftOpen();
}

TONALYX_TEST_GUILESS_MAIN(TestUpgradeLink)
#include "tst_upgradelink.moc"
