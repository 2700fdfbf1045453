// The source panels of the home page inside the main window: clicks write
// the chosen source with an edit hold, refreshes select without writing, the
// rows grey a selected source that clashes, and the main-source attenuation
// is shown as 100 - level.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "home/homeform.h"
#include "sources/audiomix.h"
#include "sources/audiosetdlg.h"
#include "sources/zone2inputsource.h"
#include "stylechanges.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString greyedButton = QStringLiteral("{background-color:#171d24;border:2px solid #3b444f;}");
const QString normalButton = QStringLiteral("{background-color:#1a2d3f;border:2px solid #2c9afe;}");

} // namespace

class TestSourcePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mixDefaults();
    void mixClicksGreyAgainstMain();
    void mainClickRestylesMix();
    void secondClickKeepsSelection();
    void unknownCodeChecksNothing();
    void statusSelectsWithoutHold();
    void reportedMainSourceRestylesMix();
    void refreshRestylesOnlyWhatChanged();
    void attenuationShown_data();
    void attenuationShown();
    void attenuationEdits();

private:
    myPushButton *button(QWidget *panel, const char *name) const;
    QLabel *label(QWidget *panel, const char *name) const;
    bool greyed(QWidget *panel, const char *name) const;
    void click(QWidget *panel, const char *name);

    TQM620 *window = nullptr;
    HomeForm *home = nullptr;
    AudioSetDlg *mainPanel = nullptr;
    AudioMix *mixPanel = nullptr;
};

void TestSourcePanels::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestSourcePanels::init()
{
    resetTestState();
    window = new TQM620;
    home = window->findChild<HomeForm *>();
    mainPanel = window->findChild<AudioSetDlg *>("widget_inputsource");
    mixPanel = window->findChild<AudioMix *>("widget_audiomix");
    QVERIFY(home && mainPanel && mixPanel);
    home->UpdateData();
    realtimeUpdateLock = 0;
}

void TestSourcePanels::cleanup()
{
    delete window;
    window = nullptr;
}

myPushButton *TestSourcePanels::button(QWidget *panel, const char *name) const
{
    auto *b = panel->findChild<myPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QLabel *TestSourcePanels::label(QWidget *panel, const char *name) const
{
    auto *l = panel->findChild<QLabel *>(QLatin1String(name));
    if (!l)
        qFatal("no label %s", name);
    return l;
}

bool TestSourcePanels::greyed(QWidget *panel, const char *name) const
{
    myPushButton *b = button(panel, name);
    const bool sheetGreyed = b->styleSheet().endsWith(greyedButton);
    if (sheetGreyed != (b->mOpacity < 1.0f))
        qFatal("style sheet and opacity of %s disagree", name);
    return sheetGreyed;
}

void TestSourcePanels::click(QWidget *panel, const char *name)
{
    QTest::mouseClick(button(panel, name), Qt::LeftButton);
}

void TestSourcePanels::mixDefaults()
{
    QVERIFY(button(mixPanel, "QB_MixerOFF")->isChecked());
    QVERIFY(!label(mixPanel, "AudioMix_Off_text")->isEnabled());
    QVERIFY(!button(mixPanel, "QB_Hilevel")->isChecked());
    QVERIFY(label(mixPanel, "AudioMix_hilevel_text")->isEnabled());
    for (const char *name : { "QB_SPDIF", "QB_Coa", "QB_BLE", "QB_Hilevel", "QB_USBDAC", "QB_AUX" })
        QVERIFY2(!greyed(mixPanel, name), name);
    QVERIFY(button(mainPanel, "QB_Hilevel")->isChecked());
}

void TestSourcePanels::mixClicksGreyAgainstMain()
{
    systemBlock.mainSource = SourceCoaxial;
    click(mixPanel, "QB_SPDIF");
    QCOMPARE(int(systemBlock.mixSource), int(SourceOptical));
    QCOMPARE(int(realtimeUpdateLock), 1);
    QVERIFY(greyed(mixPanel, "QB_SPDIF"));
    QCOMPARE(button(mixPanel, "QB_SPDIF")->styleSheet(), "#QB_SPDIF:checked" + greyedButton);
    QCOMPARE(label(mixPanel, "AudioMix_spdif_text")->styleSheet(),
        QStringLiteral("#AudioMix_spdif_text:disabled{color:#8a8d91;background-color:#3b444f;"
                       "border-radius: 4px;}"));
    QVERIFY(!label(mixPanel, "AudioMix_spdif_text")->isEnabled());

    click(mixPanel, "QB_Coa");
    QVERIFY(greyed(mixPanel, "QB_Coa"));
    QVERIFY(!greyed(mixPanel, "QB_SPDIF"));
    QVERIFY(!button(mixPanel, "QB_SPDIF")->isChecked());
    QVERIFY(label(mixPanel, "AudioMix_spdif_text")->isEnabled());

    click(mixPanel, "QB_MixerOFF");
    QCOMPARE(int(systemBlock.mixSource), int(SourceOff));
    QVERIFY(!greyed(mixPanel, "QB_Coa"));
    QVERIFY(button(mixPanel, "QB_MixerOFF")->isChecked());
    // The main source is never touched by the mix row.
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
}

void TestSourcePanels::mainClickRestylesMix()
{
    systemBlock.mixSource = SourceOptical;
    mixPanel->UpdateData();
    QVERIFY(!greyed(mixPanel, "QB_SPDIF"));
    click(mainPanel, "QB_Coa");
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
    QCOMPARE(int(realtimeUpdateLock), 1);
    QVERIFY(greyed(mixPanel, "QB_SPDIF"));
    click(mainPanel, "QB_Hilevel");
    QVERIFY(!greyed(mixPanel, "QB_SPDIF"));
    QCOMPARE(button(mixPanel, "QB_SPDIF")->styleSheet(), "#QB_SPDIF:checked" + normalButton);

    // Mix AUX under Hi-level is fine; the main source moving to AUX greys it.
    click(mixPanel, "QB_AUX");
    QVERIFY(!greyed(mixPanel, "QB_AUX"));
    click(mainPanel, "QB_AUX");
    QVERIFY(greyed(mixPanel, "QB_AUX"));
    // The main row itself never greys.
    QVERIFY(button(mainPanel, "QB_AUX")->styleSheet().isEmpty());
}

void TestSourcePanels::secondClickKeepsSelection()
{
    click(mainPanel, "QB_BLE");
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, 2000);
    click(mainPanel, "QB_BLE");
    QVERIFY(button(mainPanel, "QB_BLE")->isChecked());
    QVERIFY(!label(mainPanel, "AudioMix_ble_text")->isEnabled());
    QCOMPARE(int(systemBlock.mainSource), int(SourceBluetooth));
    QCOMPARE(int(realtimeUpdateLock), 1);
}

void TestSourcePanels::unknownCodeChecksNothing()
{
    systemBlock.mainSource = 5;
    systemBlock.mixSource = 5;
    home->UpdateData();
    for (QWidget *panel : { static_cast<QWidget *>(mainPanel), static_cast<QWidget *>(mixPanel) }) {
        for (myPushButton *b : panel->findChildren<myPushButton *>())
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        for (QLabel *l : panel->findChildren<QLabel *>())
            QVERIFY2(l->isEnabled(), qPrintable(l->objectName()));
    }
    QCOMPARE(int(systemBlock.mainSource), 5);
}

void TestSourcePanels::statusSelectsWithoutHold()
{
    // The main window has stored the reported sources before it relays them.
    systemBlock.mainSource = SourceBluetooth;
    home->UpdateMainSourceLamp();
    systemBlock.mixSource = SourceUsbAudio;
    home->UpdateMixSourceLamp();
    QVERIFY(button(mainPanel, "QB_BLE")->isChecked());
    QVERIFY(!label(mainPanel, "AudioMix_ble_text")->isEnabled());
    QVERIFY(button(mixPanel, "QB_USBDAC")->isChecked());
    QVERIFY(greyed(mixPanel, "QB_USBDAC"));
    QCOMPARE(int(realtimeUpdateLock), 0);
    QCOMPARE(int(systemBlock.mainSource), int(SourceBluetooth));
}

void TestSourcePanels::reportedMainSourceRestylesMix()
{
    // The rows greyed against the main source: the mix panel's and, hidden in
    // this layout, the zone-2 panel's.
    auto *zone2 = window->findChild<Zone2InputSource *>("zone_inputsource2");
    QVERIFY(zone2);
    systemBlock.mixSource = SourceOptical;
    systemBlock.zone2Source = SourceOptical;
    home->UpdateData();
    QVERIFY(!greyed(mixPanel, "QB_SPDIF"));
    QVERIFY(!greyed(zone2, "QB_SPDIF"));
    // The device reports coaxial as main source: both optical buttons clash.
    systemBlock.mainSource = SourceCoaxial;
    home->UpdateMainSourceLamp();
    QVERIFY(greyed(mixPanel, "QB_SPDIF"));
    QVERIFY(greyed(zone2, "QB_SPDIF"));
    systemBlock.mainSource = SourceOptical;
    home->UpdateMainSourceLamp();
    QVERIFY(greyed(mixPanel, "QB_SPDIF"));
    QVERIFY(!greyed(zone2, "QB_SPDIF"));
    systemBlock.mainSource = SourceHiLevel;
    home->UpdateMainSourceLamp();
    QVERIFY(!greyed(mixPanel, "QB_SPDIF"));
    QCOMPARE(int(systemBlock.mixSource), int(SourceOptical));
    QCOMPARE(int(realtimeUpdateLock), 0);
}

// A refresh of unchanged sources restyles nothing (each new sheet polishes the
// widget again); a clash that comes restyles the button and label it greys.
void TestSourcePanels::refreshRestylesOnlyWhatChanged()
{
    systemBlock.mainSource = SourceHiLevel;
    systemBlock.mixSource = SourceOptical;
    home->UpdateData();
    QList<QWidget *> rows;
    for (QWidget *panel : { static_cast<QWidget *>(mainPanel), static_cast<QWidget *>(mixPanel) }) {
        for (myPushButton *b : panel->findChildren<myPushButton *>())
            rows << b;
        for (QLabel *l : panel->findChildren<QLabel *>())
            rows << l;
    }
    const StyleChangeCounter restyles(rows);
    home->UpdateData();
    QCOMPARE(restyles.total(), 0);
    systemBlock.mainSource = SourceOptical;
    home->UpdateMainSourceLamp();
    QVERIFY(greyed(mixPanel, "QB_SPDIF"));
    QCOMPARE(restyles.count(button(mixPanel, "QB_SPDIF")), 1);
    QCOMPARE(restyles.count(label(mixPanel, "AudioMix_spdif_text")), 1);
    QCOMPARE(restyles.count(button(mixPanel, "QB_Coa")), 0);
}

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

void TestSourcePanels::attenuationEdits()
{
    auto *slider = mainPanel->findChild<PixmapSlider *>("QSlider_attenuation");
    auto *field = mainPanel->findChild<NumSpin *>("QSp_attenuation");
    QSignalSpy fieldEdits(field, &NumSpin::spinValue_Changed);
    slider->SetValue(30, true);
    QCOMPARE(int(systemBlock.mainSourceLevel), 70);
    QCOMPARE(field->text(), QStringLiteral("30%"));
    QCOMPARE(fieldEdits.count(), 0);
    // The attenuation carries no edit hold.
    QCOMPARE(int(realtimeUpdateLock), 0);

    QSignalSpy moved(slider, &PixmapSlider::valueChanged);
    field->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(field, "45");
    field->CommitText();
    QCOMPARE(int(systemBlock.mainSourceLevel), 55);
    QCOMPARE(slider->value(), 45);
    QCOMPARE(moved.count(), 0);
}

QTEST_MAIN(TestSourcePanels)
#include "tst_sourcepanels.moc"
