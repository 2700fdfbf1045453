// The home page built alone, as the one place where its source panels
// refresh each other: a source chosen on one panel greys what clashes with it
// on the others, a reported source restyles them without a hold, channels
// moved on one zone strip show on the other (a bridged pair moves as one),
// the zone strips follow the cascade, and the panels' holds and zone changes
// are passed on.

#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "home/homeform.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "sourcecontrols.h"
#include "sources/audiomix.h"
#include "sources/audiosetdlg.h"
#include "sources/inputsourceaudio.h"
#include "sources/zone2inputsource.h"
#include "stylechanges.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/custombutton.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"
#include "zonepair.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

class TestHomePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sourceClicksAskForHold_data();
    void sourceClicksAskForHold();
    void mainClickRestylesMix();
    void statusSelectsWithoutHold();
    void reportedMainSourceRestylesMix();
    void refreshRestylesOnlyWhatChanged();
    void stripsMirrorZoneBits();
    void cascadedChannelOnSecondUnit();
    void cascadeView();
    void zoneTwoClickRestylesZoneOne();
    void reportedMixSourceShownOnZoneOne();
    void bridgedPairShareZone_data();
    void bridgedPairShareZone();

private:
    // The two-zone layout, shown from the data model.
    void useZones();

    std::unique_ptr<HomeForm> home;
    AudioSetDlg *mainPanel = nullptr;
    AudioMix *mixPanel = nullptr;
    InputSourceAudio *zone1 = nullptr;
    Zone2InputSource *zone2 = nullptr;
    std::unique_ptr<QSignalSpy> holds;
    std::unique_ptr<QSignalSpy> zoneChannels;
};

void TestHomePanels::initTestCase()
{
    prepareShellTest();
}

void TestHomePanels::init()
{
    resetTestState();
    home = std::make_unique<HomeForm>();
    mainPanel = home->findChild<AudioSetDlg *>("widget_inputsource");
    mixPanel = home->findChild<AudioMix *>("widget_audiomix");
    zone1 = home->findChild<InputSourceAudio *>("zone_inputsource");
    zone2 = home->findChild<Zone2InputSource *>("zone_inputsource2");
    QVERIFY(mainPanel && mixPanel && zone1 && zone2);
    home->UpdateData();
    holds = std::make_unique<QSignalSpy>(home.get(), &HomeForm::editHoldRequested);
    zoneChannels = std::make_unique<QSignalSpy>(home.get(), &HomeForm::zoneChannelsChanged);
}

void TestHomePanels::cleanup()
{
    holds.reset();
    zoneChannels.reset();
    home.reset();
    cascadePresent = 0;
    deviceView = firstUnitView;
}

void TestHomePanels::useZones()
{
    systemBlock.multiZoneOn = 1;
    home->UpdateData();
}

void TestHomePanels::sourceClicksAskForHold_data()
{
    QTest::addColumn<bool>("zones");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::newRow("main source") << false << "widget_inputsource"
                                 << "QB_Coa";
    QTest::newRow("mix source") << false << "widget_audiomix"
                                << "QB_SPDIF";
    QTest::newRow("zone-1 main source") << true << "zone_inputsource"
                                        << "QB_Coa";
    QTest::newRow("zone-1 mix source") << true << "zone_inputsource"
                                       << "QB_SPDIF_2";
    QTest::newRow("zone-2 source") << true << "zone_inputsource2"
                                   << "QB_Coa";
}

void TestHomePanels::sourceClicksAskForHold()
{
    QFETCH(bool, zones);
    QFETCH(QString, panel);
    QFETCH(QString, button);
    if (zones)
        useZones();
    clickSource(home->findChild<QWidget *>(panel), qPrintable(button));
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
    QCOMPARE(zoneChannels->count(), 0);
}

void TestHomePanels::mainClickRestylesMix()
{
    QWidget *mix = mixPanel;
    systemBlock.mixSource = SourceOptical;
    mixPanel->UpdateData();
    QVERIFY(!greyedSource(mix, "QB_SPDIF"));
    clickSource(mainPanel, "QB_Coa");
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
    QVERIFY(greyedSource(mix, "QB_SPDIF"));
    clickSource(mainPanel, "QB_Hilevel");
    QVERIFY(!greyedSource(mix, "QB_SPDIF"));
    QCOMPARE(sourceButton(mix, "QB_SPDIF")->styleSheet(),
        QStringLiteral("#QB_SPDIF:checked{background-color:#1a2d3f;border:2px solid #2c9afe;}"));

    // Mix AUX under Hi-level is fine; the main source moving to AUX greys it.
    clickSource(mix, "QB_AUX");
    QVERIFY(!greyedSource(mix, "QB_AUX"));
    clickSource(mainPanel, "QB_AUX");
    QVERIFY(greyedSource(mix, "QB_AUX"));
    // The main row itself never greys.
    QVERIFY(sourceButton(mainPanel, "QB_AUX")->styleSheet().isEmpty());
}

void TestHomePanels::statusSelectsWithoutHold()
{
    // The main window has stored the reported sources before it relays them.
    systemBlock.mainSource = SourceBluetooth;
    home->UpdateMainSourceLamp();
    systemBlock.mixSource = SourceUsbAudio;
    home->UpdateMixSourceLamp();
    QVERIFY(sourceButton(mainPanel, "QB_BLE")->isChecked());
    QVERIFY(!sourceLabel(mainPanel, "AudioMix_ble_text")->isEnabled());
    QVERIFY(sourceButton(mixPanel, "QB_USBDAC")->isChecked());
    QVERIFY(greyedSource(mixPanel, "QB_USBDAC"));
    QCOMPARE(holds->count(), 0);
    QCOMPARE(int(systemBlock.mainSource), int(SourceBluetooth));
}

void TestHomePanels::reportedMainSourceRestylesMix()
{
    // The rows greyed against the main source: the mix panel's and, hidden in
    // this layout, the zone-2 panel's.
    systemBlock.mixSource = SourceOptical;
    systemBlock.zone2Source = SourceOptical;
    home->UpdateData();
    QVERIFY(!greyedSource(mixPanel, "QB_SPDIF"));
    QVERIFY(!greyedSource(zone2, "QB_SPDIF"));
    // The device reports coaxial as main source: both optical buttons clash.
    systemBlock.mainSource = SourceCoaxial;
    home->UpdateMainSourceLamp();
    QVERIFY(greyedSource(mixPanel, "QB_SPDIF"));
    QVERIFY(greyedSource(zone2, "QB_SPDIF"));
    systemBlock.mainSource = SourceOptical;
    home->UpdateMainSourceLamp();
    QVERIFY(greyedSource(mixPanel, "QB_SPDIF"));
    QVERIFY(!greyedSource(zone2, "QB_SPDIF"));
    systemBlock.mainSource = SourceHiLevel;
    home->UpdateMainSourceLamp();
    QVERIFY(!greyedSource(mixPanel, "QB_SPDIF"));
    QCOMPARE(int(systemBlock.mixSource), int(SourceOptical));
    QCOMPARE(holds->count(), 0);
}

// A refresh of unchanged sources restyles nothing (each new sheet polishes the
// widget again); a clash that comes restyles the button and label it greys.
void TestHomePanels::refreshRestylesOnlyWhatChanged()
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
    QVERIFY(greyedSource(mixPanel, "QB_SPDIF"));
    QCOMPARE(restyles.count(sourceButton(mixPanel, "QB_SPDIF")), 1);
    QCOMPARE(restyles.count(sourceLabel(mixPanel, "AudioMix_spdif_text")), 1);
    QCOMPARE(restyles.count(sourceButton(mixPanel, "QB_Coa")), 0);
}

void TestHomePanels::stripsMirrorZoneBits()
{
    useZones();
    systemBlock.roles[2] = 0x01;
    home->UpdateData();
    QVERIFY(zoneChannel(zone1, 2)->IsSelected());
    QVERIFY(!zoneChannel(zone2, 2)->IsSelected());

    QTest::mouseClick(zoneChannel(zone1, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), 0x41);
    QVERIFY(!zoneChannel(zone1, 2)->IsSelected());
    QVERIFY(zoneChannel(zone2, 2)->IsSelected());
    // The EQ page follows what the page passes on.
    QCOMPARE(zoneChannels->count(), 1);
    QTest::mouseClick(zoneChannel(zone1, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), 0x01);
    QVERIFY(!zoneChannel(zone2, 2)->IsSelected());

    // From the zone-2 strip: selected there is zone 2; bit 7 is cleared, or
    // the byte would still read as zone 1.
    systemBlock.roles[5] = 0x85;
    home->UpdateData();
    QTest::mouseClick(zoneChannel(zone2, 5), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[5]), 0x45);
    QVERIFY(!zoneChannel(zone1, 5)->IsSelected());
    QTest::mouseClick(zoneChannel(zone2, 5), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[5]), 0x05);
    QVERIFY(zoneChannel(zone1, 5)->IsSelected());
    QCOMPARE(zoneChannels->count(), 4);
    // No click asks for the edit hold: status replies do not carry the zones.
    QCOMPARE(holds->count(), 0);
}

void TestHomePanels::cascadedChannelOnSecondUnit()
{
    useZones();
    cascadePresent = 1;
    home->UpdateZoneMode();
    cascadeSystemBlock.roles[0] = 0x03;
    const SystemBlock first = systemBlock;
    QTest::mouseClick(zoneChannel(zone2, 12), Qt::LeftButton);
    QCOMPARE(int(cascadeSystemBlock.roles[0]), 0x43);
    QCOMPARE(memcmp(&first, &systemBlock, sizeof first), 0);
    QVERIFY(!zoneChannel(zone1, 12)->IsSelected());
    QTest::mouseClick(zoneChannel(zone1, 23), Qt::LeftButton);
    QCOMPARE(int(cascadeSystemBlock.roles[11]) & 0x40, 0x40);
}

void TestHomePanels::cascadeView()
{
    useZones();
    // The unit view as the main window first shows it.
    home->UpdateZoneMode();
    for (QWidget *panel : { static_cast<QWidget *>(zone1), static_cast<QWidget *>(zone2) }) {
        for (int ch = 0; ch < 24; ++ch)
            QCOMPARE(zoneChannel(panel, ch)->isVisibleTo(panel), ch < 12);
        QVERIFY(!panel->findChild<CustomButton *>("QBtn_LeftArr")->isVisibleTo(panel));
        QVERIFY(!panel->findChild<CustomButton *>("QBtn_RightArr")->isVisibleTo(panel));
    }
    cascadePresent = 1;
    deviceView = cascadedUnitView;
    home->show();
    home->UpdateZoneMode();
    for (QWidget *panel : { static_cast<QWidget *>(zone1), static_cast<QWidget *>(zone2) }) {
        for (int ch = 0; ch < 24; ++ch)
            QVERIFY(zoneChannel(panel, ch)->isVisibleTo(panel));
        QVERIFY(panel->findChild<CustomButton *>("QBtn_LeftArr")->isVisibleTo(panel));
        QVERIFY(panel->findChild<CustomButton *>("QBtn_RightArr")->isVisibleTo(panel));
    }
    QScrollBar *bar = zone1->findChild<QScrollArea *>("scrollAreaZone")->horizontalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 20, slowMachineLimitMs);
    home->UpdateZoneMode();
    QCOMPARE(bar->value(), bar->maximum());
    // One arrow step is 20 pixels at scale 1.0.
    emit zone1->findChild<CustomButton *>("QBtn_LeftArr")->mouseClicked();
    QCOMPARE(bar->value(), bar->maximum() - 20);
    deviceView = firstUnitView;
    home->UpdateZoneMode();
    QCOMPARE(bar->value(), bar->minimum());
    emit zone1->findChild<CustomButton *>("QBtn_LeftArr")->mouseClicked();
    QCOMPARE(bar->value(), bar->minimum());
}

void TestHomePanels::zoneTwoClickRestylesZoneOne()
{
    useZones();
    systemBlock.mixSource = 0;
    home->UpdateData();
    QVERIFY(!fadedSource(zone1, "QB_SPDIF_2"));
    clickSource(zone2, "QB_Coa");
    QCOMPARE(int(systemBlock.zone2Source), 4);
    QCOMPARE(heldMs(*holds), QList<int>({ 800 }));
    QVERIFY(fadedSource(zone1, "QB_SPDIF_2"));
    // Zone 2 against the main source: optical under coaxial greys, the same does not.
    clickSource(zone1, "QB_Coa");
    clickSource(zone2, "QB_SPDIF");
    QVERIFY(fadedSource(zone2, "QB_SPDIF"));
    clickSource(zone1, "QB_SPDIF");
    QVERIFY(!fadedSource(zone2, "QB_SPDIF"));
    QCOMPARE(int(systemBlock.mainSource), 0);
}

void TestHomePanels::reportedMixSourceShownOnZoneOne()
{
    useZones();
    // The main window stores a reported mix source before it relays it.
    systemBlock.mixSource = 2;
    home->UpdateMixSourceLamp();
    QVERIFY(sourceButton(zone1, "QB_BLE_2")->isChecked());
    QVERIFY(!sourceButton(zone1, "QB_MixerOFF")->isChecked());
    QCOMPARE(holds->count(), 0);
}

void TestHomePanels::bridgedPairShareZone_data()
{
    addBridgedPairRows();
}

void TestHomePanels::bridgedPairShareZone()
{
    QFETCH(bool, zoneTwoStrip);
    QFETCH(int, clicked);
    QFETCH(int, partner);
    QFETCH(int, loadMode);
    QFETCH(bool, together);
    useZones();
    SystemBlock &unit = showZonePair(*home, clicked, partner, loadMode);

    QWidget *strip = zoneTwoStrip ? static_cast<QWidget *>(zone2) : static_cast<QWidget *>(zone1);
    QTest::mouseClick(zoneChannel(strip, clicked), Qt::LeftButton);
    QCOMPARE(int(unit.roles[clicked % 12]), 0x45);
    // A bridged pair is one output: both halves play in the same zone, and
    // both strips show it.
    QCOMPARE(int(unit.roles[partner % 12]), together ? 0x46 : 0x06);
    QCOMPARE(isZone2Channel(partner), together);
    QCOMPARE(zoneChannel(zone1, partner)->IsSelected(), !together);
    QCOMPARE(zoneChannel(zone2, partner)->IsSelected(), together);
    QCOMPARE(zoneChannels->count(), 1);

    QTest::mouseClick(zoneChannel(strip, clicked), Qt::LeftButton);
    QCOMPARE(int(unit.roles[clicked % 12]), 0x05);
    QCOMPARE(int(unit.roles[partner % 12]), 0x06);
    QVERIFY(zoneChannel(zone1, partner)->IsSelected());
    QVERIFY(!zoneChannel(zone2, partner)->IsSelected());
}

TONALYX_TEST_MAIN(TestHomePanels)
#include "tst_homepanels.moc"
