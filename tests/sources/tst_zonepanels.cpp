// The two zone panels of the home page, each built alone: a channel strip
// writes the zone bit of the role bytes of both units and reports the move,
// a source click reports the choice and asks for an edit hold, the volumes
// echo without a second store, and the zone-1 mix row greys by its column of
// the exclusion table.

#include "device/globaldata.h"
#include "shelltest.h"
#include "sourcecontrols.h"
#include "sources/inputsourceaudio.h"
#include "sources/zone2inputsource.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Clicks and edits go to the zone-1 and zone-2 panels while multi-zone is on, and each test then
// checks systemBlock and the signals the panels sent. Both panels write the same block, but
// nothing here connects them, so a report from one is only counted and does not refresh the other.
// Channel moves and the choice of a main or zone-2 source are reported, only source clicks ask for
// a hold, and volume edits do not. Greying is tested the other way round, by writing the sources
// first and then calling UpdateData().
class TestZonePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stripClicksReportZoneMoves_data();
    void stripClicksReportZoneMoves();
    void sourceClicksReportChoice();
    void zoneVolumes();
    void zoneOneMixGreying_data();
    void zoneOneMixGreying();

private:
    std::unique_ptr<InputSourceAudio> zone1;
    std::unique_ptr<Zone2InputSource> zone2;
};

void TestZonePanels::initTestCase()
{
    prepareShellTest();
}

void TestZonePanels::init()
{
    resetTestState();
    // Multi-zone is switched on after the reset and before the panels exist, so both are built and
    // filled in that state.
    systemBlock.multiZoneOn = 1;
    zone1 = std::make_unique<InputSourceAudio>();
    zone2 = std::make_unique<Zone2InputSource>();
    zone1->UpdateData();
    zone2->UpdateData();
}

void TestZonePanels::cleanup()
{
    zone1.reset();
    zone2.reset();
}

void TestZonePanels::stripClicksReportZoneMoves_data()
{
    QTest::addColumn<bool>("zoneTwoStrip");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("moved");
    // Both rows start with bit 6 clear, which is zone 1, and end in zone 2: a click on the zone-1
    // strip gives the channel away, while one on the zone-2 strip takes it over. In the second row
    // 0x85 keeps role 5, loses bit 7 and gains bit 6, giving 0x45.
    QTest::newRow("zone-1 strip") << false << 0x01 << 0x41;
    QTest::newRow("zone-2 strip") << true << 0x85 << 0x45;
}

// The other strip and the EQ page follow the report, not the panel.
void TestZonePanels::stripClicksReportZoneMoves()
{
    QFETCH(bool, zoneTwoStrip);
    QFETCH(int, role);
    QFETCH(int, moved);
    systemBlock.roles[2] = quint8(role);
    QWidget *panel = zoneTwoStrip ? static_cast<QWidget *>(zone2.get()) : zone1.get();
    // The spies use signal names as text because panel is a plain QWidget pointer that may hold
    // either class. The names are looked up at run time, so they have to match the declared
    // signatures.
    QSignalSpy reported(panel, SIGNAL(zoneChannelsChanged()));
    QSignalSpy holds(panel, SIGNAL(editHoldRequested(int)));
    const SystemBlock before = systemBlock;
    QTest::mouseClick(zoneChannel(panel, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), moved);
    QCOMPARE(reported.count(), 1);
    // Status replies do not carry the zones: no hold.
    QCOMPARE(holds.count(), 0);
    // The one byte expected to change is put back before the blocks are compared, so a write to
    // any other field fails the test.
    SystemBlock after = systemBlock;
    after.roles[2] = before.roles[2];
    QCOMPARE(memcmp(&after, &before, sizeof after), 0);
}

void TestZonePanels::sourceClicksReportChoice()
{
    QSignalSpy mainChosen(zone1.get(), &InputSourceAudio::mainSourceChanged);
    QSignalSpy zone1Holds(zone1.get(), &InputSourceAudio::editHoldRequested);
    QSignalSpy zone2Chosen(zone2.get(), &Zone2InputSource::zone2SourceChanged);
    QSignalSpy zone2Holds(zone2.get(), &Zone2InputSource::editHoldRequested);
    clickSource(zone1.get(), "QB_Coa");
    QCOMPARE(int(systemBlock.mainSource), int(SourceCoaxial));
    QCOMPARE(mainChosen.count(), 1);
    QCOMPARE(heldMs(zone1Holds), QList<int>({ 800 }));
    // A mix source greys against the main one on the same panel; no report.
    clickSource(zone1.get(), "QB_BLE_2");
    QCOMPARE(int(systemBlock.mixSource), int(SourceBluetooth));
    QCOMPARE(mainChosen.count(), 1);
    QCOMPARE(heldMs(zone1Holds), QList<int>({ 800, 800 }));

    // Both panels have a child of this name; the search starts from the panel given, so this click
    // reaches the zone-2 button.
    clickSource(zone2.get(), "QB_Coa");
    QCOMPARE(int(systemBlock.zone2Source), int(SourceCoaxial));
    QCOMPARE(zone2Chosen.count(), 1);
    QCOMPARE(heldMs(zone2Holds), QList<int>({ 800 }));
    // Still 1 from the first click: choosing a zone-2 source must not be reported as a change of
    // the main source.
    QCOMPARE(mainChosen.count(), 1);
}

void TestZonePanels::zoneVolumes()
{
    QSignalSpy zone1Holds(zone1.get(), &InputSourceAudio::editHoldRequested);
    QSignalSpy zone2Holds(zone2.get(), &Zone2InputSource::editHoldRequested);
    auto *slider1 = zone1->findChild<PixmapSlider *>("QSlider_zonegain1");
    auto *spin1 = zone1->findChild<NumSpin *>("spinBox_zonegain1");
    // Zone 1 is edited by its slider and zone 2 by its number field, so the echo is checked once
    // in each direction.
    slider1->SetValue(20, true);
    QCOMPARE(int(systemBlock.zone1Volume), 20);
    QCOMPARE(spin1->value(), 20);
    // The zone-2 panel reuses the names ending in 1, so only the panel searched decides which
    // volume is edited.
    auto *spin2 = zone2->findChild<NumSpin *>("spinBox_zonegain1");
    auto *slider2 = zone2->findChild<PixmapSlider *>("QSlider_zonegain1");
    spin2->setValue(12);
    QCOMPARE(int(systemBlock.zone2Volume), 12);
    QCOMPARE(slider2->value(), 12);
    // The zone-2 edit must leave the zone-1 volume at 20.
    QCOMPARE(int(systemBlock.zone1Volume), 20);
    QCOMPARE(zone1Holds.count(), 0);
    QCOMPARE(zone2Holds.count(), 0);
}

void TestZonePanels::zoneOneMixGreying_data()
{
    QTest::addColumn<int>("mainSource");
    QTest::addColumn<int>("zone2Source");
    QTest::addColumn<int>("mixSource");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("isGreyed");
    // The main source is optical, which does not clash with hi-level, so this grey comes from zone
    // 2 alone. The coaxial row is the reverse: zone 2 is neutral and the main source causes the
    // grey.
    QTest::newRow("hi-level in both zones") << 0 << 1 << 1 << "QB_Hilevel_2" << true;
    QTest::newRow("aux in both zones") << 0 << 3 << 3 << "QB_AUX_2" << false;
    QTest::newRow("coaxial under optical main") << 0 << 1 << 4 << "QB_Coa_2" << true;
    QTest::newRow("off") << 0 << 1 << 255 << "QB_MixerOFF" << false;
}

void TestZonePanels::zoneOneMixGreying()
{
    QFETCH(int, mainSource);
    QFETCH(int, zone2Source);
    QFETCH(int, mixSource);
    QFETCH(QString, button);
    QFETCH(bool, isGreyed);
    systemBlock.mainSource = quint8(mainSource);
    systemBlock.zone2Source = quint8(zone2Source);
    systemBlock.mixSource = quint8(mixSource);
    // The refresh has to follow all three writes, since the greying depends on the main, zone-2
    // and mix sources together.
    zone1->UpdateData();
    // Only the selected button can grey, so this first makes sure the expected button is selected;
    // otherwise a result of "not greyed" would prove nothing.
    QVERIFY(sourceButton(zone1.get(), qPrintable(button))->isChecked());
    QCOMPARE(fadedSource(zone1.get(), qPrintable(button)), isGreyed);
}

TONALYX_TEST_MAIN(TestZonePanels)
#include "tst_zonepanels.moc"
