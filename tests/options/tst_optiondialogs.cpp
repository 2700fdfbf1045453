// The option dialogs and the sound-effect bar: what each control shows of
// the system block, the byte each click writes on which unit, the zone
// switch's guard, the shutdown delay's three controls and the wheel, the
// remembered reset choice and the sensitivity rows of both units.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/spinnavigator.h"
#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "dragprobe.h"
#include "emulatedlink.h"
#include "modalanswerer.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/presetform.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/zonedlg.h"
#include "teststate.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "widgets/custombutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/pixmapslider.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cstring>

namespace {

template <class T = QWidget> T *child(const QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

QByteArray blockBytes(const SystemBlock &b)
{
    return QByteArray(reinterpret_cast<const char *>(&b), int(sizeof b));
}

// A click as the button reports it; the switch pictures may be absent.
void click(QWidget *w)
{
    qobject_cast<QAbstractButton *>(w)->click();
}

// Waits for the zone switch's guard to end. A loaded machine may leave a
// plain wait of the guard's time before the guard's timer has run.
bool guardOver(const ZoneDlg &d)
{
    const QTimer *guard = d.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return guard && QTest::qWaitFor([guard] { return !guard->isActive(); }, 5000);
}

// A wheel turn with the pointer over a widget.
QWheelEvent wheel(int delta, const QWidget *over)
{
    const QPoint inside(5, 5);
    return QWheelEvent(inside, over->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
}

QStringList rowTexts(const SensitivityDialog &d)
{
    QStringList texts;
    for (QLabel *l : d.findChildren<QLabel *>("label_Route"))
        texts << l->text();
    return texts;
}

QStringList rowButtons(const SensitivityDialog &d)
{
    QStringList texts;
    for (QPushButton *b : d.findChildren<QPushButton *>("QBtn_LMD"))
        texts << b->text() + (b->isChecked() ? "+" : "-");
    return texts;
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

class TestOptionDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void amplifierSwitchFirstUnitOnly();
    void dragByTopBand_data();
    void dragByTopBand();
    void noiseGateWritesZeroOrOne();
    void zoneSwitchGuard();
    void zoneSwitchTakesTheKeptPreset();
    void encryptButtonShowsTheLock();
    void lockKeepsTheGainsABypassSaved_data();
    void lockKeepsTheGainsABypassSaved();
    void clearTakesTheLinkHighlightsDown();
    void effectBarWritesBothUnits();
    void shutdownDelayControls();
    void shutdownDelayWheel_data();
    void shutdownDelayWheel();
    void resetChoiceRemembered();
    void resetStoredShortList();
    void sensitivityRows();
    void sensitivitySecondUnit();
};

void TestOptionDialogs::init()
{
    resetTestState();
    uiScale = 1.0f;
    QSettings(settingsOrganisation, settingsAppSetting).remove(keyResetList);
}

void TestOptionDialogs::amplifierSwitchFirstUnitOnly()
{
    AMPDialog d;
    auto *sw = child<myPushButton>(&d, "QBtn_NoiseSwitch");
    QVERIFY(!sw->IsSelected());
    const QByteArray second = blockBytes(cascadeSystemBlock);
    click(sw);
    QCOMPARE(int(systemBlock.ampSwitch), 1);
    QVERIFY(sw->IsSelected());
    click(sw);
    QCOMPARE(int(systemBlock.ampSwitch), 0);
    QVERIFY(!sw->IsSelected());
    QCOMPARE(blockBytes(cascadeSystemBlock), second);
}

void TestOptionDialogs::dragByTopBand_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("in the band") << 1.0f << 24 << true;
    QTest::newRow("below the band") << 1.0f << 25 << false;
    QTest::newRow("scaled band") << 1.35f << 32 << true; // 25 x 1.35 truncated: 33
    QTest::newRow("below the scaled band") << 1.35f << 33 << false;
}

void TestOptionDialogs::dragByTopBand()
{
    QFETCH(float, scale);
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    uiScale = scale;
    AMPDialog d;
    d.move(100, 100);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(dragWindow(&d, QPoint(120, pressY)), moves ? DragResult::Moved : DragResult::Stayed);
}

void TestOptionDialogs::noiseGateWritesZeroOrOne()
{
    QCOMPARE(int(systemBlock.noiseGate), 55);
    AdvDlg d;
    auto *sw = child<myPushButton>(&d, "QBtn_Noise");
    QVERIFY(sw->IsSelected());
    click(sw);
    QCOMPARE(int(systemBlock.noiseGate), 0);
    click(sw);
    QCOMPARE(int(systemBlock.noiseGate), 1);
}

void TestOptionDialogs::zoneSwitchGuard()
{
    ZoneDlg d;
    d.guardMs = 200;
    auto *sw = child<myPushButton>(&d, "QBtn_NoiseSwitch");
    const QByteArray second = blockBytes(cascadeSystemBlock);
    click(sw);
    click(sw); // within the guard: ignored
    QCOMPARE(int(systemBlock.multiZoneOn), 1);
    QVERIFY(sw->IsSelected());
    QTest::qWait(300);
    QVERIFY(guardOver(d));
    click(sw);
    QCOMPARE(int(systemBlock.multiZoneOn), 0);
    QCOMPARE(blockBytes(cascadeSystemBlock), second);
}

void TestOptionDialogs::zoneSwitchTakesTheKeptPreset()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installApplicationMessageBox();
    setSkinStyle(0);
    TQM620 window;
    window.zoneRecallDelayMs = 20;
    deviceSession = 1;
    systemBlock.currentPreset = 2;
    setStoredZonePreset(5);
    ZoneDlg d;
    d.guardMs = 50;
    click(child(&d, "QBtn_NoiseSwitch"));
    QCOMPARE(int(systemBlock.multiZoneOn), 1);
    QCOMPARE(storedZonePreset(), 2);
    QCOMPARE(int(systemBlock.zoneSwitchSlot), 2);
    QCOMPARE(int(cascadeSystemBlock.zoneSwitchSlot), 2);
    QTRY_COMPARE(int(recallPresetRequest), 1);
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
    mainWindow = nullptr;
}

void TestOptionDialogs::encryptButtonShowsTheLock()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installApplicationMessageBox();
    setSkinStyle(0);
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

void TestOptionDialogs::lockKeepsTheGainsABypassSaved_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("unlocked with the password") << false;
    QTest::newRow("cleared") << true;
}

// Locking and unlocking replace no data: an EQ bypassed before can still be
// restored afterwards. A clear destroys the locked gains, saved ones too.
void TestOptionDialogs::lockKeepsTheGainsABypassSaved()
{
    QFETCH(bool, clear);
    QApplication::setQuitOnLastWindowClosed(false);
    installApplicationMessageBox();
    setSkinStyle(0);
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
void TestOptionDialogs::clearTakesTheLinkHighlightsDown()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installApplicationMessageBox();
    setSkinStyle(0);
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

void TestOptionDialogs::effectBarWritesBothUnits()
{
    PresetForm bar;
    bar.UpdateData();
    auto *surround = child<myPushButton>(&bar, "QBtn_3daround");
    auto *qzrt = child<myPushButton>(&bar, "QBtn_qzrt");
    auto *mid = child<myPushButton>(&bar, "QBtn_midfocus");
    QVERIFY(!surround->IsSelected());
    QVERIFY(!qzrt->IsSelected());
    QVERIFY(mid->IsSelected());
    click(surround);
    click(qzrt);
    QCOMPARE(int(systemBlock.surround3d), 1);
    QCOMPARE(int(cascadeSystemBlock.surround3d), 1);
    QCOMPARE(int(systemBlock.qzrt), 1);
    QCOMPARE(int(cascadeSystemBlock.qzrt), 1);
    QCOMPARE(int(systemBlock.smartMidrange), 1);
    // A read changed the byte without a refresh: the click inverts what the
    // switch shows.
    systemBlock.smartMidrange = 0;
    click(mid);
    QCOMPARE(int(systemBlock.smartMidrange), 0);
    QCOMPARE(int(cascadeSystemBlock.smartMidrange), 0);
    QVERIFY(!mid->IsSelected());
    systemBlock.multiZoneOn = 1;
    bar.UpdateLayout();
    QCOMPARE(bar.contentsMargins(), QMargins(20, 5, 20, 4));
}

void TestOptionDialogs::shutdownDelayControls()
{
    systemBlock.shutdownDelay = 254;
    const QByteArray before = blockBytes(systemBlock);
    DelayOFFDlg d;
    QCOMPARE(delayOffDialogInstance, &d);
    QCOMPARE(blockBytes(systemBlock), before); // opening writes nothing
    auto *spin = child<QSpinBox>(&d, "QSP_DelayOff");
    auto *slider = child<PixmapSlider>(&d, "QSlider_DelayOFF");
    QCOMPARE(spin->value(), 254);
    QCOMPARE(slider->value(), 254);
    auto *add = child<CustomButton>(&d, "QBtn_DelayAdd");
    emit add->mouseClicked();
    emit add->mouseClicked();
    QCOMPARE(int(systemBlock.shutdownDelay), 255);
    QCOMPARE(spin->value(), 255);
    spin->setValue(7);
    QCOMPARE(int(systemBlock.shutdownDelay), 7);
    QCOMPARE(slider->value(), 7);
    slider->SetValue(0, true);
    QCOMPARE(int(systemBlock.shutdownDelay), 0);
    emit child<CustomButton>(&d, "QBtn_DelayRedu")->mouseClicked();
    QCOMPARE(int(systemBlock.shutdownDelay), 0);
}

void TestOptionDialogs::shutdownDelayWheel_data()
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

void TestOptionDialogs::shutdownDelayWheel()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, result);
    systemBlock.shutdownDelay = uint8_t(start);
    QWidget mainWindowStandIn;
    SpinNavigator navigator(&mainWindowStandIn);
    DelayOFFDlg d;
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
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

void TestOptionDialogs::resetChoiceRemembered()
{
    {
        // First opening ever: "确定" hands on an empty list.
        ResetDialog d;
        QSignalSpy spy(&d, &ResetDialog::resetID);
        click(child(&d, "QB_next"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray());
    }
    {
        ResetDialog d;
        QSignalSpy spy(&d, &ResetDialog::resetID);
        click(child(&d, "checkBox_3"));
        click(child(&d, "checkBox_8"));
        click(child(&d, "QB_skip"));
        QCOMPARE(spy.count(), 0);
    }
    ResetDialog d;
    QSignalSpy spy(&d, &ResetDialog::resetID);
    auto *all = child<QCheckBox>(&d, "checkBox_all");
    QVERIFY(child<QCheckBox>(&d, "checkBox_3")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "checkBox_8")->isChecked());
    QVERIFY(!all->isChecked());
    for (const char *name :
        { "checkBox_2", "checkBox_4", "checkBox_5", "checkBox_6", "checkBox_7" })
        click(child(&d, name));
    QVERIFY(all->isChecked());
    click(child(&d, "checkBox_5"));
    QVERIFY(!all->isChecked());
    click(all);
    QVERIFY(child<QCheckBox>(&d, "checkBox_5")->isChecked());
    click(all);
    for (QCheckBox *box : d.findChildren<QCheckBox *>())
        QVERIFY(!box->isChecked());
    click(child(&d, "checkBox_6"));
    click(child(&d, "QB_next"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("\0\0\0\0\1\0\0", 7));
    QCOMPARE(QSettings(settingsOrganisation, settingsAppSetting).value(keyResetList).toByteArray(),
        QByteArray("\0\0\0\0\1\0\0", 7));
}

void TestOptionDialogs::resetStoredShortList()
{
    QSettings(settingsOrganisation, settingsAppSetting)
        .setValue(keyResetList, QByteArray("\0\1\0", 3));
    ResetDialog d;
    QStringList checked;
    for (QCheckBox *box : d.findChildren<QCheckBox *>()) {
        if (box->isChecked())
            checked << box->objectName();
    }
    QCOMPARE(checked, QStringList { "checkBox_3" });
}

void TestOptionDialogs::sensitivityRows()
{
    systemBlock.sensitivity = 0xF002; // input 2 at 28 Vpp, high bits set
    SensitivityDialog d;
    QCOMPARE(sensitivityDialogInstance, &d);
    QVERIFY(child(&d, "QBtn_switch_MS")->isHidden());
    const QStringList labels = rowTexts(d);
    QCOMPARE(labels.size(), 12);
    QCOMPARE(labels.first(), QStringLiteral("高电平1"));
    QCOMPARE(labels.last(), QStringLiteral("高电平12"));
    const QStringList buttons = rowButtons(d);
    QCOMPARE(buttons.mid(0, 3), (QStringList { "50vpp+", "28vpp-", "50vpp+" }));
    // A click turns one input over and touches no other bit.
    click(d.findChildren<QPushButton *>("QBtn_LMD").at(0));
    QCOMPARE(int(systemBlock.sensitivity), 0xF003);
    QCOMPARE(rowButtons(d).first(), QStringLiteral("28vpp-"));
    QCOMPARE(int(cascadeSystemBlock.sensitivity), 0);
}

void TestOptionDialogs::sensitivitySecondUnit()
{
    cascadePresent = 1;
    systemBlock.sensitivity = 0;
    cascadeSystemBlock.sensitivity = 0x0800; // input 24 at 28 Vpp
    {
        SensitivityDialog d;
        auto *unit = child<QPushButton>(&d, "QBtn_switch_MS");
        QVERIFY(!unit->isHidden());
        QCOMPARE(unit->text(), QStringLiteral("主机"));
        click(unit);
        QCOMPARE(unit->text(), QStringLiteral("从机"));
        QCOMPARE(rowTexts(d).first(), QStringLiteral("高电平13"));
        QCOMPARE(rowButtons(d).last(), QStringLiteral("28vpp-"));
        click(d.findChildren<QPushButton *>("QBtn_LMD").at(1));
        QCOMPARE(int(cascadeSystemBlock.sensitivity), 0x0802);
        QCOMPARE(int(systemBlock.sensitivity), 0);
    }
    SensitivityDialog d;
    QCOMPARE(rowTexts(d).first(), QStringLiteral("高电平13")); // reopened on the second unit
    // The second unit goes away while the dialog shows it.
    cascadePresent = 0;
    d.UpdateData();
    QVERIFY(child(&d, "QBtn_switch_MS")->isHidden());
    QCOMPARE(rowTexts(d).first(), QStringLiteral("高电平1"));
    QCOMPARE(int(sensitivityMasterMode), 1);
}

QTEST_MAIN(TestOptionDialogs)
#include "tst_optiondialogs.moc"
