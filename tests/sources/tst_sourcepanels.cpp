// The source panels of the home page's single-zone layout, each built alone:
// clicks write the chosen source and ask for an edit hold, the mix row greys
// a selected source that clashes with the main source, a click on the main
// row reports the choice, and the main-source attenuation is shown as
// 100 - level.

#include "device/globaldata.h"
#include "shelltest.h"
#include "sourcecontrols.h"
#include "sources/audiomix.h"
#include "sources/audiosetdlg.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

// Each test edits one of the two panels through its named child widgets, then checks the stored
// field in the global systemBlock, the look of the buttons and labels, and the signals caught by
// spies. Data runs both ways: a click or slider edit has to land in systemBlock, while a value the
// test writes there itself reaches the widgets through UpdateData(). Both panels share
// systemBlock, but nothing here connects their signals, so a report from one is only counted. The
// state is reset and both panels are rebuilt for each test, so no edit carries over.
class TestSourcePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mixDefaults();
    void mixClicksGreyAgainstMain();
    void mainClickReportsChoice();
    void secondClickKeepsSelection();
    void unknownCodeChecksNothing();
    void attenuationShown_data();
    void attenuationShown();
    void attenuationEdits();

private:
    std::unique_ptr<AudioSetDlg> mainPanel;
    std::unique_ptr<AudioMix> mixPanel;
};

void TestSourcePanels::initTestCase()
{
    prepareShellTest();
}

// The reset comes first because both UpdateData() calls fill the widgets from systemBlock; the
// other way round, the panels would show what the previous test left behind.
void TestSourcePanels::init()
{
    resetTestState();
    mainPanel = std::make_unique<AudioSetDlg>();
    mixPanel = std::make_unique<AudioMix>();
    mainPanel->UpdateData();
    mixPanel->UpdateData();
}

// Qt Test calls this even after a failed check has made the test function return early, so the
// panels never live on into the next reset.
void TestSourcePanels::cleanup()
{
    mainPanel.reset();
    mixPanel.reset();
}

void TestSourcePanels::mixDefaults()
{
    QWidget *mix = mixPanel.get();
    QVERIFY(sourceButton(mix, "QB_MixerOFF")->isChecked());
    // A selected source is a checked button together with a disabled label: the highlighted text
    // look is a style rule for the :disabled state. An enabled label therefore means "not
    // selected".
    QVERIFY(!sourceLabel(mix, "AudioMix_Off_text")->isEnabled());
    QVERIFY(!sourceButton(mix, "QB_Hilevel")->isChecked());
    QVERIFY(sourceLabel(mix, "AudioMix_hilevel_text")->isEnabled());
    for (const char *name : { "QB_SPDIF", "QB_Coa", "QB_BLE", "QB_Hilevel", "QB_USBDAC", "QB_AUX" })
        QVERIFY2(!greyedSource(mix, name), name);
    QVERIFY(sourceButton(mainPanel.get(), "QB_Hilevel")->isChecked());
}

// The main source stays coaxial while the mix selection moves from optical to coaxial to off.
// Optical greys because it clashes with coaxial, coaxial greys because it equals the main source,
// and off greys nothing.
void TestSourcePanels::mixClicksGreyAgainstMain()
{
    QWidget *mix = mixPanel.get();
    QSignalSpy holds(mixPanel.get(), &AudioMix::editHoldRequested);
    // No UpdateData() call follows this direct write, so the click below has to work out the
    // greying from the current value in systemBlock, not from what the panel showed earlier.
    systemBlock.mainSource = SourceCoaxial;
    clickSource(mix, "QB_SPDIF");
    QCOMPARE(int(systemBlock.mixSource), int(SourceOptical));
    // The list holds one duration for each request, so this checks both how many holds were asked
    // for and how long each one lasts.
    QCOMPARE(heldMs(holds), QList<int>({ 800 }));
    QVERIFY(greyedSource(mix, "QB_SPDIF"));
    QCOMPARE(sourceButton(mix, "QB_SPDIF")->styleSheet(), "#QB_SPDIF:checked" + greyedSourceLook());
    QCOMPARE(sourceLabel(mix, "AudioMix_spdif_text")->styleSheet(),
        QStringLiteral("#AudioMix_spdif_text:disabled{color:#8a8d91;background-color:#3b444f;"
                       "border-radius: 4px;}"));
    QVERIFY(!sourceLabel(mix, "AudioMix_spdif_text")->isEnabled());

    clickSource(mix, "QB_Coa");
    QVERIFY(greyedSource(mix, "QB_Coa"));
    // Optical still clashes with the coaxial main source, but it is no longer the selected mix
    // source, so its grey look has to go with the selection.
    QVERIFY(!greyedSource(mix, "QB_SPDIF"));
    QVERIFY(!sourceButton(mix, "QB_SPDIF")->isChecked());
    QVERIFY(sourceLabel(mix, "AudioMix_spdif_text")->isEnabled());

    clickSource(mix, "QB_MixerOFF");
    QCOMPARE(int(systemBlock.mixSource), int(SourceOff));
    QVERIFY(!greyedSource(mix, "QB_Coa"));
    QVERIFY(sourceButton(mix, "QB_MixerOFF")->isChecked());
    // The main source is never touched by the mix row.
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
    // The spy has been counting since the start of the test: three clicks give three requests, and
    // switching the mix off counts like choosing a source.
    QCOMPARE(heldMs(holds), QList<int>({ 800, 800, 800 }));
}

void TestSourcePanels::mainClickReportsChoice()
{
    // The home page restyles the other panels on the report; the main panel
    // itself writes only the main source.
    QSignalSpy holds(mainPanel.get(), &AudioSetDlg::editHoldRequested);
    QSignalSpy chosen(mainPanel.get(), &AudioSetDlg::mainSourceChanged);
    // The copy serves to prove that nothing else was written. The click changes mainSource from 1
    // to 4; the test puts the 1 back into a second copy, and the two blocks must then match byte
    // for byte.
    const SystemBlock before = systemBlock;
    clickSource(mainPanel.get(), "QB_Coa");
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(heldMs(holds), QList<int>({ 800 }));
    SystemBlock after = systemBlock;
    after.mainSource = before.mainSource;
    QCOMPARE(std::memcmp(&after, &before, sizeof after), 0);
    QVERIFY(sourceButton(mainPanel.get(), "QB_Coa")->isChecked());
    QVERIFY(!sourceButton(mainPanel.get(), "QB_Hilevel")->isChecked());
}

// A click on the source that is already chosen must not uncheck it, or the row would be left with
// no selection while systemBlock still names one.
void TestSourcePanels::secondClickKeepsSelection()
{
    QWidget *main = mainPanel.get();
    QSignalSpy holds(mainPanel.get(), &AudioSetDlg::editHoldRequested);
    QSignalSpy chosen(mainPanel.get(), &AudioSetDlg::mainSourceChanged);
    clickSource(main, "QB_BLE");
    clickSource(main, "QB_BLE");
    QVERIFY(sourceButton(main, "QB_BLE")->isChecked());
    QVERIFY(!sourceLabel(main, "AudioMix_ble_text")->isEnabled());
    QCOMPARE(int(systemBlock.mainSource), int(SourceBluetooth));
    // The second click asks for a hold of its own.
    QCOMPARE(heldMs(holds), QList<int>({ 800, 800 }));
    // The report is sent again although the choice did not change, so whoever receives it has to
    // cope with repeats.
    QCOMPARE(chosen.count(), 2);
}

// The value 5 belongs to none of the buttons. The panels must then show no selection at all, not
// even the mix row's off button, instead of falling back to some default.
void TestSourcePanels::unknownCodeChecksNothing()
{
    systemBlock.mainSource = 5;
    systemBlock.mixSource = 5;
    mainPanel->UpdateData();
    mixPanel->UpdateData();
    for (QWidget *panel :
        { static_cast<QWidget *>(mainPanel.get()), static_cast<QWidget *>(mixPanel.get()) }) {
        for (myPushButton *b : panel->findChildren<myPushButton *>())
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        for (QLabel *l : panel->findChildren<QLabel *>())
            QVERIFY2(l->isEnabled(), qPrintable(l->objectName()));
    }
    // Showing an unknown code must not correct it: the value in systemBlock stays as it was
    // received.
    QCOMPARE(int(systemBlock.mainSource), 5);
}

// The two end rows fix the direction of the scale, since a middle value near 50 would look much
// the same either way round. The slider gets the bare number and the field the same number with a
// percent sign.
void TestSourcePanels::attenuationShown_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("no attenuation") << 100 << 0 << "0%";
    QTest::newRow("full attenuation") << 0 << 100 << "100%";
    QTest::newRow("level 70") << 70 << 30 << "30%";
}

void TestSourcePanels::attenuationShown()
{
    QFETCH(int, level);
    QFETCH(int, position);
    QFETCH(QString, text);
    systemBlock.mainSourceLevel = quint8(level);
    mainPanel->UpdateData();
    QCOMPARE(mainPanel->findChild<PixmapSlider *>("QSlider_attenuation")->value(), position);
    QCOMPARE(mainPanel->findChild<NumSpin *>("QSp_attenuation")->text(), text);
}

// The slider and the field edit the same level, so each edit must store once and move the other
// control without that control emitting its own change signal. The test goes through both
// directions in turn.
void TestSourcePanels::attenuationEdits()
{
    auto *slider = mainPanel->findChild<PixmapSlider *>("QSlider_attenuation");
    auto *field = mainPanel->findChild<NumSpin *>("QSp_attenuation");
    QSignalSpy holds(mainPanel.get(), &AudioSetDlg::editHoldRequested);
    QSignalSpy chosen(mainPanel.get(), &AudioSetDlg::mainSourceChanged);
    QSignalSpy fieldEdits(field, &NumSpin::spinValue_Changed);
    slider->SetValue(30, true);
    QCOMPARE(int(systemBlock.mainSourceLevel), 70);
    QCOMPARE(field->text(), QStringLiteral("30%"));
    // The field already shows 30% but has emitted nothing; a signal from it here would act as a
    // second edit of the level just stored.
    QCOMPARE(fieldEdits.count(), 0);
    // The attenuation carries no edit hold and chooses no source.
    QCOMPARE(holds.count(), 0);
    QCOMPARE(chosen.count(), 0);

    // This spy is created after the slider's own edit, so it counts only what the typed value
    // causes.
    QSignalSpy moved(slider, &PixmapSlider::valueChanged);
    // With the old text selected, the typed digits replace the shown 30% instead of being added to
    // it.
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "45");
    field->CommitText();
    // The typed 45 is stored as 100 - 45 = 55, and the slider then moves to 45 silently.
    QCOMPARE(int(systemBlock.mainSourceLevel), 55);
    QCOMPARE(slider->value(), 45);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(holds.count(), 0);
}

TONALYX_TEST_MAIN(TestSourcePanels)
#include "tst_sourcepanels.moc"
