// The number field: its texts, codes and steps by type, its editing, keys and
// wheel.

#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/numspin.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a format from the values that differ between rows. The step fields stay at their defaults
// here, and the tests that need them set them after fetching the row. The type is a plain int so
// that a value outside the known types, such as spinTypeCount, can be passed too.
SpinFormat fmt(int type, int min, int max, double scale = 1.0, int offset = 0)
{
    SpinFormat f;
    f.type = type;
    f.minimum = min;
    f.maximum = max;
    f.scale = scale;
    f.offset = offset;
    return f;
}

} // namespace

// QTest::addColumn and QFETCH carry the format through QVariant, which needs the type registered.
// The macro has to stand at global scope and before the first use, so it cannot move into the
// unnamed namespace above.
Q_DECLARE_METATYPE(SpinFormat)

class TestNumSpin : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and again before each data row, and pairs a
    // function with the one of the same name ending in _data. Renaming one without the other
    // leaves the test without its rows.
    void init();
    void text_data();
    void text();
    void code_data();
    void code();
    void step_data();
    void step();
    void gainFieldSnapsShownValue();
    void commitsOnlyEditedText();
    void committedValueIsClamped();
    void keyboardStepsGoThroughTheGrid();
    void wheelWithoutFocusIsIgnored();
};

void TestNumSpin::init()
{
    resetTestState();
}

// Each row gives a format, the channel step, a code and the text the field should show for that
// code. The ranges in the formats matter less here than scale and offset, which turn the code into
// the shown number.
void TestNumSpin::text_data()
{
    QTest::addColumn<SpinFormat>("format");
    QTest::addColumn<int>("channelStep");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const SpinFormat gain3 = fmt(SpinChannelGain, 0, 660, 10, 60);
    QTest::newRow("Q") << fmt(SpinQ, 0, 295) << 10 << 95 << "1.414";
    // A code outside 0 to 295 must still give a text: 400 shows 0.404 and -3 shows 28.852. Q falls
    // as the code rises, so the high end is the small number.
    QTest::newRow("Q past the table") << fmt(SpinQ, 0, 295) << 10 << 400 << "0.404";
    QTest::newRow("Q before the table") << fmt(SpinQ, 0, 295) << 10 << -3 << "28.852";
    QTest::newRow("EQ frequency") << fmt(SpinEqFrequency, 20, 40000) << 10 << 1000 << "1000";
    // The offset is in code units here and comes off before the division: (565 - 600) / 10 = -3.5.
    QTest::newRow("EQ gain") << fmt(SpinEqGain, 480, 720, 10, 600) << 10 << 565 << "-3.5";
    QTest::newRow("EQ gain top") << fmt(SpinEqGain, 480, 720, 10, 600) << 10 << 720 << "12.0";
    // A scale of zero must not divide: it counts as 1, so 565 - 600 gives -35.0. The sub gain row
    // below keeps 360 unchanged for the same reason.
    QTest::newRow("EQ gain zero scale")
        << fmt(SpinEqGain, 480, 720, 0, 600) << 10 << 565 << "-35.0";
    QTest::newRow("sub gain zero scale") << fmt(SpinSubGain, 0, 600, 0) << 10 << 360 << "360";
    // For channel gain the offset is in whole dB and comes off after dividing by ten: 600 / 10 -
    // 60 = 0. This is the other way round from the EQ gain, whose offset of 600 is in code units.
    QTest::newRow("channel gain 0 dB") << gain3 << 10 << 600 << "0.0dB";
    QTest::newRow("channel gain bottom") << gain3 << 10 << 0 << "-60.0dB";
    // The format's scale does not enter the channel gain text: with scale 1 here and 5 in the next
    // row, code 565 shows -3.5 both times, from 565 / 10 - 60.
    QTest::newRow("channel gain step 1")
        << fmt(SpinChannelGain, 0, 660, 1, 60) << 1 << 565 << "-3.5dB";
    QTest::newRow("channel gain step 5")
        << fmt(SpinChannelGain, 0, 660, 5, 60) << 5 << 565 << "-3.5dB";
    // A delay code counts 96 units to the millisecond, so the maximum of 1920 is 20 ms. The cm and
    // inch rows show the same codes as a distance with one decimal.
    QTest::newRow("delay ms max") << fmt(SpinDelayMs, 0, 1920) << 10 << 1920 << "20.000";
    QTest::newRow("delay ms") << fmt(SpinDelayMs, 0, 1920) << 10 << 96 << "1.000";
    QTest::newRow("delay cm") << fmt(SpinDelayCm, 0, 1920) << 10 << 96 << "34.6";
    QTest::newRow("delay inch") << fmt(SpinDelayInch, 0, 1920) << 10 << 96 << "13.6";
    QTest::newRow("delay inch max") << fmt(SpinDelayInch, 0, 1920) << 10 << 1920 << "272.8";
    QTest::newRow("crossover") << fmt(SpinCrossover, 20, 40000) << 10 << 1000 << "1000Hz";
    QTest::newRow("volume") << fmt(SpinVolume, 0, 35) << 10 << 12 << "12";
    QTest::newRow("mix level") << fmt(SpinMixLevel, 0, 100) << 10 << 40 << "40";
    QTest::newRow("plain number") << fmt(SpinPlainNumber, 0, 100) << 10 << 7 << "7";
    // The offset of 1 has no effect on the shown seconds: code 5 reads 5.
    QTest::newRow("seconds") << fmt(SpinSeconds, 2, 30, 1, 1) << 10 << 5 << "5";
    // Attenuation runs against its code: 100 - 20 = 80, so a higher code shows a lower percentage.
    QTest::newRow("attenuation") << fmt(SpinAttenuation, 0, 100, 1, 100) << 10 << 20 << "80%";
    QTest::newRow("level dB") << fmt(SpinLevelDb, 0, 100, 1, 60) << 10 << 50 << "-10dB";
    QTest::newRow("phase 0") << fmt(SpinPhase, 20, 200, 1, 20) << 10 << 20 << "0°";
    // One code is two degrees above the offset: (110 - 20) * 2 = 180.
    QTest::newRow("phase 180") << fmt(SpinPhase, 20, 200, 1, 20) << 10 << 110 << "180°";
    // Here the scale multiplies, where the EQ gain divides by it: 100 * 0.5 - 60 = -10.
    QTest::newRow("level dBu") << fmt(SpinLevelDbu, 0, 120, 0.5, 60) << 10 << 100 << "-10dBu";
    QTest::newRow("level") << fmt(SpinLevel, 0, 120, 1, 120) << 10 << 100 << "-20";
    QTest::newRow("sub gain") << fmt(SpinSubGain, 0, 600, 40) << 10 << 360 << "9";
    // 380 / 40 is 9.5 and is shown as 10. The text therefore does not always lead back to its
    // code, since reading 10 gives 400; a field that wrote back a text nobody edited could change
    // the value.
    QTest::newRow("sub gain half up") << fmt(SpinSubGain, 0, 600, 40) << 10 << 380 << "10";
    QTest::newRow("temperature") << fmt(SpinTemperature, 0, 150) << 10 << 45 << "45°C";
    // The code counts slopes in steps of 6 dB, starting one step up: (1 + 1) * 6 = 12 and (7 + 1)
    // * 6 = 48. Code 8, one past the steepest, shows the word for off instead of a number.
    QTest::newRow("slope 12") << fmt(SpinSlope, 0, 7) << 10 << 1 << "-12dB/Oct";
    QTest::newRow("slope 48") << fmt(SpinSlope, 0, 7) << 10 << 7 << "-48dB/Oct";
    QTest::newRow("slope off") << fmt(SpinSlope, 0, 8) << 10 << 8 << "关闭";
    // A type outside the known ones gives an empty text.
    QTest::newRow("unknown type") << fmt(spinTypeCount, 0, 8) << 10 << 3 << "";
}

void TestNumSpin::text()
{
    // QFETCH finds a column by its name and type, so the names here must match the addColumn
    // calls. QTEST compares with the column named in its second argument.
    QFETCH(SpinFormat, format);
    QFETCH(int, channelStep);
    QFETCH(int, code);
    format.channelStep = channelStep;
    QTEST(spinText(format, code), "text");
}

// The way back, from typed text to code. Besides reversing the formulas above, the rows fix what
// happens to units, to the word for off and to numbers outside the range.
void TestNumSpin::code_data()
{
    QTest::addColumn<SpinFormat>("format");
    QTest::addColumn<int>("channelStep");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("Q 1.5") << fmt(SpinQ, 0, 295) << 10 << "1.5" << 90;
    QTest::newRow("Q 1.414") << fmt(SpinQ, 0, 295) << 10 << "1.414" << 95;
    // A Q beyond either end takes the nearest end: a large Q goes to code 0, a small one to 295.
    QTest::newRow("Q very narrow") << fmt(SpinQ, 0, 295) << 10 << "100" << 0;
    QTest::newRow("Q very wide") << fmt(SpinQ, 0, 295) << 10 << "0.1" << 295;
    QTest::newRow("frequency") << fmt(SpinEqFrequency, 20, 40000) << 10 << "1000" << 1000;
    QTest::newRow("frequency below range") << fmt(SpinEqFrequency, 20, 40000) << 10 << "10" << 20;
    // The number is far larger than an int can hold and must still end at the maximum. Its
    // negative counterpart below must end at the minimum, so neither may wrap round or be read as
    // zero.
    QTest::newRow("frequency beyond int")
        << fmt(SpinEqFrequency, 20, 40000) << 10 << "9999999999999999999" << 40000;
    QTest::newRow("frequency below int")
        << fmt(SpinEqFrequency, 20, 40000) << 10 << "-9999999999999999999" << 20;
    // -3.2 * 10 + 600 = 568. The typed value is kept to a tenth of a dB and not moved to the step
    // grid.
    QTest::newRow("EQ gain") << fmt(SpinEqGain, 480, 720, 10, 600) << 10 << "-3.2" << 568;
    QTest::newRow("EQ gain off") << fmt(SpinEqGain, 480, 720, 10, 600) << 10 << "关闭" << 480;
    QTest::newRow("channel gain step 1")
        << fmt(SpinChannelGain, 0, 660, 1, 60) << 1 << "-3.5" << 565;
    QTest::newRow("channel gain step 5")
        << fmt(SpinChannelGain, 0, 660, 5, 60) << 5 << "-3.5" << 565;
    // With a step of 10 the code falls to a whole dB: -3.5 + 60 = 56.5, cut to 56, gives 560.
    // Steps 1 and 5 above can hold the half and give 565.
    QTest::newRow("channel gain step 10")
        << fmt(SpinChannelGain, 0, 660, 10, 60) << 10 << "-3.5" << 560;
    QTest::newRow("channel gain top") << fmt(SpinChannelGain, 0, 660, 10, 60) << 10 << "6" << 660;
    // A channel step other than 1, 5 or 10 gives the minimum, whatever the text says.
    QTest::newRow("channel gain other step")
        << fmt(SpinChannelGain, 0, 660, 2, 60) << 2 << "-3.5" << 0;
    QTest::newRow("delay past max") << fmt(SpinDelayMs, 0, 1920) << 10 << "25" << 1920;
    QTest::newRow("delay negative") << fmt(SpinDelayMs, 0, 1920) << 10 << "-1" << 0;
    QTest::newRow("delay 0.5 ms") << fmt(SpinDelayMs, 0, 1920) << 10 << "0.5" << 48;
    QTest::newRow("delay cm") << fmt(SpinDelayCm, 0, 1920) << 10 << "34.6" << 96;
    // 272.8 inches at code 1920 makes about 13.64 inches for 96, shown as 13.6. Reading that back
    // gives about 95.7, so the result has to be rounded; cutting it off would return 95.
    QTest::newRow("delay inch") << fmt(SpinDelayInch, 0, 1920) << 10 << "13.6" << 96;
    QTest::newRow("delay inch past max") << fmt(SpinDelayInch, 0, 1920) << 10 << "300" << 1920;
    // The unit may be left in the text, as it is when the user changes only the digits of what the
    // field shows.
    QTest::newRow("crossover") << fmt(SpinCrossover, 20, 40000) << 10 << "1000Hz" << 1000;
    QTest::newRow("volume past max") << fmt(SpinVolume, 0, 35) << 10 << "40" << 35;
    QTest::newRow("mix level") << fmt(SpinMixLevel, 0, 100) << 10 << "40" << 40;
    QTest::newRow("plain truncates") << fmt(SpinPlainNumber, 0, 100) << 10 << "7.9" << 7;
    // The reverse of the scaled level: (-10 + 60) / 0.5 = 100.
    QTest::newRow("level dBu") << fmt(SpinLevelDbu, 0, 120, 0.5, 60) << 10 << "-10dBu" << 100;
    QTest::newRow("level") << fmt(SpinLevel, 0, 120, 1, 120) << 10 << "-20" << 100;
    QTest::newRow("seconds") << fmt(SpinSeconds, 2, 30, 1, 1) << 10 << "5" << 5;
    QTest::newRow("temperature") << fmt(SpinTemperature, 0, 150) << 10 << "45°C" << 45;
    QTest::newRow("attenuation") << fmt(SpinAttenuation, 0, 100, 1, 100) << 10 << "80" << 20;
    QTest::newRow("level dB") << fmt(SpinLevelDb, 0, 100, 1, 60) << 10 << "-10dB" << 50;
    QTest::newRow("phase") << fmt(SpinPhase, 20, 200, 1, 20) << 10 << "180" << 110;
    QTest::newRow("sub gain") << fmt(SpinSubGain, 0, 600, 40) << 10 << "9" << 360;
    // A half is accepted although the field shows whole numbers: 9.5 * 40 = 380.
    QTest::newRow("sub gain half") << fmt(SpinSubGain, 0, 600, 40) << 10 << "9.5" << 380;
    // The sign and the unit make no difference to a slope: -12dB/Oct gives code 1, and a bare 48
    // gives code 7.
    QTest::newRow("slope text") << fmt(SpinSlope, 0, 7) << 10 << "-12dB/Oct" << 1;
    QTest::newRow("slope 48") << fmt(SpinSlope, 0, 7) << 10 << "48" << 7;
    QTest::newRow("slope off") << fmt(SpinSlope, 0, 7) << 10 << "关闭" << 0;
    // "OFF" reads as the minimum only for the types that show it or a level.
    QTest::newRow("channel gain off") << fmt(SpinChannelGain, 0, 660, 10, 60) << 10 << "关闭" << 0;
    QTest::newRow("attenuation off") << fmt(SpinAttenuation, 0, 100, 1, 100) << 10 << "关闭" << 0;
    QTest::newRow("level dBu off") << fmt(SpinLevelDbu, 0, 120, 0.5, 60) << 10 << "关闭" << 0;
    QTest::newRow("level off") << fmt(SpinLevel, 0, 120, 1, 120) << 10 << "关闭" << 0;
    // The word is not a keyword for this type, so it reads as the number 0, and the offset makes
    // that code 60. Were it treated as off, the result would be the minimum, 0.
    QTest::newRow("level dB off is no keyword")
        << fmt(SpinLevelDb, 0, 100, 1, 60) << 10 << "关闭" << 60;
    // Any text for an unknown type gives the minimum, here 3, so the result is still inside the
    // range.
    QTest::newRow("unknown type") << fmt(spinTypeCount, 3, 7) << 10 << "5" << 3;
}

void TestNumSpin::code()
{
    QFETCH(SpinFormat, format);
    QFETCH(int, channelStep);
    QFETCH(QString, text);
    format.channelStep = channelStep;
    QTEST(spinCode(format, text), "code");
}

// Both step widths are given in each row because the EQ gain follows eqStep and the channel gain
// follows channelStep. The value in the other column is only filler for that row.
void TestNumSpin::step_data()
{
    QTest::addColumn<SpinFormat>("format");
    QTest::addColumn<int>("eqStep");
    QTest::addColumn<int>("channelStep");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const SpinFormat eq = fmt(SpinEqGain, 480, 720, 10, 600);
    const SpinFormat gain10 = fmt(SpinChannelGain, 0, 660, 10, 60);
    const SpinFormat gain5 = fmt(SpinChannelGain, 0, 660, 5, 60);
    const SpinFormat xo = fmt(SpinCrossover, 20, 40000);
    // Going up lands on the next multiple of the step, so 568 moves by two, not by five.
    QTest::newRow("EQ gain up to grid") << eq << 5 << 10 << false << true << 568 << 570;
    QTest::newRow("EQ gain down on grid") << eq << 5 << 10 << false << false << 570 << 565;
    // Down from off the grid goes one full step below the multiple underneath: 568 falls to 565
    // and then to 560. The channel gain with step 10 does the same, from 605 by way of 600 to 590.
    QTest::newRow("EQ gain down off grid") << eq << 5 << 10 << false << false << 568 << 560;
    QTest::newRow("EQ gain up at top") << eq << 5 << 10 << false << true << 720 << 720;
    // A step of zero counts as one, which keeps the field movable and avoids a division by zero.
    // The channel gain has the same rule, from 600 to 601.
    QTest::newRow("EQ gain zero step") << eq << 0 << 10 << false << true << 568 << 569;
    QTest::newRow("gain 10 down") << gain10 << 1 << 10 << false << false << 605 << 590;
    // With snap set, the move stops at the multiple underneath, 600, instead of taking the further
    // step to 590.
    QTest::newRow("gain 10 snap down") << gain10 << 1 << 10 << true << false << 605 << 600;
    QTest::newRow("gain 10 up off grid") << gain10 << 1 << 10 << false << true << 605 << 610;
    QTest::newRow("gain 10 up to top") << gain10 << 1 << 10 << false << true << 655 << 660;
    QTest::newRow("gain 1 down") << fmt(SpinChannelGain, 0, 660, 1, 60) << 1 << 1 << false << false
                                 << 565 << 564;
    // Step 5 differs from step 10 here: off the grid it stops at the multiple underneath, 565,
    // without a further step. On the grid it takes the full five, as the next row shows.
    QTest::newRow("gain 5 down off grid") << gain5 << 1 << 5 << false << false << 567 << 565;
    QTest::newRow("gain 5 down on grid") << gain5 << 1 << 5 << false << false << 565 << 560;
    QTest::newRow("gain 5 up") << gain5 << 1 << 5 << false << true << 567 << 570;
    QTest::newRow("gain 5 down at bottom") << gain5 << 1 << 5 << false << false << 0 << 0;
    QTest::newRow("gain zero step")
        << fmt(SpinChannelGain, 0, 660, 1, 60) << 1 << 0 << false << true << 600 << 601;
    // Up to and including 50 the crossover moves by one in both directions; 1000 moves to its
    // neighbours on a grid.
    QTest::newRow("crossover below 50 up") << xo << 1 << 10 << false << true << 50 << 51;
    QTest::newRow("crossover below 50 down") << xo << 1 << 10 << false << false << 50 << 49;
    // The grid is uneven: from 1000 it is 40 up but 24 down. A fixed step cannot replace it.
    QTest::newRow("crossover grid up") << xo << 1 << 10 << false << true << 1000 << 1040;
    QTest::newRow("crossover grid down") << xo << 1 << 10 << false << false << 1000 << 976;
    QTest::newRow("crossover top") << xo << 1 << 10 << false << true << 40000 << 40000;
    QTest::newRow("crossover bottom") << xo << 1 << 10 << false << false << 20 << 20;
    // Up means a higher shown number, so the code goes down: 80% becomes 81% as the code goes from
    // 20 to 19.
    QTest::newRow("attenuation up")
        << fmt(SpinAttenuation, 0, 100, 1, 100) << 1 << 10 << false << true << 20 << 19;
    QTest::newRow("attenuation down")
        << fmt(SpinAttenuation, 0, 100, 1, 100) << 1 << 10 << false << false << 20 << 21;
    // One step is one shown unit, which is the scale of 40 in code: 9 becomes 10.
    QTest::newRow("sub gain up") << fmt(SpinSubGain, 0, 600, 40) << 1 << 10 << false << true << 360
                                 << 400;
    QTest::newRow("sub gain down")
        << fmt(SpinSubGain, 0, 600, 40) << 1 << 10 << false << false << 360 << 320;
    QTest::newRow("plain") << fmt(SpinPlainNumber, 0, 100) << 1 << 10 << false << true << 5 << 6;
}

void TestNumSpin::step()
{
    QFETCH(SpinFormat, format);
    QFETCH(int, eqStep);
    QFETCH(int, channelStep);
    QFETCH(bool, snap);
    QFETCH(bool, up);
    QFETCH(int, from);
    format.eqStep = eqStep;
    format.channelStep = channelStep;
    // The snap flag belongs to stepping down alone; stepping up has no such choice.
    const int to = up ? spinStepUp(format, from) : spinStepDown(format, from, snap);
    QTEST(to, "to");
    QVERIFY(!snap);
}

void TestNumSpin::gainFieldSnapsShownValue()
{
    NumSpin spin;
    // The range comes before the value, because a QSpinBox starts with 0 to 99 and would limit 605
    // to that.
    spin.SetRange(0, 660);
    spin.SetType(SpinChannelGain, false);
    spin.SetStep(10);
    spin.SetOffset(60);
    QSignalSpy changed(&spin, &NumSpin::spinValue_Changed);
    // 605 lies between two multiples of the step, so the field stores 600 as well as showing it.
    // The value came from the program, so spinValue_Changed must stay silent.
    spin.SetValue(605);
    QCOMPARE(spin.value(), 600);
    QCOMPARE(spin.text(), QStringLiteral("0.0dB"));
    QVERIFY(changed.isEmpty());
}

// Showing a value and leaving the field must not write it back; typing does.
void TestNumSpin::commitsOnlyEditedText()
{
    QWidget page;
    auto *spin = new NumSpin(&page);
    auto *other = new NumSpin(&page);
    spin->SetRange(0, 660);
    spin->SetType(SpinChannelGain, false);
    spin->SetStep(10);
    spin->SetOffset(60);
    spin->SetValue(600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    // The spies are set up after the first value and after the page is shown, so that nothing from
    // the setup is counted.
    QSignalSpy changed(spin, &NumSpin::spinValue_Changed);
    QSignalSpy baseChanged(spin, qOverload<int>(&QSpinBox::valueChanged));
    QSignalSpy focusOut(spin, &NumSpin::spinFocusOut);
    QSignalSpy clicked(spin, &NumSpin::spinClicked);

    // Taking the focus reports the field and selects its text a moment later.
    spin->setFocus(Qt::MouseFocusReason);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toInt(), -1);
    // The selection is made after the focus event has been handled, so the test has to wait for
    // it. Comparing at once could find nothing selected.
    QTRY_COMPARE_WITH_TIMEOUT(spin->findChild<QLineEdit *>()->selectedText(),
        QStringLiteral("0.0dB"), slowMachineLimitMs);
    other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(focusOut.count(), 1);
    QVERIFY(changed.isEmpty());
    // A direct commit follows the same rule as leaving the field: with no edit since the last
    // value, nothing is reported.
    spin->CommitText();
    QVERIFY(changed.isEmpty());

    spin->setFocus(Qt::MouseFocusReason);
    // Selecting everything first makes the typed text replace the old one; otherwise the keys
    // would be added to it.
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin->findChild<QLineEdit *>(), "-3.5");
    // The base class must not report while the user is still typing, or half-typed numbers such as
    // -3 would go out as values.
    QVERIFY(baseChanged.isEmpty());
    other->setFocus(Qt::MouseFocusReason);
    QCOMPARE(changed.count(), 1);
    // The step of 10 cuts the half dB: -3.5 + 60 = 56.5 becomes 560. The value is reported once by
    // each signal, with the same number.
    QCOMPARE(changed.first().at(0).toInt(), 560);
    QCOMPARE(changed.first().at(1).toInt(), -1);
    QCOMPARE(spin->value(), 560);
    QCOMPARE(baseChanged.count(), 1);
    QCOMPARE(baseChanged.first().at(0).toInt(), 560);

    // Confirmed inside the field, the text is read by the same rule.
    spin->setFocus(Qt::MouseFocusReason);
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin->findChild<QLineEdit *>(), "-6.5");
    QTest::keyClick(spin, Qt::Key_Return);
    // Return commits without the focus leaving: -6.5 + 60 = 53.5 becomes 530.
    QCOMPARE(spin->value(), 530);
    QCOMPARE(baseChanged.last().at(0).toInt(), 530);
}

void TestNumSpin::committedValueIsClamped()
{
    QWidget page;
    auto *spin = new NumSpin(&page);
    spin->SetRange(0, 1920);
    spin->SetType(SpinDelayMs, false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy changed(spin, &NumSpin::spinValue_Changed);
    spin->setFocus(Qt::MouseFocusReason);
    spin->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(spin->findChild<QLineEdit *>(), "25");
    // 25 ms would be code 2400. The commit limits it to 1920 before reporting, and the text then
    // shows the value really taken, 20.000, not what was typed.
    spin->CommitText();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toInt(), 1920);
    QCOMPARE(spin->text(), QStringLiteral("20.000"));
}

void TestNumSpin::keyboardStepsGoThroughTheGrid()
{
    QWidget page;
    auto *spin = new NumSpin(&page);
    spin->SetRange(20, 40000);
    spin->SetType(SpinCrossover, false);
    spin->SetValue(1000);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    spin->setFocus(Qt::MouseFocusReason);
    // Set up after SetValue, so that the counts below come from the key alone.
    QSignalSpy changed(spin, &NumSpin::spinValue_Changed);
    QSignalSpy baseChanged(spin, qOverload<int>(&QSpinBox::valueChanged));
    QTest::keyClick(spin, Qt::Key_Up);
    // The key uses the crossover grid and not the single step of a plain QSpinBox, which would
    // give 1001. Both signals report the step once.
    QCOMPARE(spin->value(), 1040);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(baseChanged.count(), 1);
    QCOMPARE(baseChanged.first().at(0).toInt(), 1040);
    QCOMPARE(spin->text(), QStringLiteral("1040Hz"));
}

void TestNumSpin::wheelWithoutFocusIsIgnored()
{
    QWidget page;
    auto *spin = new NumSpin(&page);
    spin->SetRange(0, 100);
    spin->SetType(SpinPlainNumber, false);
    spin->SetValue(50);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    const QPoint centre = spin->rect().center();
    // An angle of 120 is one notch of a common wheel, turned away from the user.
    QWheelEvent wheel(centre, spin->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 50);
    // Left unaccepted, the event goes on to the parent, so a page can scroll while the pointer
    // passes over a field without changing its value.
    QVERIFY(!wheel.isAccepted());

    spin->setFocus(Qt::MouseFocusReason);
    QWheelEvent focused(centre, spin->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &focused);
    // The same notch counts once the field has the focus, so the focus alone decides.
    QCOMPARE(spin->value(), 51);
}

// The test class is declared with Q_OBJECT in a source file, so its moc output has to be included
// below the class.
TONALYX_TEST_MAIN(TestNumSpin)
#include "tst_numspin.moc"
