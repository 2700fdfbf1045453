// The firmware update dialog alone against the emulated device: the path
// checks and the bundle check that come before it asks for the unlink, the
// confirmation, the device choice (none, one, a menu of several), the file
// browser and what it remembers.

#include "app/qmsgbox.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/upgradeimages.h"
#include "dragprobe.h"
#include "emulatedlink.h"
#include "emulatedupgrade.h"
#include "modalscript.h"
#include "options/upgradedlg.h"
#include "runtimefolder.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "upgradebundle.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Drives one UpgradeDlg per test by putting a path in its file field and pressing its buttons,
// then checks what the dialog did to the outside. init() builds a new emulated link, then the
// dialog, then the spy on its unlink requests, and cleanup() takes them down in reverse. A test
// that needs a live session starts the link itself; the others use the emulated device list alone.
// Results are read from the messages a ModalScript collects, from the counts of unlinkRequested
// and openProcess, and from the upgrade globals, which resetTestState() puts back before each
// test.
class TestUpgradeDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt by default quits the application when its last visible window closes, and the tests
        // here close and destroy their windows while others are still to run.
        QApplication::setQuitOnLastWindowClosed(false);
        makeRuntimeFolder();
        installApplicationMessageBox();
        setEmulatedUpgradeConstants();
    }
    void init();
    void cleanup()
    {
        // The spy watches the dialog, so it goes first, and the link outlives the dialog that
        // works with its device.
        unlinks.reset();
        dialog.reset();
        link.reset();
    }
    void refusedBeforeUnlink_data();
    void refusedBeforeUnlink();
    void declinedKeepsTheLink();
    void deviceConstantsNeeded_data();
    void deviceConstantsNeeded();
    void oneDeviceStarts();
    void noDeviceAfterUnlink();
    void severalDevicesOfferAMenu();
    void browse_data();
    void browse();
    void typedPathIsNotRemembered();
    void dragBand_data();
    void dragBand();

private:
    // Gives null for a name the dialog does not have, and the callers click the result unchecked.
    QPushButton *button(const char *name) const
    {
        return dialog->findChild<QPushButton *>(QLatin1String(name));
    }
    // Sets the text as a program does, without key presses. The dialog still has to notice the
    // change, which severalDevicesOfferAMenu relies on.
    void setPath(const QString &path)
    {
        dialog->findChild<QLineEdit *>("m_EHexFile")->setText(path);
    }

    std::unique_ptr<EmulatedLink> link;
    // One folder serves all the tests, so files stay in it from test to test. No test may create
    // "missing.bin" or "gone", since rows of the data tables count on their absence.
    QTemporaryDir dir;
    std::unique_ptr<UpgradeDlg> dialog;
    // The dialog's requests to end the link, which the window follows.
    std::unique_ptr<QSignalSpy> unlinks;
};

void TestUpgradeDlg::init()
{
    // These settings outlive a test and even a run. They are removed so that browse() and
    // typedPathIsNotRemembered() find the keys only if the dialog under test wrote them.
    QSettings(settingsOrganisation, settingsAppPcFile).remove(keyHexName);
    QSettings(settingsOrganisation, settingsAppPcFile).remove(keyHexPath);
    resetTestState();
    link = std::make_unique<EmulatedLink>();
    dialog = std::make_unique<UpgradeDlg>();
    unlinks = std::make_unique<QSignalSpy>(dialog.get(), &UpgradeDlg::unlinkRequested);
    dialog->show();
}

// Null contents mean that nothing is written, so "missing.bin" does not exist and "." names the
// test folder itself. The two bad files differ in what they do to the remembered choice: the nine
// bytes of "WMCU12345" clear it, while 100 bytes without an image leave it.
void TestUpgradeDlg::refusedBeforeUnlink_data()
{
    QTest::addColumn<QString>("file"); // under the test folder; empty: no path
    QTest::addColumn<QByteArray>("contents"); // null: no file written
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("remembered"); // the last chosen file is still known
    QTest::newRow("no path") << QString() << QByteArray() << "未选择固件文件" << true;
    QTest::newRow("no such file") << "missing.bin" << QByteArray() << "没有固件文件打开" << true;
    QTest::newRow("a folder") << "." << QByteArray() << "没有固件文件打开" << true;
    QTest::newRow("nine bytes") << "short.bin" << QByteArray("WMCU12345") << "固件文件错误"
                                << false;
    QTest::newRow("no image") << "other.bin" << QByteArray(100, char(0xA5)) << "固件文件错误"
                              << true;
}

void TestUpgradeDlg::refusedBeforeUnlink()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(bool, remembered);
    QVERIFY(link->start());
    const QString path = file.isEmpty() ? QString() : dir.filePath(file);
    if (!contents.isNull())
        writeTestFile(path, contents);
    // A remembered path unlike the one in the field, so that clearing it shows. It has to be set
    // after init(), which resets the state.
    firmwareFilePath = QStringLiteral("/remembered.bin");
    setPath(path);
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    // Stands before the press, so that it is there to take the message box the press brings up.
    ModalScript script;
    button("QButton_Upgrade")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!script.messages.isEmpty(), slowMachineLimitMs);
    QFETCH(QString, message);
    QCOMPARE(script.messages, QStringList { message });
    QCOMPARE(int(deviceSession), 1);
    QCOMPARE(unlinks->count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(upgradePacketCount, 0);
    // The path must be empty exactly when the row says it is forgotten: for "nine bytes"
    // remembered is false, so isEmpty() has to be true.
    QCOMPARE(firmwareFilePath.isEmpty(), !remembered);
}

// Each bad value lies just outside its rule: five digits where four are allowed, 256 where 255 is
// the top, and "5A", which is hexadecimal without its 0x. The last row settles the order of the
// checks: with one constant missing and the other unreadable, the unreadable one is reported.
void TestUpgradeDlg::deviceConstantsNeeded_data()
{
    // What the settings hold (empty: not there), and the message, %1 the file.
    QTest::addColumn<QString>("burstPattern");
    QTest::addColumn<QString>("checksumStart");
    QTest::addColumn<QString>("message");
    const QString pattern = QLatin1String(emulatedBurstPattern);
    const QString start = QString::number(emulatedChecksumStart);
    const QString needed = QStringLiteral("固件更新需要设备的两个升级常数：请先在 %1 中设置 "
                                          "UpgradeBurstPattern（四位十六进制数）和 "
                                          "UpgradeChecksumStart（0 至 255）。");
    QTest::newRow("neither") << QString() << QString() << needed;
    QTest::newRow("no burst pattern") << QString() << start << needed;
    QTest::newRow("no checksum start") << pattern << QString() << needed;
    QTest::newRow("a burst pattern of five digits after 0x")
        << "0xA55A5" << start
        << QStringLiteral("固件更新无法读取 %1 中 UpgradeBurstPattern 的值“0xA55A5”："
                          "它应为四位十六进制数，前面可加 0x。");
    QTest::newRow("a checksum start beyond 255")
        << pattern << "256"
        << QStringLiteral("固件更新无法读取 %1 中 UpgradeChecksumStart 的值“256”："
                          "它应为 0 至 255 的十进制数，或 0x 后的十六进制数。");
    QTest::newRow("an unreadable checksum start, no burst pattern")
        << QString() << "5A"
        << QStringLiteral("固件更新无法读取 %1 中 UpgradeChecksumStart 的值“5A”："
                          "它应为 0 至 255 的十进制数，或 0x 后的十六进制数。");
}

// Without the device's two upgrade constants a good bundle is not taken: the
// user is told which settings are needed and where, or which one holds a
// value that cannot be read, and the link stays.
void TestUpgradeDlg::deviceConstantsNeeded()
{
    QFETCH(QString, burstPattern);
    QFETCH(QString, checksumStart);
    QFETCH(QString, message);
    QVERIFY(link->start());
    setPath(writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle));
    // The dialog was already built by init(), so the test passes only if the constants are read
    // afterwards, not kept from its construction.
    setUpgradeSettings(burstPattern, checksumStart);
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    button("QButton_Upgrade")->click();
    // Restored before the first check, because a failing QCOMPARE leaves the function at once and
    // would hand the bad constants to the tests that follow.
    setEmulatedUpgradeConstants();
    // The place of the settings file depends on the platform, so the expected text takes the name
    // from QSettings.
    QCOMPARE(script.messages,
        QStringList {
            message.arg(QSettings(settingsOrganisation, settingsAppSetting).fileName()) });
    QCOMPARE(int(deviceSession), 1);
    QCOMPARE(unlinks->count(), 0);
    QCOMPARE(started.count(), 0);
    QVERIFY(upgradeMcuImage.isEmpty());
}

void TestUpgradeDlg::declinedKeepsTheLink()
{
    QVERIFY(link->start());
    setPath(writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle));
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    button("QButton_Upgrade")->click();
    QTRY_COMPARE_WITH_TIMEOUT(script.messages.size(), 1, slowMachineLimitMs);
    QCOMPARE(script.messages.first(), upgradeConfirmation("bundle.bin", 105, "MCU"));
    // Gives a late unlink request or start the time to arrive, as the checks below would otherwise
    // pass too early.
    QTest::qWait(50);
    QCOMPARE(int(deviceSession), 1);
    QCOMPARE(unlinks->count(), 0);
    QCOMPARE(started.count(), 0);
    QVERIFY(upgradeMcuImage.isEmpty());
}

// Once confirmed the dialog asks for the unlink, and lists the devices only
// after it: the link's own device is then free.
void TestUpgradeDlg::oneDeviceStarts()
{
    QVERIFY(link->start());
    setPath(writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle));
    // Leftovers of an earlier upgrade, each unlike its expected end value: active goes from 1 to
    // 0, the index from 3 to 0, and "/earlier" gives way to the emulated device.
    upgradeActive = 1;
    upgradeDeviceIndex = 3;
    upgradeDevicePaths = QStringList { QStringLiteral("/earlier") };
    // The window's part: it ends its link when asked.
    QStringList listedAtUnlink { QStringLiteral("not asked") };
    // The list is copied while the request is being handled, before the link stops. It must be
    // empty by then: "/earlier" is already dropped and the new device not yet listed. The start
    // value "not asked" tells a request that never came from an empty list.
    connect(dialog.get(), &UpgradeDlg::unlinkRequested, this, [this, &listedAtUnlink] {
        listedAtUnlink = upgradeDevicePaths;
        link->stop();
    });
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    script.confirm = true;
    button("QButton_Upgrade")->click();
    QCOMPARE(script.messages, QStringList { upgradeConfirmation("bundle.bin", 105, "MCU") });
    // Checked without waiting: the question, the unlink and the listing are all done when click()
    // returns.
    QCOMPARE(unlinks->count(), 1);
    QCOMPARE(listedAtUnlink, QStringList());
    QCOMPARE(started.count(), 1);
    QCOMPARE(upgradeDevicePaths, QStringList { EmulatedLink::devicePath });
    QCOMPARE(upgradeDeviceIndex, 0);
    QCOMPARE(upgradeActive, 0);
    QCOMPARE(upgradeMcuImage, mcuTestBundle.mid(4));
    QCOMPARE(upgradePacketCount, mcuTestBundleReplies);
}

// The link is never started and its device list is emptied. The dialog cannot know this before it
// lists the devices, so it still asks the question and requests the unlink; the missing device is
// the second message, and no image is kept.
void TestUpgradeDlg::noDeviceAfterUnlink()
{
    link->backend.clear();
    setPath(writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle));
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    script.confirm = true;
    button("QButton_Upgrade")->click();
    QTRY_COMPARE_WITH_TIMEOUT(script.messages.size(), 2, slowMachineLimitMs);
    QCOMPARE(script.messages.at(1), QStringLiteral("未连接设备"));
    QCOMPARE(unlinks->count(), 1);
    QCOMPARE(started.count(), 0);
    QVERIFY(upgradeMcuImage.isEmpty());
}

// Two devices join the link's own, so three are listed and the dialog cannot choose by itself. The
// press then ends with a menu on the button instead of a start, and the start follows from the
// entry picked.
void TestUpgradeDlg::severalDevicesOfferAMenu()
{
    for (const char *path : { "/emulated/second", "/emulated/third" })
        link->backend.addDevice(EmulatedHidBackend::amplifierInfo(path), nullptr);
    const QString path = writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle);
    setPath(path);
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    script.confirm = true;
    button("QButton_Upgrade")->click();
    QMenu *menu = dialog->deviceMenu();
    QVERIFY(menu);
    QCOMPARE(button("QButton_Upgrade")->menu(), menu);
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << a->text();
    QCOMPARE(entries, (QStringList { "USB1", "USB2", "USB3" }));
    // Nothing is handed over before a device is picked.
    QCOMPARE(started.count(), 0);
    QVERIFY(upgradeMcuImage.isEmpty());
    // Entries count from zero while their names count from one: at(1) is "USB2" and gives device
    // index 1.
    menu->actions().at(1)->trigger();
    QCOMPARE(started.count(), 1);
    QCOMPARE(upgradeDeviceIndex, 1);
    QCOMPARE(upgradeMcuImage, mcuTestBundle.mid(4));

    // Another path voids the menu: the next press checks again.
    setPath(path + QStringLiteral(".old"));
    QVERIFY(!dialog->deviceMenu());
    QVERIFY(!button("QButton_Upgrade")->menu());
}

// In the last row firmwareFolder names a folder that does not exist. The browser then opens at
// "/", and firmwareFolder becomes "/" even though the choice is cancelled.
void TestUpgradeDlg::browse_data()
{
    QTest::addColumn<QString>("folder"); // firmwareFolder, under the test folder
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("startFolder"); // "": the test folder itself
    QTest::newRow("chosen") << "" << true << "";
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("folder gone, cancelled") << "gone" << false << "/";
}

void TestUpgradeDlg::browse()
{
    QFETCH(QString, folder);
    QFETCH(bool, choose);
    QFETCH(QString, startFolder);
    // Made absolute because the folders are compared as plain strings with what the dialog
    // reports.
    const QString base = QDir(dir.path()).absolutePath();
    const QString chosen = writeTestFile(base + "/bundle.bin", mcuTestBundle);
    firmwareFolder = folder.isEmpty() ? base : base + '/' + folder;
    firmwareFilePath = QStringLiteral("/earlier.bin");
    // Field and remembered path start out the same, so after a cancel both can be seen to be
    // untouched.
    setPath(firmwareFilePath);
    ModalScript script;
    // With no path in the script the file browser counts as cancelled.
    if (choose)
        script.paths << chosen;
    button("m_bBrowse")->click();
    QCOMPARE(script.dialogFolders, QStringList { startFolder.isEmpty() ? base : startFolder });
    const QSettings settings(settingsOrganisation, settingsAppPcFile);
    const auto *field = dialog->findChild<QLineEdit *>("m_EHexFile");
    if (choose) {
        QCOMPARE(firmwareFilePath, chosen);
        QCOMPARE(firmwareFolder, base);
        QCOMPARE(field->text(), chosen);
        QCOMPARE(settings.value(keyHexName).toString(), chosen);
        QCOMPARE(settings.value(keyHexPath).toString(), base);
    } else {
        QCOMPARE(firmwareFilePath, QStringLiteral("/earlier.bin"));
        QCOMPARE(firmwareFolder, startFolder.isEmpty() ? base : startFolder);
        QCOMPARE(field->text(), QStringLiteral("/earlier.bin"));
        QVERIFY(!settings.contains(keyHexName));
        QVERIFY(!settings.contains(keyHexPath));
    }
}

// The counterpart of browse(): a path put in the field is good enough to start an upgrade, but
// only one chosen in the browser reaches firmwareFilePath and the settings.
void TestUpgradeDlg::typedPathIsNotRemembered()
{
    firmwareFilePath.clear();
    setPath(writeTestFile(dir.filePath("typed.bin"), mcuTestBundle));
    QSignalSpy started(dialog.get(), &UpgradeDlg::openProcess);
    ModalScript script;
    script.confirm = true;
    button("QButton_Upgrade")->click();
    QCOMPARE(started.count(), 1);
    QVERIFY(firmwareFilePath.isEmpty());
    QVERIFY(!QSettings(settingsOrganisation, settingsAppPcFile).contains(keyHexName));
}

// Rows count from 0, so 24 is the last of the 25 in the band and 25 the first below it. At scale
// 1.35 a band that grew would be 33.75 pixels high and take in row 25, which the last row of the
// table rules out.
void TestUpgradeDlg::dragBand_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("in the band") << 1.0f << 24 << true;
    QTest::newRow("below the band") << 1.0f << 25 << false;
    // The band stays 25 pixels high whatever the scale.
    QTest::newRow("scaled, in the band") << 1.35f << 24 << true;
    QTest::newRow("scaled, below the band") << 1.35f << 25 << false;
}

void TestUpgradeDlg::dragBand()
{
    QFETCH(float, scale);
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    // Set before a dialog of the test's own is built, as the one from init() was made before this
    // row's scale was known. The width is cut to a whole number: 368 * 1.35 = 496.8 gives 496.
    uiScale = scale;
    UpgradeDlg d;
    QCOMPARE(d.width(), int(368 * scale));
    d.move(100, 100);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, slowMachineLimitMs));
    // The x of 200 lies inside the dialog at both scales, so pressY alone decides whether the
    // window moves.
    QCOMPARE(dragWindow(&d, QPoint(200, pressY)), moves ? DragResult::Moved : DragResult::Stayed);
}

TONALYX_TEST_MAIN(TestUpgradeDlg)
#include "tst_upgradedlg.moc"
