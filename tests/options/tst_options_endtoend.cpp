// The option dialogs as the main window opens and follows them: the zone
// switch recalls the zone's kept preset, the password dialog's lock, unlock
// and clear reach the window's button, the bypass and the EQ page's link
// highlights, the window's wheel steps the shutdown delay, the firmware
// update ends the window's link before it lists the devices, the tweeter
// protection shows on the EQ page, and a password typed at once reaches the
// device.

#include "app/optionsmenubtn.h"
#include "app/qmsgbox.h"
#include "app/spinnavigator.h"
#include "app/tqm620.h"
#include "childwidgets.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/roles.h"
#include "device/sessionstate.h"
#include "device/upgradeimages.h"
#include "emulatedlink.h"
#include "emulatedupgrade.h"
#include "modalanswerer.h"
#include "modalscript.h"
#include "options/delayoffdlg.h"
#include "options/upgradedlg.h"
#include "options/upgradeprocessdlg.h"
#include "options/zonedlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "tuning/hpfform.h"
#include "upgradebundle.h"
#include "widgets/numspin.h"
#include "windowcontrols.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Waits for the zone switch's guard to end. A loaded machine may leave a
// plain wait of the guard's time before the guard's timer has run.
bool guardOver(const ZoneDlg &d)
{
    const QTimer *guard = d.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return guard && QTest::qWaitFor([guard] { return !guard->isActive(); }, slowMachineLimitMs);
}

// A wheel turn with the pointer over a widget.
QWheelEvent wheel(int delta, const QWidget *over)
{
    const QPoint inside(5, 5);
    return QWheelEvent(inside, over->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
}

// Answers the next modal, when it is a message box, with its button showing
// text.
void answerBoxWith(const QString &text)
{
    answerNextModal([text](QWidget *box) {
        if (!box->inherits("QMsgBox"))
            return;
        for (QPushButton *b : box->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->text() == text) {
                b->click();
                return;
            }
        }
    });
}

// Answers the next password dialog: types the password and confirms it.
void answerWithPassword()
{
    answerNextModal([](QWidget *dialog) {
        QTest::keyClicks(child(dialog, "QEdit_Encry"), QStringLiteral("Qw3rty"));
        click(child(dialog, "QB_next"));
    });
}

// Answers the next password dialog, of locked data: clears them and confirms
// the question.
void answerWithClear()
{
    answerNextModal([](QWidget *dialog) {
        answerBoxWith(QStringLiteral("确定"));
        click(child(dialog, "QB_skip"));
    });
}

// A selector's name plate draws its name in the highlight colour.
bool plateHighlighted(const CH_OutRoute *selector)
{
    const QImage plate = child(selector, "QLabel_CH_Btn")->grab().toImage();
    const QRgb highlight = QColor("#3ca5ff").rgb();
    for (int y = 0; y < plate.height(); ++y) {
        for (int x = 0; x < plate.width(); ++x) {
            if (plate.pixel(x, y) == highlight)
                return true;
        }
    }
    return false;
}

} // namespace

class TestOptionsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareShellTest();
        setEmulatedUpgradeConstants();
    }
    void init();
    void cleanup() { fixture.tearDown(); }
    void zoneSwitchTakesTheKeptPreset();
    void tweeterProtectionShowsOnTheEqPage();
    void encryptButtonShowsTheLock();
    void lockKeepsTheGainsABypassSaved_data();
    void lockKeepsTheGainsABypassSaved();
    void clearTakesTheLinkHighlightsDown();
    void shutdownDelayWheel_data();
    void shutdownDelayWheel();
    void declinedOrRefusedKeepsTheLink_data();
    void declinedOrRefusedKeepsTheLink();
    void oneDeviceStarts();
    void typedPasswordReachesTheDevice();

private:
    // Opens the firmware update from the window's options menu with path
    // chosen, presses its update button and closes what stays open after:
    // the dialog, or the progress of a started upgrade. Returns the spy of
    // the dialog's hand-overs (none when no dialog opened).
    std::unique_ptr<QSignalSpy> runUpgradeDialog(const QString &path);

    WindowFixture fixture;
    QTemporaryDir dir;
};

void TestOptionsEndToEnd::init()
{
    resetTestState();
}

// The options menu opens the zone switch; the window switches the zone's
// presets and recalls the one the zone kept.
void TestOptionsEndToEnd::zoneSwitchTakesTheKeptPreset()
{
    prepareShellTest();
    TQM620 window;
    window.zoneRecallDelayMs = 20;
    deviceSession = 1;
    systemBlock.currentPreset = 2;
    setStoredZonePreset(5);
    // The checks run while the menu's dialog shows, which they close however they end.
    answerNextModal([](QWidget *shown) {
        const auto closeDialog = qScopeGuard([shown] { shown->close(); });
        auto *zone = qobject_cast<ZoneDlg *>(shown);
        QVERIFY(zone);
        ZoneDlg &d = *zone;
        d.guardMs = 50;
        click(child(&d, "QBtn_NoiseSwitch"));
        QCOMPARE(int(systemBlock.multiZoneOn), 1);
        QCOMPARE(storedZonePreset(), 2);
        QCOMPARE(int(systemBlock.zoneSwitchSlot), 2);
        QCOMPARE(int(cascadeSystemBlock.zoneSwitchSlot), 2);
        QTRY_COMPARE_WITH_TIMEOUT(int(recallPresetRequest), 1, slowMachineLimitMs);
        QCOMPARE(presetSlot, 5);
        QCOMPARE(int(presetOpPending), 1);
        // Without a device nothing is recalled.
        recallPresetRequest = presetOpPending = 0;
        deviceSession = 0;
        QVERIFY(guardOver(d));
        click(child(&d, "QBtn_NoiseSwitch"));
        QCOMPARE(int(systemBlock.multiZoneOn), 0);
        QTest::qWait(100);
        QCOMPARE(int(recallPresetRequest), 0);
    });
    optionsMenu(&window)->Slot_Open_ZoneDlg();
    mainWindow = nullptr;
}

// The protection switched on from the options menu raises the current
// tweeter's crossovers, and the EQ page shows them raised.
void TestOptionsEndToEnd::tweeterProtectionShowsOnTheEqPage()
{
    prepareShellTest();
    systemBlock.tweeterProtectOff = 1;
    setRoleCode(0, tweeterRoles.first());
    currentImage.outputs[0].crossover.hpFrequency = 500;
    currentImage.outputs[0].crossover.lpFrequency = 800;
    TQM620 window;
    const auto shown = [&window](const char *panel) {
        return child<NumSpin>(child<HPFForm>(&window, panel), "QSP_HiFreq")->value();
    };
    QCOMPARE(shown("QCH_Hi_Widget"), 500);
    QCOMPARE(shown("QCH_Lo_Widget"), 800);
    answerBoxWith(QStringLiteral("保护"));
    optionsMenu(&window)->On_Open_HighProtect_Dlg();
    QCOMPARE(int(systemBlock.tweeterProtectOff), 0);
    QCOMPARE(shown("QCH_Hi_Widget"), 1000);
    QCOMPARE(shown("QCH_Lo_Widget"), 1000);
}

void TestOptionsEndToEnd::encryptButtonShowsTheLock()
{
    prepareShellTest();
    TQM620 window;
    auto *encrypt = child<QPushButton>(&window, "QBtn_Encry");
    QVERIFY(encrypt->isEnabled());
    QCOMPARE(encrypt->text(), QStringLiteral("加密"));
    for (const char *expected : { "解密", "加密" }) {
        answerNextModal([](QWidget *dialog) {
            QTest::keyClicks(child(dialog, "QEdit_Encry"), QStringLiteral("Qw3rty"));
            click(child(dialog, "QB_next"));
        });
        window.on_QBtn_Encry_clicked();
        QCOMPARE(encrypt->text(), QString::fromUtf8(expected));
    }
    QCOMPARE(int(dataLocked), 0);
    mainWindow = nullptr;
}

void TestOptionsEndToEnd::lockKeepsTheGainsABypassSaved_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("unlocked with the password") << false;
    QTest::newRow("cleared") << true;
}

// Locking and unlocking replace no data: an EQ bypassed before can still be
// restored afterwards. A clear destroys the locked gains, saved ones too.
void TestOptionsEndToEnd::lockKeepsTheGainsABypassSaved()
{
    QFETCH(bool, clear);
    prepareShellTest();
    currentImage.outputs[0].bands[5].gain = 660;
    TQM620 window;
    uint16_t &gain = currentImage.outputs[0].bands[5].gain;
    auto *bypass = child<QPushButton>(&window, "QBtn_EQ_Bypass");
    answerBoxWith(QStringLiteral("确定"));
    click(bypass);
    QCOMPARE(int(gain), 600);

    answerWithPassword();
    window.on_QBtn_Encry_clicked();
    QCOMPARE(int(dataLocked), 1);
    if (clear)
        answerWithClear();
    else
        answerWithPassword();
    window.on_QBtn_Encry_clicked();
    QCOMPARE(int(dataLocked), 0);

    if (clear) {
        QCOMPARE(int(channelBypassImage.outputs[0].bands[5].gain), 600);
        QCOMPARE(int(bandBypassImage.outputs[0].bands[5].gain), 600);
    } else {
        answerBoxWith(QStringLiteral("确定"));
        click(bypass);
        QCOMPARE(int(gain), 660);
    }
    mainWindow = nullptr;
}

// The clear ends the channel links: the partners of the current channel are
// no longer shown as linked.
void TestOptionsEndToEnd::clearTakesTheLinkHighlightsDown()
{
    prepareShellTest();
    TQM620 window;
    window.show();
    for (int ch : { 0, 3 }) {
        outputLinkGroups[ch] = 2;
        currentImage.outputs[ch].linkGroup = 2;
    }
    CH_OutRoute *const *selectors = eqFormInstance->selectors;
    eqFormInstance->HighlightLinkedChannels(0);
    QVERIFY(plateHighlighted(selectors[3]));
    QVERIFY(!plateHighlighted(selectors[4]));

    answerWithPassword();
    window.on_QBtn_Encry_clicked();
    answerWithClear();
    window.on_QBtn_Encry_clicked();
    QCOMPARE(int(dataLocked), 0);
    QCOMPARE(outputLinkGroups[3], 0);
    QVERIFY(!plateHighlighted(selectors[3]));
    QVERIFY(plateHighlighted(selectors[0])); // the current channel
    mainWindow = nullptr;
}

void TestOptionsEndToEnd::shutdownDelayWheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("result");
    QTest::newRow("up") << 20 << 120 << 21;
    QTest::newRow("down") << 20 << -120 << 19;
    QTest::newRow("zero delta moves nothing") << 20 << 0 << 20;
    QTest::newRow("top") << 255 << 120 << 255;
    QTest::newRow("bottom") << 0 << -120 << 0;
}

void TestOptionsEndToEnd::shutdownDelayWheel()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, result);
    systemBlock.shutdownDelay = uint8_t(start);
    QWidget mainWindowStandIn;
    SpinNavigator navigator(&mainWindowStandIn);
    DelayOFFDlg d;
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d, slowMachineLimitMs));
    d.spinBox()->clearFocus();
    QWheelEvent unfocused = wheel(delta, d.spinBox());
    QVERIFY(!navigator.handleWheel(&unfocused)); // its ordinary course
    d.spinBox()->setFocus();
    // Turned beside the focused field the wheel is not the field's.
    QWheelEvent beside = wheel(delta, &d);
    QVERIFY(!navigator.handleWheel(&beside));
    QCOMPARE(int(systemBlock.shutdownDelay), start);
    QWheelEvent event = wheel(delta, d.spinBox());
    QVERIFY(navigator.handleWheel(&event));
    QCOMPARE(int(systemBlock.shutdownDelay), result);
    QCOMPARE(d.spinBox()->value(), result);
}

std::unique_ptr<QSignalSpy> TestOptionsEndToEnd::runUpgradeDialog(const QString &path)
{
    OptionsMenuBtn *options = optionsMenu(fixture.window);
    options->upgradeDialogCloseMs = 20;
    // The device is opened for the upgrade only when a test asks for it.
    fixture.window->upgradeOpenDelayMs = 600000;
    firmwareFilePath = path;
    std::unique_ptr<QSignalSpy> started;
    bool pressed = false;
    bool answered = false;
    // Every step runs from the event loop: a step that opens a modal window
    // must not hold up the poll that answers it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<UpgradeDlg *>(w)) {
            // A dialog that handed nothing over stays open until closed.
            if (answered && started->isEmpty())
                QMetaObject::invokeMethod(d, "close", Qt::QueuedConnection);
            if (pressed)
                return;
            pressed = true;
            started = std::make_unique<QSignalSpy>(d, &UpgradeDlg::openProcess);
            QTimer::singleShot(0, d, [d, &answered] {
                d->findChild<QPushButton *>("QButton_Upgrade")->click();
                answered = true;
            });
        } else if (qobject_cast<UpgradeProcessDlg *>(w)) {
            QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        }
    });
    poll.start(5);
    options->On_Open_Upgrade_Dlg();
    poll.stop();
    return started;
}

void TestOptionsEndToEnd::declinedOrRefusedKeepsTheLink_data()
{
    QTest::addColumn<QString>("file"); // under the test folder; empty: no path
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    QTest::newRow("declined") << "bundle.bin" << mcuTestBundle
                              << upgradeConfirmation("bundle.bin", 105, "MCU");
    QTest::newRow("no path") << QString() << QByteArray() << "未选择固件文件";
    QTest::newRow("nine bytes") << "short.bin" << QByteArray("WMCU12345") << "固件文件错误";
    QTest::newRow("no image") << "other.bin" << QByteArray(100, char(0xA5)) << "固件文件错误";
}

// Until the user has agreed to write a good bundle the window keeps its link.
void TestOptionsEndToEnd::declinedOrRefusedKeepsTheLink()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    fixture.setUp();
    QVERIFY(fixture.link());
    ModalScript script;
    const auto started = runUpgradeDialog(
        file.isEmpty() ? QString() : writeTestFile(dir.filePath(file), contents));
    QVERIFY(started);
    QTRY_COMPARE_WITH_TIMEOUT(script.messages.size(), 1, slowMachineLimitMs);
    QCOMPARE(script.messages.first(), message);
    QTest::qWait(50);
    QCOMPARE(int(deviceSession), 1);
    QVERIFY(fixture.window->communicationThread());
    QCOMPARE(started->count(), 0);
    QVERIFY(upgradeMcuImage.isEmpty());
}

void TestOptionsEndToEnd::oneDeviceStarts()
{
    fixture.setUp();
    QVERIFY(fixture.link());
    upgradeActive = 1;
    upgradeDeviceIndex = 3;
    ModalScript script;
    script.confirm = true;
    const auto started = runUpgradeDialog(writeTestFile(dir.filePath("bundle.bin"), mcuTestBundle));
    QVERIFY(started);
    QCOMPARE(script.messages, QStringList { upgradeConfirmation("bundle.bin", 105, "MCU") });
    QCOMPARE(started->count(), 1);
    QCOMPARE(int(deviceSession), 0);
    QCOMPARE(upgradeDevicePaths, QStringList { EmulatedLink::devicePath });
    QCOMPARE(upgradeDeviceIndex, 0);
    QCOMPARE(upgradeActive, 0);
    QCOMPARE(upgradeMcuImage, mcuTestBundle.mid(4));
    QCOMPARE(upgradePacketCount, mcuTestBundleReplies);
}

// Typed as soon as the password dialog opens, with no click first, and
// confirmed with Return: the device holds the lock and the password, then
// the unlock.
void TestOptionsEndToEnd::typedPasswordReachesTheDevice()
{
    fixture.setUp();
    fixture.window->show();
    QVERIFY(fixture.link());
    const QByteArray password("Qw3rty");
    const auto deviceLock = [this] {
        const OutputRecord &first = fixture.device->unit(0).outputs[0];
        return qMakePair(first.lockMarker,
            QByteArray(reinterpret_cast<const char *>(first.password), int(sizeof first.password)));
    };
    for (const quint8 marker : { lockedMarker, unlockedMarker }) {
        answerNextModal([&password](QWidget *dialog) {
            typeAtFocus(dialog, password);
            // A dialog that did not take the keys fails the check, not the run.
            dialog->close();
        });
        fixture.window->on_QBtn_Encry_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(deviceLock(), qMakePair(marker, password), slowMachineLimitMs);
    }
}

TONALYX_TEST_MAIN(TestOptionsEndToEnd)
#include "tst_options_endtoend.moc"
