// The home page in the main window: the source edits on its panels hold the
// window's status mirror (the reported sources, the zone strips and volumes
// do not), and channels moved on a zone strip show on the EQ page's zone
// buttons, a bridged pair as one.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "home/homeform.h"
#include "slowmachine.h"
#include "sourcecontrols.h"
#include "testmain.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "widgets/linebutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "windowfixture.h"
#include "zonepair.h"

#include <QtTest>

namespace {

// Drives the home page inside a complete main window and checks two effects that leave the page:
// whether an edit sets realtimeUpdateLock, and whether a zone change reaches the selectors of the
// EQ page. init() sets the fixture up before each test; the test then picks a layout with
// showLayout(), acts on a control and reads the globals or eqFormInstance. The layout step must
// come before the action, because it also zeroes the lock that the hold test reads. HomeEdit lists
// the kinds of action a row of that test can ask for.
enum class HomeEdit
{
    Click,
    ClickAgain,
    Slide,
    Type,
    Strip,
    Reports
};

} // namespace

// Lets the enum be a column type for QTest::addColumn and QFETCH. It stands outside the unnamed
// namespace because the macro specializes a Qt template, which has to happen at global scope.
Q_DECLARE_METATYPE(HomeEdit)

class TestHomeEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsHoldStatus_data();
    void editsHoldStatus();
    void stripClickShowsOnEqPage();
    void bridgedPairShowsOnEqPage_data();
    void bridgedPairShowsOnEqPage();

private:
    void showLayout(bool zones);

    WindowFixture fixture;
    // A reference to the fixture's pointer, not a copy, so it follows whatever setUp() and
    // tearDown() store there.
    TQM620 *&window = fixture.window;
    HomeForm *home = nullptr;
};

void TestHomeEndToEnd::initTestCase()
{
    prepareShellTest();
}

// The page is looked up again after each setUp(), since it is a child of the window and must not
// be used beyond that window's life.
void TestHomeEndToEnd::init()
{
    fixture.setUp();
    home = window->findChild<HomeForm *>();
    QVERIFY(home);
}

// cascadePresent is a global, so a value left at 1 would carry over into the next test.
void TestHomeEndToEnd::cleanup()
{
    fixture.tearDown();
    home = nullptr;
    cascadePresent = 0;
}

void TestHomeEndToEnd::showLayout(bool zones)
{
    systemBlock.multiZoneOn = zones ? 1 : 0;
    home->UpdateData();
    // Cleared last, so that a lock found set later comes from the edit under test and not from
    // applying the layout.
    realtimeUpdateLock = 0;
}

// The zones flag has to suit the panel: the zone_ panels are paired with the two-zone layout, the
// widget_ panels with the single-zone one. The control name is used by the click, slide and type
// rows only.
void TestHomeEndToEnd::editsHoldStatus_data()
{
    QTest::addColumn<HomeEdit>("edit");
    QTest::addColumn<bool>("zones");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("held");
    QTest::newRow("main source") << HomeEdit::Click << false << "widget_inputsource"
                                 << "QB_Coa" << true;
    QTest::newRow("mix source") << HomeEdit::Click << false << "widget_audiomix"
                                << "QB_SPDIF" << true;
    QTest::newRow("same main source again") << HomeEdit::ClickAgain << false << "widget_inputsource"
                                            << "QB_BLE" << true;
    QTest::newRow("attenuation") << HomeEdit::Slide << false << "widget_inputsource"
                                 << "QSlider_attenuation" << false;
    QTest::newRow("reported sources") << HomeEdit::Reports << false << ""
                                      << "" << false;
    QTest::newRow("zone-2 source") << HomeEdit::Click << true << "zone_inputsource2"
                                   << "QB_Coa" << true;
    QTest::newRow("zone-1 strip") << HomeEdit::Strip << true << "zone_inputsource"
                                  << "" << false;
    QTest::newRow("zone-2 strip") << HomeEdit::Strip << true << "zone_inputsource2"
                                  << "" << false;
    QTest::newRow("zone-1 volume") << HomeEdit::Slide << true << "zone_inputsource"
                                   << "QSlider_zonegain1" << false;
    QTest::newRow("zone-2 volume") << HomeEdit::Type << true << "zone_inputsource2"
                                   << "spinBox_zonegain1" << false;
    QTest::newRow("reported mix source, two zones") << HomeEdit::Reports << true << ""
                                                    << "" << false;
}

void TestHomeEndToEnd::editsHoldStatus()
{
    QFETCH(HomeEdit, edit);
    QFETCH(bool, zones);
    QFETCH(QString, panel);
    QFETCH(QString, control);
    QFETCH(bool, held);
    showLayout(zones);
    QWidget *target = panel.isEmpty() ? home : home->findChild<QWidget *>(panel);
    QVERIFY(target);
    switch (edit) {
    case HomeEdit::Click:
        clickSource(target, qPrintable(control));
        break;
    case HomeEdit::ClickAgain:
        clickSource(target, qPrintable(control));
        // The first click's hold has to run out before the second click. Otherwise the lock would
        // still be 1 and the final comparison would pass even if clicking the selected source
        // again asked for nothing.
        QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, slowMachineLimitMs);
        clickSource(target, qPrintable(control));
        break;
    case HomeEdit::Slide:
        target->findChild<PixmapSlider *>(control)->SetValue(30, true);
        break;
    case HomeEdit::Type:
        target->findChild<NumSpin *>(control)->setValue(12);
        break;
    case HomeEdit::Strip:
        QTest::mouseClick(zoneChannel(target, 2), Qt::LeftButton);
        break;
    case HomeEdit::Reports:
        // The main window has stored the reported sources before it relays them.
        systemBlock.mainSource = SourceBluetooth;
        home->UpdateMainSourceLamp();
        systemBlock.mixSource = SourceUsbAudio;
        home->UpdateMixSourceLamp();
        break;
    }
    // Read straight after the edit, because a hold runs out by itself.
    QCOMPARE(int(realtimeUpdateLock), held ? 1 : 0);
}

// Moves channel 2 to zone 2 and back from the zone-1 strip. The first click sets bit 0x40 and
// keeps the rest of the role byte, so 0x01 becomes 0x41; the second click must also reach the EQ
// page.
void TestHomeEndToEnd::stripClickShowsOnEqPage()
{
    showLayout(true);
    systemBlock.roles[2] = 0x01;
    home->UpdateData();
    QWidget *zone1 = home->findChild<QWidget *>("zone_inputsource");
    QTest::mouseClick(zoneChannel(zone1, 2), Qt::LeftButton);
    QCOMPARE(int(systemBlock.roles[2]), 0x41);
    QVERIFY(eqFormInstance->selectors[2]->IsZone2Checked()); // the EQ page follows
    QTest::mouseClick(zoneChannel(zone1, 2), Qt::LeftButton);
    QVERIFY(!eqFormInstance->selectors[2]->IsZone2Checked());
}

void TestHomeEndToEnd::bridgedPairShowsOnEqPage_data()
{
    addBridgedPairRows();
}

// The partner's role byte is 0x06 before the click. It becomes 0x46 if the row expects the pair to
// move together and stays 0x06 if not, whichever strip is clicked.
void TestHomeEndToEnd::bridgedPairShowsOnEqPage()
{
    QFETCH(bool, zoneTwoStrip);
    QFETCH(int, clicked);
    QFETCH(int, partner);
    QFETCH(int, loadMode);
    QFETCH(bool, together);
    showLayout(true);
    // The returned block is the one whose roles hold the pair, so role bytes are indexed by
    // channel modulo 12: channel 13 would be roles[1]. Keeping a reference lets the check below
    // see the byte as the click left it.
    SystemBlock &unit = showZonePair(*home, clicked, partner, loadMode);

    QWidget *strip = home->findChild<QWidget *>(
        zoneTwoStrip ? QStringLiteral("zone_inputsource2") : QStringLiteral("zone_inputsource"));
    QTest::mouseClick(zoneChannel(strip, clicked), Qt::LeftButton);
    // A bridged pair is one output: the EQ page shows both halves in the
    // same zone.
    QCOMPARE(int(unit.roles[partner % 12]), together ? 0x46 : 0x06);
    // The selectors take the full channel number, without the modulo used for the role bytes.
    QCOMPARE(eqFormInstance->selectors[partner]->IsZone2Checked(), together);
}

TONALYX_TEST_MAIN(TestHomeEndToEnd)
#include "tst_home_endtoend.moc"
