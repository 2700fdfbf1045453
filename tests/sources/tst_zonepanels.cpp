// The two zone panels of the home page inside the main window: the channel
// strips write the zone bit of the role bytes of both units and mirror each
// other, the strips follow the cascade, the volumes echo without a second
// store, and the two-zone rows grey by their columns of the exclusion table.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "home/homeform.h"
#include "sources/inputsourceaudio.h"
#include "sources/zone2inputsource.h"
#include "teststate.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "widgets/custombutton.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

class TestZonePanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stripsMirrorZoneBits();
    void cascadedChannelOnSecondUnit();
    void cascadeView();
    void zoneVolumes();
    void zoneOneMixGreying_data();
    void zoneOneMixGreying();
    void zoneTwoClickRestylesZoneOne();
    void reportedMixSourceShownOnZoneOne();
    void bridgedPairShareZone_data();
    void bridgedPairShareZone();

private:
    LineButton *channel(QWidget *panel, int ch) const;
    bool greyed(QWidget *panel, const char *name) const;

    TQM620 *window = nullptr;
    HomeForm *home = nullptr;
    InputSourceAudio *zone1 = nullptr;
    Zone2InputSource *zone2 = nullptr;
};

void TestZonePanels::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void TestZonePanels::init()
{
    resetTestState();
    systemBlock.multiZoneOn = 1;
    window = new TQM620;
    home = window->findChild<HomeForm *>();
    zone1 = window->findChild<InputSourceAudio *>("zone_inputsource");
    zone2 = window->findChild<Zone2InputSource *>("zone_inputsource2");
    QVERIFY(home && zone1 && zone2);
    home->UpdateData();
    realtimeUpdateLock = 0;
}

void TestZonePanels::cleanup()
{
    delete window;
    window = nullptr;
    cascadePresent = 0;
}

LineButton *TestZonePanels::channel(QWidget *panel, int ch) const
{
    for (LineButton *b : panel->findChildren<LineButton *>()) {
        if (b->mChannel == ch)
            return b;
    }
    qFatal("no channel button %d", ch);
    return nullptr;
}

bool TestZonePanels::greyed(QWidget *panel, const char *name) const
{
    auto *b = panel->findChild<myPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b->mOpacity < 1.0f;
}

void TestZonePanels::stripsMirrorZoneBits()
{
    systemBlock.roles[2] = 0x01;
    home->UpdateData();
    QVERIFY(channel(zone1, 2)->IsSelected());
    QVERIFY(!channel(zone2, 2)->IsSelected());

    QTest::mouseClick(channel(zone1, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), 0x41);
    QVERIFY(!channel(zone1, 2)->IsSelected());
    QVERIFY(channel(zone2, 2)->IsSelected());
    QVERIFY(eqFormInstance->selectors[2]->IsZone2Checked()); // the EQ page follows
    QTest::mouseClick(channel(zone1, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), 0x01);
    QVERIFY(!channel(zone2, 2)->IsSelected());

    // From the zone-2 strip: selected there is zone 2; bit 7 is cleared, or
    // the byte would still read as zone 1.
    systemBlock.roles[5] = 0x85;
    home->UpdateData();
    QTest::mouseClick(channel(zone2, 5), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[5]), 0x45);
    QVERIFY(!channel(zone1, 5)->IsSelected());
    QTest::mouseClick(channel(zone2, 5), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[5]), 0x05);
    QVERIFY(channel(zone1, 5)->IsSelected());
    // No click sets the edit hold: status replies do not carry the zones.
    QCOMPARE(int(realtimeUpdateLock), 0);
}

void TestZonePanels::cascadedChannelOnSecondUnit()
{
    cascadePresent = 1;
    home->UpdateZoneMode();
    cascadeSystemBlock.roles[0] = 0x03;
    const SystemBlock first = systemBlock;
    QTest::mouseClick(channel(zone2, 12), Qt::LeftButton);
    QCOMPARE(int(cascadeSystemBlock.roles[0]), 0x43);
    QCOMPARE(memcmp(&first, &systemBlock, sizeof first), 0);
    QVERIFY(!channel(zone1, 12)->IsSelected());
    QTest::mouseClick(channel(zone1, 23), Qt::LeftButton);
    QCOMPARE(int(cascadeSystemBlock.roles[11]) & 0x40, 0x40);
}

void TestZonePanels::cascadeView()
{
    for (QWidget *panel : { static_cast<QWidget *>(zone1), static_cast<QWidget *>(zone2) }) {
        for (int ch = 0; ch < 24; ++ch)
            QCOMPARE(channel(panel, ch)->isVisibleTo(panel), ch < 12);
        QVERIFY(!panel->findChild<CustomButton *>("QBtn_LeftArr")->isVisibleTo(panel));
        QVERIFY(!panel->findChild<CustomButton *>("QBtn_RightArr")->isVisibleTo(panel));
    }
    cascadePresent = 1;
    deviceView = 0;
    window->show();
    home->UpdateZoneMode();
    for (QWidget *panel : { static_cast<QWidget *>(zone1), static_cast<QWidget *>(zone2) }) {
        for (int ch = 0; ch < 24; ++ch)
            QVERIFY(channel(panel, ch)->isVisibleTo(panel));
        QVERIFY(panel->findChild<CustomButton *>("QBtn_LeftArr")->isVisibleTo(panel));
        QVERIFY(panel->findChild<CustomButton *>("QBtn_RightArr")->isVisibleTo(panel));
    }
    QScrollBar *bar = zone1->findChild<QScrollArea *>("scrollAreaZone")->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 20);
    home->UpdateZoneMode();
    QCOMPARE(bar->value(), bar->maximum());
    // One arrow step is 20 pixels at scale 1.0.
    emit zone1->findChild<CustomButton *>("QBtn_LeftArr")->mouseClicked();
    QCOMPARE(bar->value(), bar->maximum() - 20);
    deviceView = 1;
    home->UpdateZoneMode();
    QCOMPARE(bar->value(), bar->minimum());
    emit zone1->findChild<CustomButton *>("QBtn_LeftArr")->mouseClicked();
    QCOMPARE(bar->value(), bar->minimum());
}

void TestZonePanels::zoneVolumes()
{
    auto *slider1 = zone1->findChild<PixmapSlider *>("QSlider_zonegain1");
    auto *spin1 = zone1->findChild<NumSpin *>("spinBox_zonegain1");
    slider1->SetValue(20, true);
    QCOMPARE(int(systemBlock.zone1Volume), 20);
    QCOMPARE(spin1->value(), 20);
    auto *spin2 = zone2->findChild<NumSpin *>("spinBox_zonegain1");
    auto *slider2 = zone2->findChild<PixmapSlider *>("QSlider_zonegain1");
    spin2->setValue(12);
    QCOMPARE(int(systemBlock.zone2Volume), 12);
    QCOMPARE(slider2->value(), 12);
    QCOMPARE(int(systemBlock.zone1Volume), 20);
    QCOMPARE(int(realtimeUpdateLock), 0);
}

void TestZonePanels::zoneOneMixGreying_data()
{
    QTest::addColumn<int>("mainSource");
    QTest::addColumn<int>("zone2Source");
    QTest::addColumn<int>("mixSource");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("isGreyed");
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
    home->UpdateData();
    QVERIFY(zone1->findChild<myPushButton *>(button)->isChecked());
    QCOMPARE(greyed(zone1, qPrintable(button)), isGreyed);
}

void TestZonePanels::zoneTwoClickRestylesZoneOne()
{
    systemBlock.mixSource = 0;
    home->UpdateData();
    QVERIFY(!greyed(zone1, "QB_SPDIF_2"));
    QTest::mouseClick(zone2->findChild<myPushButton *>("QB_Coa"), Qt::LeftButton);
    QCOMPARE(int(systemBlock.zone2Source), 4);
    QCOMPARE(int(realtimeUpdateLock), 1);
    QVERIFY(greyed(zone1, "QB_SPDIF_2"));
    // Zone 2 against the main source: optical under coaxial greys, the same does not.
    QTest::mouseClick(zone1->findChild<myPushButton *>("QB_Coa"), Qt::LeftButton);
    QTest::mouseClick(zone2->findChild<myPushButton *>("QB_SPDIF"), Qt::LeftButton);
    QVERIFY(greyed(zone2, "QB_SPDIF"));
    QTest::mouseClick(zone1->findChild<myPushButton *>("QB_SPDIF"), Qt::LeftButton);
    QVERIFY(!greyed(zone2, "QB_SPDIF"));
    QCOMPARE(int(systemBlock.mainSource), 0);
}

void TestZonePanels::reportedMixSourceShownOnZoneOne()
{
    // The main window stores a reported mix source before it relays it.
    systemBlock.mixSource = 2;
    home->UpdateMixSourceLamp();
    QVERIFY(zone1->findChild<myPushButton *>("QB_BLE_2")->isChecked());
    QVERIFY(!zone1->findChild<myPushButton *>("QB_MixerOFF")->isChecked());
    QCOMPARE(int(realtimeUpdateLock), 0);
}

void TestZonePanels::bridgedPairShareZone_data()
{
    QTest::addColumn<bool>("zoneTwoStrip");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("loadMode");
    QTest::addColumn<bool>("together");
    QTest::newRow("leading half, zone-1 strip") << false << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("leading half, zone-2 strip") << true << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-1 strip") << false << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-2 strip") << true << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, leading half") << false << 22 << 23 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, covered half") << true << 23 << 22 << int(Load2OhmPse) << true;
    QTest::newRow("not bridged") << false << 10 << 11 << int(Load4Ohm) << false;
}

void TestZonePanels::bridgedPairShareZone()
{
    QFETCH(bool, zoneTwoStrip);
    QFETCH(int, clicked);
    QFETCH(int, partner);
    QFETCH(int, loadMode);
    QFETCH(bool, together);
    cascadePresent = 1;
    home->UpdateZoneMode();
    SystemBlock &unit = clicked < 12 ? systemBlock : cascadeSystemBlock;
    unit.loadMode = quint8(loadMode);
    unit.roles[clicked % 12] = 0x05;
    unit.roles[partner % 12] = 0x06;
    home->UpdateData();

    QWidget *strip = zoneTwoStrip ? static_cast<QWidget *>(zone2) : static_cast<QWidget *>(zone1);
    QTest::mouseClick(channel(strip, clicked), Qt::LeftButton);
    QCOMPARE(int(unit.roles[clicked % 12]), 0x45);
    // A bridged pair is one output: both halves play in the same zone, and
    // both strips and the EQ page show it.
    QCOMPARE(int(unit.roles[partner % 12]), together ? 0x46 : 0x06);
    QCOMPARE(isZone2Channel(partner), together);
    QCOMPARE(channel(zone1, partner)->IsSelected(), !together);
    QCOMPARE(channel(zone2, partner)->IsSelected(), together);
    QCOMPARE(eqFormInstance->selectors[partner]->IsZone2Checked(), together);

    QTest::mouseClick(channel(strip, clicked), Qt::LeftButton);
    QCOMPARE(int(unit.roles[clicked % 12]), 0x05);
    QCOMPARE(int(unit.roles[partner % 12]), 0x06);
    QVERIFY(channel(zone1, partner)->IsSelected());
    QVERIFY(!channel(zone2, partner)->IsSelected());
}

QTEST_MAIN(TestZonePanels)
#include "tst_zonepanels.moc"
