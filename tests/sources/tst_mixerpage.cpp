// The mixer page inside the main window: cells store changed levels and copy
// them to a bridged partner, locked data is shown as 0 and never stored, the
// role names, the lamps lit by the status levels and their auto-off, the unit
// view and the input-mode switch with its question.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "emulatedlink.h"
#include "modalanswerer.h"
#include "sources/mixcontrol.h"
#include "sources/mixerform.h"
#include "sources/mixroutewidget.h"
#include "sources/model/mixrows.h"
#include "teststate.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "widgets/signalwidget.h"
#include "widgets/switchbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>

namespace {

void answerBox(const char *button)
{
    answerNextModal(
        [button](QWidget *box) { box->findChild<QPushButton *>(QLatin1String(button))->click(); });
}

} // namespace

class TestMixerPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cellsShowStoredOrder();
    void sliderStoresChangedLevel();
    void bridgedMirror_data();
    void bridgedMirror();
    void lockedCellsRefuseEdits();
    void roleNames();
    void lampThresholdAndAutoOff();
    void unitView();
    void modeSwitch_data();
    void modeSwitch();
    void modeSwitchKeepsBridgedPair_data();
    void modeSwitchKeepsBridgedPair();

private:
    MixControl *cell(int ch, int row) const { return page->route(ch)->cells().at(row); }
    PixmapSlider *slider(int ch, int row) const
    {
        return cell(ch, row)->findChild<PixmapSlider *>("QSlider_Mix");
    }

    TQM620 *window = nullptr;
    MixerForm *page = nullptr;
};

void TestMixerPage::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestMixerPage::init()
{
    resetTestState();
    window = new TQM620;
    page = window->findChild<MixerForm *>();
    QVERIFY(page);
    QCOMPARE(mixerFormInstance, page);
}

void TestMixerPage::cleanup()
{
    delete window;
    window = nullptr;
    cascadePresent = 0;
    deviceView = 1;
    dataLocked = 0;
}

void TestMixerPage::cellsShowStoredOrder()
{
    // Screen row 14 is the optical left input, stored at index 12; a level
    // above 100 shows as 100 and stays stored.
    currentImage.outputs[3].mix[MixOpticalL] = 77;
    currentImage.outputs[3].mix[MixAuxL] = 150;
    page->InitMixData();
    QCOMPARE(slider(3, 14)->value(), 77);
    QCOMPARE(cell(3, 14)->field()->value(), 77);
    QCOMPARE(slider(3, 12)->value(), 100);
    QCOMPARE(int(currentImage.outputs[3].mix[MixAuxL]), 150);
    QCOMPARE(cell(3, 12)->toolTip(), QString::fromUtf8("低电平左"));
    QCOMPARE(cell(3, 4)->toolTip(), QString::fromUtf8("高电平5"));
    QCOMPARE(page->route(3)->findChild<QLabel *>("label_mixer_ch")->text(), QStringLiteral("CH-4"));
}

void TestMixerPage::sliderStoresChangedLevel()
{
    currentImage.outputs[0].mix[MixBluetoothR] = 40;
    page->InitMixData();
    const OutputRecord before = currentImage.outputs[0];
    // Row 19 is Bluetooth right.
    slider(0, 19)->StepUp();
    QCOMPARE(int(currentImage.outputs[0].mix[MixBluetoothR]), 41);
    QCOMPARE(cell(0, 19)->field()->value(), 41);
    NumSpin *field = cell(0, 19)->field();
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "90");
    field->CommitText();
    QCOMPARE(int(currentImage.outputs[0].mix[MixBluetoothR]), 90);
    QCOMPARE(slider(0, 19)->value(), 90);
    // No other byte of the record changed.
    OutputRecord after = currentImage.outputs[0];
    after.mix[MixBluetoothR] = before.mix[MixBluetoothR];
    QCOMPARE(memcmp(&after, &before, sizeof after), 0);
}

void TestMixerPage::bridgedMirror_data()
{
    QTest::addColumn<int>("loadMode");
    QTest::addColumn<int>("leading");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("unit 1 bridged") << int(Load2OhmPse) << 10 << true;
    QTest::newRow("unit 2 bridged") << int(Load2OhmPse) << 22 << true;
    QTest::newRow("unit 1 not bridged") << 0 << 10 << false;
}

void TestMixerPage::bridgedMirror()
{
    QFETCH(int, loadMode);
    QFETCH(int, leading);
    QFETCH(bool, mirrored);
    SystemBlock &block = leading < 12 ? systemBlock : cascadeSystemBlock;
    block.loadMode = quint8(loadMode);
    currentImage.outputs[leading].mix[MixCoaxialL] = 10;
    currentImage.outputs[leading + 1].mix[MixCoaxialL] = 10;
    page->InitMixData();
    // Row 16 is coaxial left, stored at index 18.
    slider(leading, 16)->SetValue(64, true);
    QCOMPARE(int(currentImage.outputs[leading].mix[MixCoaxialL]), 64);
    QCOMPARE(int(currentImage.outputs[leading + 1].mix[MixCoaxialL]), mirrored ? 64 : 10);
    QCOMPARE(slider(leading + 1, 16)->value(), mirrored ? 64 : 10);
    // The trailing route is veiled and its fields disabled while bridged.
    QLabel *cover = page->route(leading + 1)->findChild<QLabel *>("MixerCtrlBK");
    QVERIFY(cover);
    QCOMPARE(cover->isVisibleTo(page->route(leading + 1)), mirrored);
    QCOMPARE(cell(leading + 1, 0)->field()->isEnabled(), !mirrored);
    QCOMPARE(cell(leading, 0)->field()->isEnabled(), true);
    block.loadMode = 0;
}

void TestMixerPage::lockedCellsRefuseEdits()
{
    currentImage.outputs[2].mix[MixAuxR] = 70;
    dataLocked = 1;
    page->InitMixData();
    QCOMPARE(slider(2, 13)->value(), 0);
    QCOMPARE(cell(2, 13)->field()->value(), 0);
    // A focused field commits what it shows when it loses focus; a drag moves
    // the slider: neither may store while locked.
    NumSpin *field = cell(2, 13)->field();
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "5");
    field->CommitText();
    slider(2, 13)->SetValue(30, true);
    QCOMPARE(int(currentImage.outputs[2].mix[MixAuxR]), 70);
    QCOMPARE(slider(2, 13)->value(), 0);
    dataLocked = 0;
    page->InitMixData();
    QCOMPARE(slider(2, 13)->value(), 70);
}

void TestMixerPage::roleNames()
{
    setRoleCode(4, 1);
    systemBlock.roles[5] = 45; // a role code beyond the name table
    page->UpdateRouteType(-1);
    QCOMPARE(page->route(4)->findChild<QLabel *>("label_RouteType")->text(), speakerRoleNames[1]);
    QVERIFY(!speakerRoleNames[1].isEmpty());
    QCOMPARE(page->route(5)->findChild<QLabel *>("label_RouteType")->text(), QString());
}

void TestMixerPage::lampThresholdAndAutoOff()
{
    QList<SignalWidget *> lamps = page->findChildren<SignalWidget *>();
    QCOMPARE(lamps.size(), 6);
    for (SignalWidget *lamp : lamps)
        lamp->mAutoOffMs = 300;
    // Lamp order: Hi-level, AUX, optical, coaxial, Bluetooth, USB audio.
    lampData[StatusLevelHiLevel] = 61;
    lampData[StatusLevelAux] = 60;
    lampData[StatusLevelOptical] = quint32(-100); // negative levels are no signal
    lampData[StatusLevelCoaxial] = 200;
    lampData[StatusLevelBluetooth] = 0;
    lampData[StatusLevelUsbAudio] = 0;
    page->UpdateSignalLamps();
    const QList<bool> lit { true, false, false, true, false, false };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(!lamps[i]->isHidden(), lit[i]);
    // Re-armed by each reply above the threshold; dark after the last one.
    QTest::qWait(200);
    lampData[StatusLevelCoaxial] = 0;
    page->UpdateSignalLamps();
    QTest::qWait(200);
    QVERIFY(!lamps[0]->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(lamps[0]->isHidden(), 1000);
    QVERIFY(lamps[3]->isHidden());
}

void TestMixerPage::unitView()
{
    QPushButton *unitButton = page->findChild<QPushButton *>("QBtn_switch_MS");
    page->UpdateCascadeView();
    QVERIFY(!unitButton->isVisibleTo(page));
    QVERIFY(page->route(0)->isVisibleTo(page));
    QVERIFY(!page->route(12)->isVisibleTo(page));
    cascadePresent = 1;
    deviceView = 0;
    page->UpdateCascadeView();
    QVERIFY(unitButton->isVisibleTo(page));
    QVERIFY(!page->route(0)->isVisibleTo(page));
    QVERIFY(page->route(23)->isVisibleTo(page));
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_1")->text(), QString::fromUtf8("高电平13"));
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_12")->text(), QString::fromUtf8("高电平24"));
    QCOMPARE(unitButton->text(), QString::fromUtf8("从机"));
    deviceView = 1;
    page->UpdateCascadeView();
    QCOMPARE(page->findChild<QLabel *>("label_Mixer_1")->text(), QString::fromUtf8("高电平1"));
    QCOMPARE(unitButton->text(), QString::fromUtf8("主机"));
}

void TestMixerPage::modeSwitch_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void TestMixerPage::modeSwitch()
{
    QFETCH(bool, confirm);
    setInputModeFlag(false);
    systemBlock.currentPreset = 3;
    // A level that no default mix holds (they are 0 or 100).
    for (int ch = 0; ch < 24; ++ch)
        currentImage.outputs[ch].mix[MixHiLevel1] = 55;
    page->InitMixData();
    auto *modeSwitch = page->findChild<SwitchButton *>("widget_model_switch");
    QVERIFY(!modeSwitch->state());
    answerBox(confirm ? "QB_next" : "QB_cancel");
    modeSwitch->rightButton()->click();
    QCOMPARE(inputModeFlag(), confirm);
    QCOMPARE(modeSwitch->state(), confirm);
    QCOMPARE(int(systemBlock.currentPreset), confirm ? 0 : 3);
    for (int ch = 0; ch < 24; ++ch) {
        const int level = currentImage.outputs[ch].mix[MixHiLevel1];
        QVERIFY2(
            confirm ? (level == 0 || level == 100) : level == 55, qPrintable(QString::number(ch)));
    }
    QCOMPARE(slider(0, 0)->value(), int(currentImage.outputs[0].mix[MixHiLevel1]));
    // The half already shown asks nothing.
    const bool before = inputModeFlag();
    emit modeSwitch->changeType(before ? 1 : 0);
    QCOMPARE(inputModeFlag(), before);
}

void TestMixerPage::modeSwitchKeepsBridgedPair_data()
{
    // The pairs and load modes of the cell mirror.
    bridgedMirror_data();
}

void TestMixerPage::modeSwitchKeepsBridgedPair()
{
    QFETCH(int, loadMode);
    QFETCH(int, leading);
    QFETCH(bool, mirrored);
    setInputModeFlag(false);
    SystemBlock &block = leading < 12 ? systemBlock : cascadeSystemBlock;
    block.loadMode = quint8(loadMode);
    // A left role on the leading half gives the other half the right one,
    // and the two roles' default mixes differ.
    block.roles[leading % 12] = 1;
    block.roles[(leading + 1) % 12] = 7;
    quint8 leadingDefaults[mixInputCount];
    quint8 trailingDefaults[mixInputCount];
    defaultInputMixForRole(roleCode(leading), true, leadingDefaults);
    defaultInputMixForRole(roleCode(leading + 1), true, trailingDefaults);
    QVERIFY(std::memcmp(leadingDefaults, trailingDefaults, mixInputCount) != 0);
    // While bridged the covered half carries its leader's mix.
    currentImage.outputs[leading + 1] = currentImage.outputs[leading];
    page->InitMixData();

    answerBox("QB_next");
    page->findChild<SwitchButton *>("widget_model_switch")->rightButton()->click();
    QVERIFY(inputModeFlag());
    const quint8 *lead = currentImage.outputs[leading].mix;
    const quint8 *covered = currentImage.outputs[leading + 1].mix;
    QCOMPARE(std::memcmp(lead, leadingDefaults, mixInputCount), 0);
    QCOMPARE(std::memcmp(covered, mirrored ? leadingDefaults : trailingDefaults, mixInputCount), 0);
    for (int row = 0; row < 22; ++row)
        QCOMPARE(cell(leading + 1, row)->field()->value(), int(covered[mixIndexOfRow(row)]));
    block.loadMode = 0;
}

QTEST_MAIN(TestMixerPage)
#include "tst_mixerpage.moc"
