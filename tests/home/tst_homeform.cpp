// The home page: which panels each zone layout shows, the current preset
// slot, the effect bar's margins.

#include "device/globaldata.h"
#include "home/homeform.h"
#include "options/presetform.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"

#include <QGridLayout>
#include <QtTest>

// Builds a HomeForm on its own, without the main window, and checks its panels and how it reflects
// systemBlock. The zone flag decides which grid rows are visible and the effect bar's margins, and
// the preset byte decides the selected slot. Tests of these values write systemBlock first and
// then call the page's update method. init() resets the shared test state before each test.
Q_DECLARE_METATYPE(QMargins)

class TestHomeForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rowsPerZoneMode_data();
    void rowsPerZoneMode();
    void panelsAreChildrenOfThePage();
    void currentPreset_data();
    void currentPreset();
};

void TestHomeForm::init()
{
    resetTestState();
}

// Rows 4 and 5 stay visible in both layouts, while 0 and 3 give way to 1 and 2. Flag 3 makes sure
// the page does not test for exactly 1.
void TestHomeForm::rowsPerZoneMode_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QMargins>("barMargins");
    QTest::newRow("single zone") << 0 << QList<int>({ 0, 3, 4, 5 }) << QMargins(30, 5, 30, 4);
    QTest::newRow("multi-zone") << 1 << QList<int>({ 1, 2, 4, 5 }) << QMargins(20, 5, 20, 4);
    QTest::newRow("any non-zero flag") << 3 << QList<int>({ 1, 2, 4, 5 }) << QMargins(20, 5, 20, 4);
}

void TestHomeForm::rowsPerZoneMode()
{
    QFETCH(int, flag);
    QFETCH(QList<int>, rows);
    HomeForm page;
    page.show();
    // isVisible() is true only for widgets whose parents are shown too, so the page must be on
    // screen before the rows are read.
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    for (int pass = 0; pass < 2; ++pass) {
        // Coming from the other layout too.
        systemBlock.multiZoneOn = quint8(pass == 0 ? flag : (flag ? 0 : 1));
        // With flag 3 the first pass applies 3 twice and the second applies 0, then 3, so rows
        // hidden by the other layout must come back.
        page.UpdateData();
        systemBlock.multiZoneOn = quint8(flag);
        page.UpdateData();
        auto *grid = page.findChild<QGridLayout *>("gridLayout");
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 6);
        QList<int> visible;
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->itemAtPosition(row, 0)->widget()->isVisible())
                visible << row;
        }
        QCOMPARE(visible, rows);
    }
    QTEST(page.findChild<PresetForm *>("widget_KVPreset")->contentsMargins(), "barMargins");
    QCOMPARE(page.findChild<QGridLayout *>("gridLayout")->contentsMargins(), QMargins(0, 0, 0, 8));
}

void TestHomeForm::panelsAreChildrenOfThePage()
{
    // The panels reach the page through their parent and are drawn inside it.
    HomeForm page;
    const char *names[] = { "widget_inputsource", "zone_inputsource", "zone_inputsource2",
        "widget_audiomix", "widget_PG", "widget_KVPreset" };
    for (const char *name : names) {
        QWidget *panel = page.findChild<QWidget *>(name);
        QVERIFY2(panel, name);
        // findChild() searches every level, so this comparison is what proves the panel is a
        // direct child.
        QCOMPARE(panel->parentWidget(), &page);
        QVERIFY2(!panel->isWindow(), name);
    }
}

// The byte counts slots from 1 and the panel from 0, so 3 selects 2; 0 and values above 6 select
// nothing, shown as -1.
void TestHomeForm::currentPreset_data()
{
    QTest::addColumn<int>("slot"); // system block byte 48
    QTest::addColumn<int>("selected");
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("third") << 3 << 2;
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("sixth") << 6 << 5;
    QTest::newRow("outside the slots") << 7 << -1;
    QTest::newRow("byte at its maximum") << 255 << -1;
}

void TestHomeForm::currentPreset()
{
    QFETCH(int, slot);
    HomeForm page;
    auto *presets = page.findChild<MCUPreset_Load_Save_Dlg *>("widget_PG");
    // Starts from a selection that no row expects, so an update that did nothing would fail every
    // row.
    presets->SetCurrentPreset(4);
    systemBlock.currentPreset = quint8(slot);
    page.Slot_update_focus_PG();
    QTEST(presets->currentPreset(), "selected");
}

TONALYX_TEST_MAIN(TestHomeForm)
#include "tst_homeform.moc"
