// The firmware update as the window runs it: the options menu's entry opens
// the dialog, the hand-over shows the progress and closes the dialog behind
// it, the link's progress values and status texts reach the progress, and
// the end or the failure of the upgrade closes it before telling the user.

#include "app/optionsmenubtn.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/upgradeimages.h"
#include "emulatedupgrade.h"
#include "options/upgradedlg.h"
#include "options/upgradeprocessdlg.h"
#include "testmain.h"
#include "upgradedialogs.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <utility>

namespace {

// 54, 55, three 56 blocks, 57.
const QByteArray bundle = "WMCU" + QByteArray(101, char(0xA5));
// One reply each for 54, 55 and 57 and one per 56 block give 1 + 1 + 3 + 1 = 6. This is also the
// maximum the progress bar must show, so a bundle of another size may need another count here.
constexpr int bundleReplies = 6;

} // namespace

// init() links a window before each test. The link's signals are emitted by hand, so no test here
// waits for a real transfer.
class TestUpgradeFlow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first init(). The constants must be in the settings by then, because
    // the menu entry refuses to open the dialog without them.
    void initTestCase()
    {
        prepareShellTest();
        setEmulatedUpgradeConstants();
    }
    void init();
    void cleanup() { fixture.tearDown(); }
    void upgradeEnds_data();
    void upgradeEnds();
    void closingTheDialogStartsNothing();
    void entryNeedsTheDeviceConstants_data();
    void entryNeedsTheDeviceConstants();

private:
    // Looked up on every call, so no test keeps a pointer to a button of a window that tearDown()
    // has ended.
    OptionsMenuBtn *menuButton() const
    {
        return fixture.window->findChild<OptionsMenuBtn *>(QStringLiteral("QB_Option_Menu"));
    }

    WindowFixture fixture;
    QTemporaryDir dir;
};

void TestUpgradeFlow::init()
{
    fixture.setUp();
    QVERIFY(fixture.link());
    const QString path = dir.filePath(QStringLiteral("bundle.bin"));
    QFile f(path);
    // WriteOnly truncates, so each test rewrites the same file. The size check catches a short
    // write, and close() flushes the buffer before the path is handed on.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bundle) == bundle.size());
    f.close();
    firmwareFilePath = path;
    // The device is opened for the upgrade only when a test asks for it.
    fixture.window->upgradeOpenDelayMs = 600000;
    // upgradeEnds() drives the progress only after the dialog has gone, so a short delay keeps
    // that test quick.
    menuButton()->upgradeDialogCloseMs = 20;
}

void TestUpgradeFlow::upgradeEnds_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");
    QTest::newRow("finished") << false << "固件更新完成";
    QTest::newRow("failed") << true << "固件更新失败";
}

void TestUpgradeFlow::upgradeEnds()
{
    QFETCH(bool, fails);
    DeviceLink *link = fixture.window->deviceLink();
    QString progressStatus;
    int barMaximum = -1;
    int barValue = -1;
    bool dialogClosedBehind = false;
    bool progressClosedFirst = false;
    bool driven = false;
    UpgradeDialogDriver driver;
    // May be called repeatedly. It returns while the upgrade dialog still shows, and the driven
    // flag lets the signals go out once. If the dialog never closes, dialogClosedBehind stays
    // false and the test fails on it.
    driver.onProgress = [&](UpgradeProcessDlg *p) {
        if (driven || menuButton()->upgradeDialog()->isVisible())
            return;
        driven = true;
        dialogClosedBehind = true;
        emit link->upgradeStatus(QStringLiteral("连接Usb"));
        for (int reply = 1; reply <= 3; ++reply)
            emit link->upgradeProgress(reply);
        progressStatus = p->findChild<QLabel *>(QStringLiteral("Qlabel_Upgrade_Text"))->text();
        barMaximum = p->findChild<QProgressBar *>()->maximum();
        barValue = p->findChild<QProgressBar *>()->value();
        // Deferred to the event loop, so that closing the progress and showing the message do not
        // happen inside this callback. link and fails are captured by value because the callback
        // has returned by then.
        QTimer::singleShot(0, link, [link, fails] {
            if (fails)
                emit link->reported(DeviceLink::Report::UpgradeFailed, QString());
            else
                emit link->upgradeFinished();
        });
    };
    // Assigned anew on each call, so the value left is that of the last message. A progress dialog
    // that no longer exists counts as closed.
    driver.onMessage = [&] {
        progressClosedFirst = !fixture.window->upgradeProgressDialog()
            || !fixture.window->upgradeProgressDialog()->isVisible();
    };
    driver.start();
    // The checks below do not wait, so they rely on trigger() returning only once the dialogs are
    // done. The driver must therefore be running before it.
    upgradeEntry(menuButton())->trigger();
    driver.stop();
    const QStringList &messages = driver.messages;

    QVERIFY(dialogClosedBehind);
    // Three of six replies are 50.00%, and the percentage has replaced the status text emitted
    // before them.
    QCOMPARE(progressStatus, QStringLiteral("固件升级中，当前进度：50.00%"));
    QCOMPARE(barMaximum, bundleReplies);
    QCOMPARE(barValue, 3);
    QCOMPARE(messages.size(), 2); // the confirmation, then the end
    QFETCH(QString, message);
    QCOMPARE(messages.last(), message);
    QVERIFY(progressClosedFirst);
    QVERIFY(!fixture.window->upgradeProgressDialog());
    QVERIFY(!menuButton()->upgradeDialog());
}

void TestUpgradeFlow::closingTheDialogStartsNothing()
{
    QTimer poll;
    bool closed = false;
    // The click is queued, so the dialog closes from its own event loop and not within this
    // timeout. The button is found by its object name exactly as spelled.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *d = qobject_cast<UpgradeDlg *>(QApplication::activeModalWidget())) {
            closed = true;
            QMetaObject::invokeMethod(
                d->findChild<QPushButton *>("QButton_Cancle"), "click", Qt::QueuedConnection);
        }
    });
    poll.start(5);
    upgradeEntry(menuButton())->trigger();
    poll.stop();
    // Proves that the dialog did open; otherwise the checks below would pass without testing
    // anything.
    QVERIFY(closed);
    QVERIFY(!fixture.window->upgradeProgressDialog());
    QCOMPARE(int(deviceSession), 1);
    QVERIFY(upgradeMcuImage.isEmpty());
}

void TestUpgradeFlow::entryNeedsTheDeviceConstants_data()
{
    // What the settings hold (empty = not set); what the message names
    // besides the file, and what it does not name.
    QTest::addColumn<QString>("burstPattern");
    QTest::addColumn<QString>("checksumStart");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("unnamed");
    QTest::newRow("neither set") << QString() << QString()
                                 << QStringList { keyUpgradeBurstPattern, keyUpgradeChecksumStart }
                                 << QString();
    QTest::newRow("a burst pattern of three digits")
        << "A55"
        << "90" << QStringList { keyUpgradeBurstPattern, "“A55”" } << keyUpgradeChecksumStart;
    QTest::newRow("a burst pattern of five digits after 0x")
        << "0xA55A5"
        << "90" << QStringList { keyUpgradeBurstPattern, "“0xA55A5”" } << keyUpgradeChecksumStart;
    QTest::newRow("a checksum start beyond 255")
        << "A55A"
        << "256" << QStringList { keyUpgradeChecksumStart, "“256”" } << keyUpgradeBurstPattern;
    // 9a would be a valid byte in hexadecimal, so this row holds the entry to decimal digits.
    QTest::newRow("a checksum start with a letter")
        << "A55A"
        << "9a" << QStringList { keyUpgradeChecksumStart, "“9a”" } << keyUpgradeBurstPattern;
    // Narrowed to a byte, -1 would become 255, so it has to be refused before any conversion.
    QTest::newRow("a negative checksum start")
        << "A55A"
        << "-1" << QStringList { keyUpgradeChecksumStart, "“-1”" } << keyUpgradeBurstPattern;
}

// Until the device's two upgrade constants are set to values they can hold
// the entry says so, names the settings (or the one it cannot read, with its
// value) and their file, and opens nothing.
void TestUpgradeFlow::entryNeedsTheDeviceConstants()
{
    QFETCH(QString, burstPattern);
    QFETCH(QString, checksumStart);
    QFETCH(QStringList, named);
    QFETCH(QString, unnamed);
    setUpgradeSettings(burstPattern, checksumStart);
    QStringList messages;
    bool dialogOpened = false;
    QTimer poll;
    // Whichever window appears is closed, as trigger() would otherwise not return. An upgrade
    // dialog is only noted, so that the failure shows up in a check and not as a hang.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (qobject_cast<UpgradeDlg *>(w)) {
            dialogOpened = true;
            QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        } else if (auto *label
            = w ? w->findChild<QLabel *>(QStringLiteral("QMSG_content")) : nullptr) {
            messages << label->text();
            QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        }
    });
    poll.start(5);
    upgradeEntry(menuButton())->trigger();
    poll.stop();
    // Restored before the first check, since a failing check leaves the function at once and
    // initTestCase() does not run again for the next row.
    setEmulatedUpgradeConstants();
    QVERIFY(!dialogOpened);
    QCOMPARE(messages.size(), 1);
    for (const QString &text :
        named + QStringList { QSettings(settingsOrganisation, settingsAppSetting).fileName() })
        QVERIFY2(messages.first().contains(text), qPrintable(messages.first()));
    // Every string contains the empty one, so the row without an unnamed setting has to skip this
    // check.
    if (!unnamed.isEmpty())
        QVERIFY2(!messages.first().contains(unnamed), qPrintable(messages.first()));
    QVERIFY(!menuButton()->upgradeDialog());
    QCOMPARE(int(deviceSession), 1);
}

TONALYX_TEST_MAIN(TestUpgradeFlow)
#include "tst_upgradeflow.moc"
