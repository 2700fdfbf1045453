// The option dialogs and the sound-effect bar, each alone: what each control
// shows of the system block, the byte each click writes on which unit, the
// zone switch's guard and what it reports, the shutdown delay's three
// controls, the remembered reset choice and the sensitivity rows of both
// units.

#include "childwidgets.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "dragprobe.h"
#include "emulatedlink.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/presetform.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/zonedlg.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/custombutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/pixmapslider.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cstring>

namespace {

// Drives the option dialogs and the effect bar through their controls and checks the bytes that
// land in systemBlock and cascadeSystemBlock, the settings of the two units. Tests that need
// special start values set them before building the dialog, because its controls take their state
// from the block on opening; the effect bar is filled by UpdateData(). After a click they compare
// the byte, what the control shows and, in several tests, a whole block as raw bytes, which
// catches a write to a neighbouring field. init() clears the shared state and the stored reset
// choice.
QByteArray blockBytes(const SystemBlock &b)
{
    return QByteArray(reinterpret_cast<const char *>(&b), int(sizeof b));
}

// Waits for the zone switch's guard to end. A loaded machine may leave a
// plain wait of the guard's time before the guard's timer has run.
bool guardOver(const ZoneDlg &d)
{
    // The guard is looked up as a direct QTimer child of the dialog, so timers inside its child
    // widgets do not count. If there is none, the result is false and the test fails.
    const QTimer *guard = d.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return guard && QTest::qWaitFor([guard] { return !guard->isActive(); }, slowMachineLimitMs);
}

QStringList rowTexts(const SensitivityDialog &d)
{
    QStringList texts;
    // The tests read first() and last() as the first and last input, so they rely on the rows
    // being created in input order.
    for (QLabel *l : d.findChildren<QLabel *>("label_Route"))
        texts << l->text();
    return texts;
}

QStringList rowButtons(const SensitivityDialog &d)
{
    QStringList texts;
    // Text and checked state go into one string: "50vpp+" is a checked button at 50 Vpp, "28vpp-"
    // an unchecked one at 28 Vpp.
    for (QPushButton *b : d.findChildren<QPushButton *>("QBtn_LMD"))
        texts << b->text() + (b->isChecked() ? "+" : "-");
    return texts;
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
    void effectBarWritesBothUnits();
    void shutdownDelayControls();
    void resetChoiceRemembered();
    void resetStoredShortList();
    void sensitivityRows();
    void sensitivitySecondUnit();
};

void TestOptionDialogs::init()
{
    resetTestState();
    // QSettings outlives the dialog and the process. A choice left by another test would appear
    // ticked and break the first-opening case.
    QSettings(settingsOrganisation, settingsAppSetting).remove(keyResetList);
}

void TestOptionDialogs::amplifierSwitchFirstUnitOnly()
{
    AMPDialog d;
    auto *sw = child<myPushButton>(&d, "QBtn_NoiseSwitch");
    QVERIFY(!sw->IsSelected());
    // The whole second block is kept, so a change to whichever byte of it shows up at the end.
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
    // At scale 1 the band covers rows 0 to 24, so 24 is the last row that drags and 25 the first
    // that does not.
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
    // Set before the dialog is built, so that the scale holds from its construction on.
    uiScale = scale;
    AMPDialog d;
    d.move(100, 100);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, slowMachineLimitMs));
    QCOMPARE(dragWindow(&d, QPoint(120, pressY)), moves ? DragResult::Moved : DragResult::Stayed);
}

void TestOptionDialogs::noiseGateWritesZeroOrOne()
{
    QCOMPARE(int(systemBlock.noiseGate), 55);
    AdvDlg d;
    auto *sw = child<myPushButton>(&d, "QBtn_Noise");
    QVERIFY(sw->IsSelected());
    click(sw);
    // The start value 55 counts as on but is not brought back: off writes 0, on again writes 1.
    QCOMPARE(int(systemBlock.noiseGate), 0);
    click(sw);
    QCOMPARE(int(systemBlock.noiseGate), 1);
}

// The switch writes its own byte and reports each accepted click; the zone's
// presets are the window's to switch.
void TestOptionDialogs::zoneSwitchGuard()
{
    // The two presets differ from each other, so a dialog that exchanged them would change the
    // block or the stored zone preset.
    systemBlock.currentPreset = 2;
    setStoredZonePreset(5);
    ZoneDlg d;
    // Long enough to cover two clicks in a row, short enough for the wait below.
    d.guardMs = 200;
    QSignalSpy switched(&d, &ZoneDlg::zoneSwitched);
    auto *sw = child<myPushButton>(&d, "QBtn_NoiseSwitch");
    // Copied before the click. Later multiZoneOn alone is changed in the copy, so the comparison
    // covers the rest of the block, currentPreset included.
    SystemBlock expected = systemBlock;
    const QByteArray second = blockBytes(cascadeSystemBlock);
    click(sw);
    click(sw); // within the guard: ignored
    QCOMPARE(int(systemBlock.multiZoneOn), 1);
    QVERIFY(sw->IsSelected());
    QCOMPARE(switched.count(), 1);
    expected.multiZoneOn = 1;
    QCOMPARE(blockBytes(systemBlock), blockBytes(expected));
    QCOMPARE(storedZonePreset(), 5);
    // 300 ms outlast the 200 ms guard on an idle machine; guardOver() goes on waiting on a slow
    // one.
    QTest::qWait(300);
    QVERIFY(guardOver(d));
    click(sw);
    QCOMPARE(int(systemBlock.multiZoneOn), 0);
    QCOMPARE(switched.count(), 2);
    QCOMPARE(blockBytes(cascadeSystemBlock), second);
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
    // The switch still shows on, so the click writes 0. Inverting the byte, which is already 0,
    // would have written 1.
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
    // The signal is emitted directly, without a mouse event. The first step goes from 254 to 255
    // and the second stays there, where a plain byte would wrap to 0.
    emit add->mouseClicked();
    emit add->mouseClicked();
    QCOMPARE(int(systemBlock.shutdownDelay), 255);
    QCOMPARE(spin->value(), 255);
    // A value set in the spin box has to reach both the byte and the slider.
    spin->setValue(7);
    QCOMPARE(int(systemBlock.shutdownDelay), 7);
    QCOMPARE(slider->value(), 7);
    slider->SetValue(0, true);
    QCOMPARE(int(systemBlock.shutdownDelay), 0);
    // At 0 a step down stays at 0 instead of wrapping to 255.
    emit child<CustomButton>(&d, "QBtn_DelayRedu")->mouseClicked();
    QCOMPARE(int(systemBlock.shutdownDelay), 0);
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
        // This button emits nothing, yet the next dialog must show the two boxes ticked, so the
        // choice is stored on this way out too.
        click(child(&d, "QB_skip"));
        QCOMPARE(spy.count(), 0);
    }
    ResetDialog d;
    QSignalSpy spy(&d, &ResetDialog::resetID);
    auto *all = child<QCheckBox>(&d, "checkBox_all");
    QVERIFY(child<QCheckBox>(&d, "checkBox_3")->isChecked());
    QVERIFY(child<QCheckBox>(&d, "checkBox_8")->isChecked());
    QVERIFY(!all->isChecked());
    // Boxes 3 and 8 are ticked already. These five complete the seven, and checkBox_all has to
    // follow by itself.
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
    // Byte i belongs to checkBox_(i + 2), so box 6 sets byte 4. The length is passed because the
    // literal begins with a zero byte, where a plain string would end.
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("\0\0\0\0\1\0\0", 7));
    QCOMPARE(QSettings(settingsOrganisation, settingsAppSetting).value(keyResetList).toByteArray(),
        QByteArray("\0\0\0\0\1\0\0", 7));
}

void TestOptionDialogs::resetStoredShortList()
{
    // Three bytes instead of seven: byte 1 ticks checkBox_3, and the boxes beyond the end of the
    // list stay clear.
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
    // The dialog is not shown here, so isVisible() would be false for a button that is not hidden
    // as well; isHidden() tells the two apart.
    QVERIFY(child(&d, "QBtn_switch_MS")->isHidden());
    const QStringList labels = rowTexts(d);
    QCOMPARE(labels.size(), 12);
    QCOMPARE(labels.first(), QStringLiteral("高电平1"));
    QCOMPARE(labels.last(), QStringLiteral("高电平12"));
    const QStringList buttons = rowButtons(d);
    QCOMPARE(buttons.mid(0, 3), (QStringList { "50vpp+", "28vpp-", "50vpp+" }));
    // A click turns one input over and touches no other bit.
    click(d.findChildren<QPushButton *>("QBtn_LMD").at(0));
    // Bit 0 belongs to input 1: 0xF002 becomes 0xF003, with bit 1 and the four high bits kept.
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
        // Bit 11 is the last of the twelve rows, and the second unit counts from 13, which makes
        // it input 24.
        QCOMPARE(rowButtons(d).last(), QStringLiteral("28vpp-"));
        click(d.findChildren<QPushButton *>("QBtn_LMD").at(1));
        // Index 1 is input 14 on this unit: 0x0800 with bit 1 added is 0x0802.
        QCOMPARE(int(cascadeSystemBlock.sensitivity), 0x0802);
        QCOMPARE(int(systemBlock.sensitivity), 0);
    }
    // The chosen unit is kept in sensitivityMasterMode, outside the dialog, and so survives the
    // first dialog.
    SensitivityDialog d;
    QCOMPARE(rowTexts(d).first(), QStringLiteral("高电平13")); // reopened on the second unit
    // The second unit goes away while the dialog shows it.
    cascadePresent = 0;
    d.UpdateData();
    // The refresh must fall back to the first unit and put the mode back to 1, or the rows would
    // go on showing a unit that is gone.
    QVERIFY(child(&d, "QBtn_switch_MS")->isHidden());
    QCOMPARE(rowTexts(d).first(), QStringLiteral("高电平1"));
    QCOMPARE(int(sensitivityMasterMode), 1);
}

TONALYX_TEST_MAIN(TestOptionDialogs)
#include "tst_optiondialogs.moc"
