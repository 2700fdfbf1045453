// The emulated device's side of a firmware upgrade, driven report by report
// through a handle of the emulated HID layer: the connect burst, the images
// it reassembles and checks, its restarts and the faults it is told to make.

#include "device/identity.h"
#include "device/settingsnames.h"
#include "device/upgradeplan.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QMutex>
#include <QSettings>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(ReplyFault)
Q_DECLARE_METATYPE(UpgradeCommand)

namespace {

const QString firstPath = QStringLiteral("/dev/emulated-hidraw0");
const QString nextPath = QStringLiteral("/dev/emulated-hidraw3");
constexpr int reportBytes = 65;
constexpr int reportKindByte = 5; // a reply frame's kind, counted with the report ID
constexpr int reportSubIdByte = 9; // a reply frame's channel or sub-id
constexpr int noReply = -1;
constexpr int replyWaitMs = 1000;
constexpr int quietWaitMs = 50; // how long a read waits where no reply is due
constexpr int quickComeBackMs = 30;
constexpr int burstReports = 3;
// A read request for the status of unit 1, written out byte by byte.
const QByteArray statusRead
    = QByteArray::fromHex("7c7c7cee a2010009 03000000 0800 0000000000000000 a1aa");

QSettings deviceSettings()
{
    return QSettings(settingsOrganisation, settingsAppSetting);
}

// An empty value leaves the setting unset.
void setDeviceSetting(const QString &key, const QString &value)
{
    if (value.isEmpty())
        deviceSettings().remove(key);
    else
        deviceSettings().setValue(key, value);
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// count bytes counting up from first.
QByteArray counting(int first, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char((first + i) & 0xFF));
    return bytes;
}

// A DSP block's data: the offset, then 44 bytes counting up from it.
QByteArray dspBlock(int offset)
{
    QByteArray data;
    for (int i = 0; i < 4; ++i)
        data.append(char((offset >> (8 * i)) & 0xFF));
    return data + counting(offset, upgradeDspBlockBytes);
}

using Commands = QList<UpgradeCommand>;

} // namespace

class TestEmulatedUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void burstOpensTheBootLoader_data();
    void burstOpensTheBootLoader();
    void tinyMcuUpgrade_data();
    void tinyMcuUpgrade();
    void restartMovesAndKillsOldHandles();
    void deviceThatDoesNotComeBack();
    void replyFaults_data();
    void replyFaults();
    void protocolFaults_data();
    void protocolFaults();

private:
    std::shared_ptr<HidDevice> open(const QString &path);
    bool write(const QByteArray &payload);
    bool send(int tag, const QByteArray &data);
    void burst(const QByteArray &pattern);
    // The sub-id byte of the next report read, or noReply.
    int replySubId(int waitMs = replyWaitMs);
    QStringList presence();

    std::unique_ptr<EmulatedDevice> device;
    EmulatedHidBackend backend;
    std::shared_ptr<HidDevice> handle;
    QByteArray lastReport;
    QMutex presenceLock;
    QStringList presenceEvents;
};

void TestEmulatedUpgrade::init()
{
    deviceSettings().clear();
    setDeviceSetting(keyUpgradeBurstPattern, QStringLiteral("55AA"));
    device = std::make_unique<EmulatedDevice>();
    backend.clear();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(firstPath), device.get());
    presenceEvents.clear();
    device->setPresenceListener([this](bool present, const QString &path) {
        QMutexLocker l(&presenceLock);
        presenceEvents << (present ? QStringLiteral("back ") : QStringLiteral("left ")) + path;
    });
    device->setRestart({ quickComeBackMs, -1, {} });
    handle = open(firstPath);
    QVERIFY(handle);
}

void TestEmulatedUpgrade::cleanup()
{
    handle.reset();
    device.reset();
}

std::shared_ptr<HidDevice> TestEmulatedUpgrade::open(const QString &path)
{
    HidOpenError error;
    return backend.open(path, &error);
}

bool TestEmulatedUpgrade::write(const QByteArray &payload)
{
    QByteArray report(reportBytes, '\0');
    report.replace(1, payload.size(), payload);
    return handle->writeReport(reinterpret_cast<const uint8_t *>(report.constData()));
}

// Every upgrade frame fits one report.
bool TestEmulatedUpgrade::send(int tag, const QByteArray &data)
{
    return write(upgradeCommandFrame({ tag, data }));
}

void TestEmulatedUpgrade::burst(const QByteArray &pattern)
{
    for (int i = 0; i < burstReports; ++i)
        QVERIFY(write(pattern.repeated(32)));
}

int TestEmulatedUpgrade::replySubId(int waitMs)
{
    lastReport = QByteArray(reportBytes, '\0');
    if (handle->readReport(reinterpret_cast<uint8_t *>(lastReport.data()), waitMs) != 1)
        return noReply;
    return uint8_t(lastReport[reportSubIdByte]);
}

QStringList TestEmulatedUpgrade::presence()
{
    QMutexLocker l(&presenceLock);
    return presenceEvents;
}

void TestEmulatedUpgrade::burstOpensTheBootLoader_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("isBurst");
    const QByteArray other = QByteArray::fromHex("55aa");
    QTest::newRow("no pattern set: nothing opens it") << QString() << other << false;
    QTest::newRow("the pattern of the settings") << "A55A" << QByteArray::fromHex("a55a") << true;
    QTest::newRow("another pattern than the settings'") << "A55A" << other << false;
}

// A run of burst reports is one unanswered burst, after which the device
// takes upgrade commands and answers nothing else; without one the commands
// are answered but noted, and the normal protocol goes on.
void TestEmulatedUpgrade::burstOpensTheBootLoader()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, written);
    QFETCH(bool, isBurst);
    setDeviceSetting(keyUpgradeBurstPattern, setting);

    burst(written);
    QCOMPARE(replySubId(quietWaitMs), noReply);
    QVERIFY(send(UpgradeDspErase, zeros(16)));
    QCOMPARE(replySubId(), int(UpgradeDspErase));
    QCOMPARE(uint8_t(lastReport[reportKindByte]), EmulatedDevice::ackKind);

    QVERIFY(write(statusRead));
    QCOMPARE(replySubId(isBurst ? quietWaitMs : replyWaitMs), isBurst ? noReply : int(SubStatus));
    burst(written);

    const UpgradeReceived got = device->upgradeReceived();
    QCOMPARE(got.bursts, isBurst ? 2 : 0);
    QCOMPARE(got.erases, 1);
    const QList<int> order = isBurst
        ? QList<int> { UpgradeConnectBurstTag, UpgradeDspErase, UpgradeConnectBurstTag }
        : QList<int> { UpgradeDspErase };
    QCOMPARE(got.order, order);
    QCOMPARE(got.faults.size(), 1);
    QVERIFY2(got.faults.first().contains(isBurst ? QLatin1String("during the upgrade")
                                                 : QLatin1String("before the connect burst")),
        qPrintable(got.faults.first()));
}

void TestEmulatedUpgrade::tinyMcuUpgrade_data()
{
    QTest::addColumn<QString>("startSetting");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("agrees");
    // Image bytes 4 on are 1 to 50, whose XOR is 0x33.
    QTest::newRow("start 0, right byte") << "0" << 0x33 << true;
    QTest::newRow("start 0, wrong byte") << "0" << 0x34 << false;
    QTest::newRow("no start set: no byte is right") << QString() << 0x33 << false;
    QTest::newRow("start from the settings") << "0x5A" << (0x33 ^ 0x5A) << true;
    QTest::newRow("byte without the settings' start") << "0x5A" << 0x33 << false;
}

// Burst, restart, head, two blocks (the last one filled with 0xFF) and the
// closing byte: the image comes out whole, the byte is judged, and after the
// restart that follows the last reply the normal protocol is back.
void TestEmulatedUpgrade::tinyMcuUpgrade()
{
    QFETCH(QString, startSetting);
    QFETCH(int, sent);
    QFETCH(bool, agrees);
    setDeviceSetting(keyUpgradeChecksumStart, startSetting);
    const QByteArray head = QByteArray::fromHex("a0a1a2a3");
    const QByteArray body = counting(1, 50);
    const QByteArray lastBlock = body.mid(48) + QByteArray(46, char(0xFF));

    burst(QByteArray::fromHex("55aa"));
    QVERIFY(send(UpgradeRestart, zeros(16)));
    QCOMPARE(replySubId(), int(UpgradeRestart));
    QTRY_COMPARE_WITH_TIMEOUT(device->presentPath(), firstPath, slowMachineLimitMs);
    handle = open(firstPath);
    QVERIFY(handle);
    const Commands commands { { UpgradeMcuStart, head }, { UpgradeMcuBlock, body.left(48) },
        { UpgradeMcuBlock, lastBlock }, { UpgradeFinish, QByteArray(1, char(sent)) } };
    for (const UpgradeCommand &c : commands) {
        QVERIFY(send(c.tag, c.data));
        QCOMPARE(replySubId(), c.tag);
    }
    QTRY_COMPARE_WITH_TIMEOUT(presence().size(), 4, slowMachineLimitMs);
    handle = open(firstPath);
    QVERIFY(handle);
    QVERIFY(write(statusRead));
    QCOMPARE(replySubId(), int(SubStatus));

    const UpgradeReceived got = device->upgradeReceived();
    QCOMPARE(got.mcuImage, head + body);
    QCOMPARE(got.mcuChecksum, sent);
    QCOMPARE(got.mcuChecksumAgrees, agrees);
    QVERIFY(got.finished);
    QCOMPARE(got.restarts, 2);
    QCOMPARE(got.order,
        (QList<int> { UpgradeConnectBurstTag, UpgradeRestart, UpgradeMcuStart, UpgradeMcuBlock,
            UpgradeMcuBlock, UpgradeFinish }));
    QCOMPARE(got.faults, QStringList());
    QVERIFY(got.panImage.isEmpty() && got.dspImage.isEmpty());
    QCOMPARE(got.panChecksum, -1);
}

// A restart kills the handles opened before it, takes the device off the
// list and brings it back under the next configured path, with the rest of
// its identity kept; once the list of paths is used up the path stays.
void TestEmulatedUpgrade::restartMovesAndKillsOldHandles()
{
    device->setRestart({ quickComeBackMs, -1, { nextPath } });
    burst(QByteArray::fromHex("55aa"));
    QVERIFY(send(UpgradeRestart, zeros(16)));
    QCOMPARE(replySubId(), int(UpgradeRestart));

    const std::shared_ptr<HidDevice> old = handle;
    QVERIFY(!send(UpgradeRestart, zeros(16)));
    QCOMPARE(replySubId(), noReply);
    uint8_t report[reportBytes];
    QCOMPARE(old->readReport(report, 1), -1);
    QTRY_COMPARE_WITH_TIMEOUT(
        presence(), (QStringList { "left " + firstPath, "back " + nextPath }), slowMachineLimitMs);

    QVERIFY(!open(firstPath));
    HidDeviceInfo moved = EmulatedHidBackend::amplifierInfo(nextPath);
    const QList<HidDeviceInfo> listed = backend.enumerate();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().path, moved.path);
    QCOMPARE(listed.first().vendorId, moved.vendorId);
    QCOMPARE(listed.first().productId, moved.productId);
    QCOMPARE(listed.first().releaseNumber, moved.releaseNumber);
    QCOMPARE(listed.first().port, moved.port);
    handle = open(nextPath);
    QVERIFY(handle);
    QCOMPARE(device->openHandles(), 2);
    QVERIFY(!old->writeReport(report));

    QVERIFY(send(UpgradeRestart, zeros(16)));
    QCOMPARE(replySubId(), int(UpgradeRestart));
    QTRY_COMPARE_WITH_TIMEOUT(presence().size(), 4, slowMachineLimitMs);
    QCOMPARE(presence().mid(2), (QStringList { "left " + nextPath, "back " + nextPath }));
    QCOMPARE(device->upgradeReceived().restarts, 2);
}

// Told to come back from one restart only, the device stays away after the
// second: not listed, not openable, and no word that it is back.
void TestEmulatedUpgrade::deviceThatDoesNotComeBack()
{
    device->setRestart({ quickComeBackMs, 1, {} });
    burst(QByteArray::fromHex("55aa"));
    for (int restart = 0; restart < 2; ++restart) {
        QTRY_VERIFY_WITH_TIMEOUT(open(firstPath), slowMachineLimitMs);
        handle = open(firstPath);
        QVERIFY(send(UpgradeRestart, zeros(16)));
        QCOMPARE(replySubId(), int(UpgradeRestart));
    }
    QTest::qWait(10 * quickComeBackMs);
    QCOMPARE(presence(),
        (QStringList { "left " + firstPath, "back " + firstPath, "left " + firstPath }));
    QVERIFY(backend.enumerate().isEmpty());
    QVERIFY(!open(firstPath));
    QCOMPARE(device->presentPath(), QString());
    handle.reset();
    QCOMPARE(device->openHandles(), 0);
}

void TestEmulatedUpgrade::replyFaults_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<ReplyFault>("fault");
    QTest::addColumn<int>("firstWaitMs");
    QTest::addColumn<int>("firstReply");
    QTest::addColumn<int>("laterReply");
    ReplyFault otherSubId;
    otherSubId.channel = UpgradeMcuStart;
    otherSubId.replyChannel = UpgradeMcuBlock;
    QTest::newRow("reply names another sub-id")
        << int(UpgradeMcuStart) << otherSubId << replyWaitMs << int(UpgradeMcuBlock) << noReply;
    ReplyFault lateErase;
    lateErase.channel = UpgradeDspErase;
    lateErase.delayMs = 300;
    QTest::newRow("erase answered late")
        << int(UpgradeDspErase) << lateErase << 20 << noReply << int(UpgradeDspErase);
    ReplyFault silentRestart;
    silentRestart.channel = UpgradeRestart;
    silentRestart.silent = true;
    QTest::newRow("silence after the open command")
        << int(UpgradeRestart) << silentRestart << 20 << noReply << noReply;
}

// The faults apply to the upgrade commands they name by sub-id; an
// unanswered restart command does not restart the device.
void TestEmulatedUpgrade::replyFaults()
{
    QFETCH(int, tag);
    QFETCH(ReplyFault, fault);
    QFETCH(int, firstWaitMs);
    QFETCH(int, firstReply);
    QFETCH(int, laterReply);
    device->addFault(fault);
    burst(QByteArray::fromHex("55aa"));
    QVERIFY(send(tag, zeros(tag == UpgradeMcuStart ? upgradeImageHeadBytes : 16)));
    QCOMPARE(replySubId(firstWaitMs), firstReply);
    QCOMPARE(replySubId(), laterReply);
    QCOMPARE(device->presentPath(), firstPath);
    QCOMPARE(device->upgradeReceived().restarts, 0);
    QCOMPARE(device->upgradeReceived().faults, QStringList());
}

void TestEmulatedUpgrade::protocolFaults_data()
{
    QTest::addColumn<Commands>("commands");
    QTest::addColumn<QByteArray>("dspImage");
    QTest::addColumn<QStringList>("faults");
    const UpgradeCommand erase { UpgradeDspErase, zeros(16) };
    QTest::newRow("DSP blocks in step")
        << Commands { erase, { UpgradeDspBlock, dspBlock(0) }, { UpgradeDspBlock, dspBlock(44) } }
        << counting(0, 88) << QStringList();
    QTest::newRow("DSP block skipped")
        << Commands { erase, { UpgradeDspBlock, dspBlock(0) }, { UpgradeDspBlock, dspBlock(88) } }
        << counting(0, 44) + zeros(44) + counting(88, 44)
        << QStringList { "DSP block at offset 88, 44 expected" };
    QTest::newRow("DSP block before the erase")
        << Commands { { UpgradeDspBlock, dspBlock(0) } } << QByteArray()
        << QStringList { "DSP block before the erase" };
    // The largest DSP image, 262139 bytes, ends in a block at offset 262108.
    QTest::newRow("last block of the largest DSP image")
        << Commands { erase, { UpgradeDspBlock, dspBlock(262108) } }
        << zeros(262108) + counting(262108, 44)
        << QStringList { "DSP block at offset 262108, 0 expected" };
    QTest::newRow("DSP block beyond the largest image")
        << Commands { erase, { UpgradeDspBlock, dspBlock(262112) } } << QByteArray()
        << QStringList { "DSP block at offset 262112, 0 expected",
               "DSP block at offset 262112 beyond the largest image" };
    QTest::newRow("PAN block before its start")
        << Commands { { UpgradePanBlock, counting(1, 48) } } << QByteArray()
        << QStringList { "PAN block before its start command" };
    QTest::newRow("MCU head of the wrong length")
        << Commands { { UpgradeMcuStart, counting(1, 3) } } << QByteArray()
        << QStringList { "sub-id 55 with 3 data bytes, 4 expected" };
}

void TestEmulatedUpgrade::protocolFaults()
{
    QFETCH(Commands, commands);
    QFETCH(QByteArray, dspImage);
    QFETCH(QStringList, faults);
    burst(QByteArray::fromHex("55aa"));
    for (const UpgradeCommand &c : commands) {
        QVERIFY(send(c.tag, c.data));
        QCOMPARE(replySubId(), c.tag);
    }
    const UpgradeReceived got = device->upgradeReceived();
    QCOMPARE(got.dspImage, dspImage);
    QCOMPARE(got.faults, faults);
    device->clearUpgrade();
    QCOMPARE(device->upgradeReceived().faults, QStringList());
    QCOMPARE(device->upgradeReceived().order, QList<int>());
}

TONALYX_TEST_GUILESS_MAIN(TestEmulatedUpgrade)
#include "tst_emulatedupgrade.moc"
