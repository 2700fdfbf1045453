// The firmware update from the options menu to the device and back, against
// the emulated device: the bundle file is checked and confirmed, the update
// runs through its restarts, the device receives every image byte for byte,
// the user is told, and the restarted device is linked again.

#include "app/optionsmenubtn.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "device/upgradeimages.h"
#include "emulatedupgrade.h"
#include "options/upgradeprocessdlg.h"
#include "presenceforwarding.h"
#include "slowmachine.h"
#include "testmain.h"
#include "upgradedialogs.h"
#include "windowfixture.h"

#include <QAction>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray bytes(int size, int salt)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + salt) % 200); // never 0xFF, and no tag inside
    return b;
}

// A large bundle of the W family: the DSP image at 4 up to 0x3FFFF, the MCU
// tag in the gap behind it, the MCU image from 0x40008 to the PAN tag, and
// the PAN image behind the tag.
struct LargeBundle
{
    QByteArray file, dsp, mcu, pan;
};

LargeBundle largeBundle()
{
    LargeBundle b;
    b.dsp = bytes(0x3FFFB, 1);
    b.mcu = bytes(1000, 2);
    b.pan = bytes(300, 3);
    b.file = "WDSP" + b.dsp + "\x01\x02\x03\x04\x05" + "WMCU" + b.mcu + "WPAN" + b.pan;
    return b;
}

} // namespace

class TestUpgradeEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareShellTest();
        setEmulatedUpgradeConstants();
    }
    void cleanup();
    void updateFromTheMenu();

private:
    WindowFixture fixture;
};

void TestUpgradeEndToEnd::cleanup()
{
    if (fixture.device)
        fixture.device->setPresenceListener({});
    fixture.tearDown();
}

void TestUpgradeEndToEnd::updateFromTheMenu()
{
    fixture.setUp();
    QVERIFY(fixture.link());
    TQM620 *window = fixture.window;
    EmulatedDevice *device = fixture.device.get();
    QTemporaryDir dir;
    const LargeBundle bundle = largeBundle();
    const QString path = dir.filePath(QStringLiteral("firmware.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bundle.file) == bundle.file.size());
    f.close();
    firmwareFilePath = path;

    // Short waits, and the device's restarts reach the window as the
    // system's notifications would.
    window->upgradeOpenDelayMs = 50;
    auto *menuButton = window->findChild<OptionsMenuBtn *>(QStringLiteral("QB_Option_Menu"));
    menuButton->upgradeDialogCloseMs = 20;
    DeviceLink *link = window->deviceLink();
    link->upgradeSecondMs = 100;
    link->upgradeRestartWaitMs = 120;
    link->upgradeConnectBurstMs = 30;
    EmulatedRestart restart;
    restart.comeBackMs = 30;
    restart.newPaths = QStringList { QStringLiteral("/dev/emulated-hidraw3") };
    device->setRestart(restart);
    forwardPresence(*device, window->deviceMonitor());

    int barMaximum = -1;
    UpgradeDialogDriver driver;
    driver.onProgress
        = [&](UpgradeProcessDlg *p) { barMaximum = p->findChild<QProgressBar *>()->maximum(); };
    driver.start();
    QAction *entry = upgradeEntry(menuButton);
    QVERIFY(entry);
    entry->trigger();
    const QStringList &messages = driver.messages;
    QVERIFY(waitFor([&] { return messages.size() >= 2; }, slowMachineLimitMs));
    driver.stop();

    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.first().contains(QStringLiteral("firmware.bin")), qPrintable(messages[0]));
    QCOMPARE(messages.last(), QStringLiteral("固件更新完成"));
    // PAN: 54, 54, 49, seven blocks, 51; DSP: 54, 58, 5958 blocks; MCU: 55,
    // 21 blocks, 57.
    const int replies = 11 + 5960 + 23;
    QCOMPARE(upgradePacketCount, replies);
    QCOMPARE(barMaximum, replies);

    const UpgradeReceived got = device->upgradeReceived();
    QVERIFY2(got.faults.isEmpty(), qPrintable(got.faults.join("; ")));
    QCOMPARE(got.dspImage.left(bundle.dsp.size()), bundle.dsp);
    QCOMPARE(got.mcuImage, bundle.mcu);
    QCOMPARE(got.panImage, bundle.pan);
    QVERIFY(got.mcuChecksumAgrees);
    QVERIFY(got.panChecksumAgrees);
    QVERIFY(got.finished);
    QVERIFY(!window->upgradeProgressDialog());
    QVERIFY(!menuButton->upgradeDialog());

    // The device restarts with its new firmware and is linked as usual.
    QVERIFY(waitFor([] { return deviceSession == 1 && upgradeActive == 0; }, slowMachineLimitMs));
    QCOMPARE(upgradeMode, 0);
    QVERIFY(waitFor([&] { return device->upgradeReceived().restarts == 4; }, slowMachineLimitMs));
}

TONALYX_TEST_MAIN(TestUpgradeEndToEnd)
#include "tst_upgradeendtoend.moc"
