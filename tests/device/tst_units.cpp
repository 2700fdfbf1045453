// The two units: which outputs of the data model each one's channels are,
// how many outputs there are, the unit a page shows, and a unit that is
// never taken for an index, a channel or a code.

#include "device/outputindex.h"
#include "testmain.h"

#include <QtTest>
#include <type_traits>

// What the compiler refuses: a test cannot fail to compile, so these hold the
// build instead. An index or a code typed for a unit, as the EQ page once
// could, and a unit typed for an index.
static_assert(!std::is_convertible_v<int, Unit>, "a number is not a unit");
static_assert(!std::is_assignable_v<Unit &, int>, "no number is stored as a unit");
static_assert(!std::is_convertible_v<Unit, int>, "a unit is not its index");
static_assert(!std::is_invocable_v<decltype(&unitIndex), int>, "an index has no index");
static_assert(!std::is_invocable_v<decltype(&globalOutputIndex), int, int>,
    "an output is found from a unit, not a number");

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    void outputsOfUnits_data()
    {
        QTest::addColumn<Unit>("unit");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("index");
        QTest::newRow("first unit, channel 0") << Unit::First << 0 << 0 << 0;
        QTest::newRow("first unit, channel 11") << Unit::First << 11 << 11 << 0;
        QTest::newRow("cascaded unit, channel 0") << Unit::Cascaded << 0 << 12 << 1;
        QTest::newRow("cascaded unit, channel 11") << Unit::Cascaded << 11 << 23 << 1;
    }
    void outputsOfUnits()
    {
        QFETCH(Unit, unit);
        QFETCH(int, channel);
        QFETCH(int, output);
        QTEST(globalOutputIndex(unit, channel), "output");
        QCOMPARE(unitOfOutput(output), unit);
        QTEST(unitIndex(unit), "index");
    }

    // The codes of frames and replies: 1 and 2, nothing else.
    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("isUnit");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("first unit") << 1 << true;
        QTest::newRow("cascaded unit") << 2 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("255") << 255 << false;
    }
    void codes()
    {
        QFETCH(int, code);
        QTEST(isUnitCode(code), "isUnit");
    }
    void codesOfUnits()
    {
        QCOMPARE(int(unitCode(Unit::First)), 1);
        QCOMPARE(int(unitCode(Unit::Cascaded)), 2);
        QCOMPARE(unitOfCode(1), Unit::First);
        QCOMPARE(unitOfCode(2), Unit::Cascaded);
    }

    void channelsInUse_data()
    {
        QTest::addColumn<bool>("cascaded");
        QTest::addColumn<int>("channels");
        QTest::newRow("one unit") << false << 12;
        QTest::newRow("cascaded") << true << 24;
    }
    void channelsInUse()
    {
        QFETCH(bool, cascaded);
        QTEST(::channelsInUse(cascaded), "channels");
    }

    // deviceView: 1 shows the first unit, 0 the cascaded one.
    void unitInView_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<Unit>("unit");
        QTest::newRow("1") << 1 << Unit::First;
        QTest::newRow("0") << 0 << Unit::Cascaded;
    }
    void unitInView()
    {
        QFETCH(int, view);
        QTEST(::unitInView(uint8_t(view)), "unit");
    }
};

TONALYX_TEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
