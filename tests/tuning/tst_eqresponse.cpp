// The EQ response model against reference rows evaluated independently from
// the written formulas (tests/tuning/eqreference.py prints them).

#include "testmain.h"
#include "tuning/model/eqresponse.h"

#include <QtTest>

// The reference rows carry six decimals; the model must agree well within
// the display precision of a tenth of a dB.
constexpr double toleranceDb = 0.001;

// Checks the response model as plain numbers, without a page or a device. Two table-driven tests,
// one for peaking bands and one for crossovers, have the model fill a whole row of powers, convert
// the value at one grid index to dB and compare it with the reference. A third test covers the
// crossover settings that must leave the signal untouched and looks at the whole row. The grid
// runs from low to high frequency: the rows below put 19 Hz at index 0, 1000 Hz at index 124 and
// 40000 Hz at index 240.
class TestEqResponse : public QObject
{
    Q_OBJECT
private slots:
    void peakingBand_data()
    {
        // The column types must match the QFETCH types in peakingBand exactly, and the values
        // streamed into a row must have them too: a plain 0 in the expected column would be an int
        // and stop the test with an assertion, which is why even zeros are written as 0.000000.
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("gainCode");
        QTest::addColumn<int>("bandwidthIndex");
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("expected");
        // clang-format off
    // peaking(frequency, gain code, bandwidth index) at grid index j
        QTest::newRow("1000 Hz 660 bw 95 @0") << 1000 << 660 << 95 << 0 << 0.001240;
        QTest::newRow("1000 Hz 660 bw 95 @60") << 1000 << 660 << 95 << 60 << 0.057128;
        QTest::newRow("1000 Hz 660 bw 95 @100") << 1000 << 660 << 95 << 100 << 0.949422;
        // The peak row of the set. The gain code counts tenths of a dB from 600, so 660 is (660 -
        // 600) / 10 = +6.0 dB, and index 124 must show exactly that. Index 124 lies slightly above
        // 1000 Hz, as the crossover rows show, so the full value here means that the band is
        // centred on its grid point and not on the exact frequency.
        QTest::newRow("1000 Hz 660 bw 95 @124") << 1000 << 660 << 95 << 124 << 6.000000;
        QTest::newRow("1000 Hz 660 bw 95 @150") << 1000 << 660 << 95 << 150 << 0.805607;
        QTest::newRow("1000 Hz 660 bw 95 @200") << 1000 << 660 << 95 << 200 << 0.024021;
        QTest::newRow("1000 Hz 660 bw 95 @240") << 1000 << 660 << 95 << 240 << 0.000254;
        // The same band at +3.5 dB. The skirts do not shrink in proportion to the peak: 3.5 / 6.0
        // is 0.583, but at index 0 the ratio is 0.000687 / 0.001240, about 0.554. A model that
        // scaled one stored curve by the gain would therefore fail here.
        QTest::newRow("1000 Hz 635 bw 95 @0") << 1000 << 635 << 95 << 0 << 0.000687;
        QTest::newRow("1000 Hz 635 bw 95 @60") << 1000 << 635 << 95 << 60 << 0.031701;
        QTest::newRow("1000 Hz 635 bw 95 @100") << 1000 << 635 << 95 << 100 << 0.537677;
        QTest::newRow("1000 Hz 635 bw 95 @124") << 1000 << 635 << 95 << 124 << 3.500000;
        QTest::newRow("1000 Hz 635 bw 95 @150") << 1000 << 635 << 95 << 150 << 0.454876;
        QTest::newRow("1000 Hz 635 bw 95 @200") << 1000 << 635 << 95 << 200 << 0.013319;
        QTest::newRow("1000 Hz 635 bw 95 @240") << 1000 << 635 << 95 << 240 << 0.000141;
        // The narrowest setting in the table, at -12 dB. The peak itself is not sampled, since 100
        // Hz falls near index 51. At index 60, about nine points away, just 0.058 dB of the 12 are
        // left, so these rows test how fast the skirts fall.
        QTest::newRow("100 Hz 480 bw 0 @0") << 100 << 480 << 0 << 0 << -0.000828;
        QTest::newRow("100 Hz 480 bw 0 @60") << 100 << 480 << 0 << 60 << -0.057789;
        QTest::newRow("100 Hz 480 bw 0 @100") << 100 << 480 << 0 << 100 << -0.000951;
        QTest::newRow("100 Hz 480 bw 0 @124") << 100 << 480 << 0 << 124 << -0.000193;
        QTest::newRow("100 Hz 480 bw 0 @150") << 100 << 480 << 0 << 150 << -0.000036;
        QTest::newRow("100 Hz 480 bw 0 @200") << 100 << 480 << 0 << 200 << -0.000001;
        QTest::newRow("100 Hz 480 bw 0 @240") << 100 << 480 << 0 << 240 << -0.000000;
        // The boost that mirrors the cut above: 720 is +12 dB where 480 was -12 dB, and the
        // expected values differ in sign alone. Boost and cut with the same size and width must
        // cancel out.
        QTest::newRow("100 Hz 720 bw 0 @0") << 100 << 720 << 0 << 0 << 0.000828;
        QTest::newRow("100 Hz 720 bw 0 @60") << 100 << 720 << 0 << 60 << 0.057789;
        QTest::newRow("100 Hz 720 bw 0 @100") << 100 << 720 << 0 << 100 << 0.000951;
        QTest::newRow("100 Hz 720 bw 0 @124") << 100 << 720 << 0 << 124 << 0.000193;
        QTest::newRow("100 Hz 720 bw 0 @150") << 100 << 720 << 0 << 150 << 0.000036;
        QTest::newRow("100 Hz 720 bw 0 @200") << 100 << 720 << 0 << 200 << 0.000001;
        QTest::newRow("100 Hz 720 bw 0 @240") << 100 << 720 << 0 << 240 << 0.000000;
        // A wide band. Its centre lies between the sampled indices 150 and 200, and both still
        // show over 2 dB of the 3.5. About 24 points from the centre this width leaves 2.377 dB,
        // where index 95 with the same gain leaves 0.538 dB, so a larger bandwidth index means a
        // wider band.
        QTest::newRow("5000 Hz 635 bw 295 @0") << 5000 << 635 << 295 << 0 << 0.000346;
        QTest::newRow("5000 Hz 635 bw 295 @60") << 5000 << 635 << 295 << 60 << 0.015539;
        QTest::newRow("5000 Hz 635 bw 295 @100") << 5000 << 635 << 295 << 100 << 0.189721;
        QTest::newRow("5000 Hz 635 bw 295 @124") << 5000 << 635 << 295 << 124 << 0.762514;
        QTest::newRow("5000 Hz 635 bw 295 @150") << 5000 << 635 << 295 << 150 << 2.377485;
        QTest::newRow("5000 Hz 635 bw 295 @200") << 5000 << 635 << 295 << 200 << 2.155915;
        QTest::newRow("5000 Hz 635 bw 295 @240") << 5000 << 635 << 295 << 240 << 0.041464;
        // Bandwidth index 400 must give the same numbers as 295 at the seven points. An index this
        // high is accepted and has no further effect, so the model must not read beyond its widest
        // setting or extrapolate from it.
        QTest::newRow("5000 Hz 635 bw 400 @0") << 5000 << 635 << 400 << 0 << 0.000346;
        QTest::newRow("5000 Hz 635 bw 400 @60") << 5000 << 635 << 400 << 60 << 0.015539;
        QTest::newRow("5000 Hz 635 bw 400 @100") << 5000 << 635 << 400 << 100 << 0.189721;
        QTest::newRow("5000 Hz 635 bw 400 @124") << 5000 << 635 << 400 << 124 << 0.762514;
        QTest::newRow("5000 Hz 635 bw 400 @150") << 5000 << 635 << 400 << 150 << 2.377485;
        QTest::newRow("5000 Hz 635 bw 400 @200") << 5000 << 635 << 400 << 200 << 2.155915;
        QTest::newRow("5000 Hz 635 bw 400 @240") << 5000 << 635 << 400 << 240 << 0.041464;
        // A cut of 3 dB, from 570 - 600 = -30 tenths. Indices 60 and 100 give nearly equal values,
        // -0.188347 and -0.188694, because the centre lies about midway between them, near index
        // 80. A centre shifted by one point would upset this balance.
        QTest::newRow("250 Hz 570 bw 45 @0") << 250 << 570 << 45 << 0 << -0.002342;
        QTest::newRow("250 Hz 570 bw 45 @60") << 250 << 570 << 45 << 60 << -0.188347;
        QTest::newRow("250 Hz 570 bw 45 @100") << 250 << 570 << 45 << 100 << -0.188694;
        QTest::newRow("250 Hz 570 bw 45 @124") << 250 << 570 << 45 << 124 << -0.025568;
        QTest::newRow("250 Hz 570 bw 45 @150") << 250 << 570 << 45 << 150 << -0.004448;
        QTest::newRow("250 Hz 570 bw 45 @200") << 250 << 570 << 45 << 200 << -0.000167;
        QTest::newRow("250 Hz 570 bw 45 @240") << 250 << 570 << 45 << 240 << -0.000002;
        // The lower end of the grid. The full +12 dB must stand at index 0, so a centre at the
        // edge is neither dropped nor moved inwards, and just the upper skirt is left to see.
        QTest::newRow("19 Hz 720 bw 95 @0") << 19 << 720 << 95 << 0 << 12.000000;
        QTest::newRow("19 Hz 720 bw 95 @60") << 19 << 720 << 95 << 60 << 0.183683;
        QTest::newRow("19 Hz 720 bw 95 @100") << 19 << 720 << 95 << 100 << 0.014219;
        QTest::newRow("19 Hz 720 bw 95 @124") << 19 << 720 << 95 << 124 << 0.003094;
        QTest::newRow("19 Hz 720 bw 95 @150") << 19 << 720 << 95 << 150 << 0.000592;
        QTest::newRow("19 Hz 720 bw 95 @200") << 19 << 720 << 95 << 200 << 0.000023;
        QTest::newRow("19 Hz 720 bw 95 @240") << 19 << 720 << 95 << 240 << 0.000000;
        // The upper end of the grid, with the full -6 dB at index 240. The expected -0.000000 far
        // below the band is a rounded small negative number; the sign of such a zero makes no
        // difference to the comparison, which takes the absolute difference.
        QTest::newRow("40000 Hz 540 bw 150 @0") << 40000 << 540 << 150 << 0 << -0.000000;
        QTest::newRow("40000 Hz 540 bw 150 @60") << 40000 << 540 << 150 << 60 << -0.000011;
        QTest::newRow("40000 Hz 540 bw 150 @100") << 40000 << 540 << 150 << 100 << -0.000140;
        QTest::newRow("40000 Hz 540 bw 150 @124") << 40000 << 540 << 150 << 124 << -0.000645;
        QTest::newRow("40000 Hz 540 bw 150 @150") << 40000 << 540 << 150 << 150 << -0.003368;
        QTest::newRow("40000 Hz 540 bw 150 @200") << 40000 << 540 << 150 << 200 << -0.088357;
        QTest::newRow("40000 Hz 540 bw 150 @240") << 40000 << 540 << 150 << 240 << -6.000000;
    // ties: peaking(frequency, +6 dB, index 95) at both neighbours
        QTest::newRow("tie 20 Hz @0") << 20 << 660 << 95 << 0 << 5.953690;
        // In these pairs the frequency lies between two neighbouring points, and the band must be
        // centred on the upper one: 20 Hz gives the full 6 dB at index 1 and 5.953690 at index 0.
        // Choosing the lower neighbour would swap the two values, an error of about 0.05 dB and
        // far outside the tolerance.
        QTest::newRow("tie 20 Hz @1") << 20 << 660 << 95 << 1 << 6.000000;
        QTest::newRow("tie 101 Hz @51") << 101 << 660 << 95 << 51 << 5.948397;
        QTest::newRow("tie 101 Hz @52") << 101 << 660 << 95 << 52 << 6.000000;
        QTest::newRow("tie 2125 Hz @147") << 2125 << 660 << 95 << 147 << 5.947955;
        QTest::newRow("tie 2125 Hz @148") << 2125 << 660 << 95 << 148 << 6.000000;
        // clang-format on
    }
    // Checks one point of one band. The function under test computes the complete row, though a
    // single value is read from it, so a row in the table costs a full computation.
    void peakingBand()
    {
        QFETCH(int, frequency);
        QFETCH(int, gainCode);
        QFETCH(int, bandwidthIndex);
        QFETCH(int, point);
        QFETCH(double, expected);
        ResponseRow power;
        computePeakingPower(frequency, gainCode, bandwidthIndex, power);
        // The model works in power, and the conversion to dB is part of what is tested. point has
        // to be a valid index of the row; the table stays within 0 to 240.
        const double db = powerToDb(power[point]);
        // The absolute tolerance is needed because QCOMPARE on doubles is relative: against an
        // expected value of zero it would reject even a difference of 0.0000001. The message
        // prints the computed value with six decimals, so it can be held directly against the
        // table.
        QVERIFY2(qAbs(db - expected) < toleranceDb, qPrintable(QString::number(db, 'f', 6)));
    }

    void crossover_data()
    {
        // As in the peaking table, the order of the columns is the order in which the rows stream
        // their values. highPass is a bool here and is turned into a FilterPass in the test
        // function. The row names leave out the frequency where it is 1000 Hz and give
        // family/slope code and index.
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("slopeCode");
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("expected");
        // clang-format off
    // crossover(high, frequency, family, slope code) at grid index j
        QTest::newRow("HP 0/0 @60") << true << 1000 << 0 << 0 << 60 << -17.653612;
        QTest::newRow("HP 0/0 @100") << true << 1000 << 0 << 0 << 100 << -7.417747;
        // The grid point next to the corner frequency. The high-pass shows -2.976236 here and the
        // matching low-pass further down -3.044633, on either side of the -3.01 dB of an exact
        // corner, because index 124 lies a little above 1000 Hz. Unlike a peaking band, the
        // crossover is not moved to the grid point.
        QTest::newRow("HP 0/0 @124") << true << 1000 << 0 << 0 << 124 << -2.976236;
        QTest::newRow("HP 0/0 @150") << true << 1000 << 0 << 0 << 150 << -0.749714;
        QTest::newRow("HP 0/0 @200") << true << 1000 << 0 << 0 << 200 << -0.031214;
        // Family 0 with code 1 is the code 0 filter applied twice, which doubles its dB values: 2
        // x -17.653612 gives the -35.307223 expected here, up to rounding. The corner accordingly
        // drops from about -3 to about -6 dB.
        QTest::newRow("HP 0/1 @60") << true << 1000 << 0 << 1 << 60 << -35.307223;
        QTest::newRow("HP 0/1 @100") << true << 1000 << 0 << 1 << 100 << -14.835494;
        QTest::newRow("HP 0/1 @124") << true << 1000 << 0 << 1 << 124 << -5.952472;
        QTest::newRow("HP 0/1 @150") << true << 1000 << 0 << 1 << 150 << -1.499429;
        QTest::newRow("HP 0/1 @200") << true << 1000 << 0 << 1 << 200 << -0.062428;
        // This one is a cascade of two different filters, whose dB values add: family 0 code 0 and
        // family 1 code 1 give -17.653612 - 35.156928 = -52.810540 at index 60.
        QTest::newRow("HP 0/2 @60") << true << 1000 << 0 << 2 << 60 << -52.810540;
        QTest::newRow("HP 0/2 @100") << true << 1000 << 0 << 2 << 100 << -20.709290;
        QTest::newRow("HP 0/2 @124") << true << 1000 << 0 << 2 << 124 << -5.883214;
        QTest::newRow("HP 0/2 @150") << true << 1000 << 0 << 2 << 150 << -0.888357;
        QTest::newRow("HP 0/2 @200") << true << 1000 << 0 << 2 << 200 << -0.030930;
        // Twice the filter of family 1 code 1: 2 x -35.156928 = -70.313856. Small positive values
        // such as the 0.000567 at index 200 belong to the expected response, so the model must not
        // cut its result off at 0 dB.
        QTest::newRow("HP 0/3 @60") << true << 1000 << 0 << 3 << 60 << -70.313856;
        QTest::newRow("HP 0/3 @100") << true << 1000 << 0 << 3 << 100 << -26.583086;
        QTest::newRow("HP 0/3 @124") << true << 1000 << 0 << 3 << 124 << -5.813957;
        QTest::newRow("HP 0/3 @150") << true << 1000 << 0 << 3 << 150 << -0.277285;
        QTest::newRow("HP 0/3 @200") << true << 1000 << 0 << 3 << 200 << 0.000567;
        QTest::newRow("HP 0/4 @60") << true << 1000 << 0 << 4 << 60 << -87.899528;
        QTest::newRow("HP 0/4 @100") << true << 1000 << 0 << 4 << 100 << -33.138986;
        QTest::newRow("HP 0/4 @124") << true << 1000 << 0 << 4 << 124 << -6.577709;
        QTest::newRow("HP 0/4 @150") << true << 1000 << 0 << 4 << 150 << -0.289329;
        QTest::newRow("HP 0/4 @200") << true << 1000 << 0 << 4 << 200 << -0.002648;
        // Twice family 1 code 2: 2 x -52.735279 = -105.470558. A change to a section that both
        // families share will therefore show up in both groups of rows.
        QTest::newRow("HP 0/5 @60") << true << 1000 << 0 << 5 << 60 << -105.470558;
        QTest::newRow("HP 0/5 @100") << true << 1000 << 0 << 5 << 100 << -39.389943;
        QTest::newRow("HP 0/5 @124") << true << 1000 << 0 << 5 << 124 << -5.817831;
        QTest::newRow("HP 0/5 @150") << true << 1000 << 0 << 5 << 150 << -0.057913;
        QTest::newRow("HP 0/5 @200") << true << 1000 << 0 << 5 << 200 << -0.000003;
        QTest::newRow("HP 0/6 @60") << true << 1000 << 0 << 6 << 60 << -123.054537;
        QTest::newRow("HP 0/6 @100") << true << 1000 << 0 << 6 << 100 << -45.998152;
        QTest::newRow("HP 0/6 @124") << true << 1000 << 0 << 6 << 124 << -6.416383;
        QTest::newRow("HP 0/6 @150") << true << 1000 << 0 << 6 << 150 << -0.111466;
        QTest::newRow("HP 0/6 @200") << true << 1000 << 0 << 6 << 200 << -0.002278;
        // Doubling is not a rule for the whole family. Twice family 1 code 3 would be -140.629114
        // at index 60, while -140.625101 is expected; the difference of 0.004 dB is four times the
        // tolerance, so this filter cannot be built by reusing the other.
        QTest::newRow("HP 0/7 @60") << true << 1000 << 0 << 7 << 60 << -140.625101;
        QTest::newRow("HP 0/7 @100") << true << 1000 << 0 << 7 << 100 << -52.361440;
        QTest::newRow("HP 0/7 @124") << true << 1000 << 0 << 7 << 124 << -5.350963;
        QTest::newRow("HP 0/7 @150") << true << 1000 << 0 << 7 << 150 << 0.031703;
        QTest::newRow("HP 0/7 @200") << true << 1000 << 0 << 7 << 200 << 0.000888;
        // On the high-pass side the three families differ even at code 0: index 60 expects -17.65
        // dB for family 0, -14.68 for family 1 and -12.71 for family 2. The low-pass rows behave
        // differently at this code.
        QTest::newRow("HP 1/0 @60") << true << 1000 << 1 << 0 << 60 << -14.682960;
        QTest::newRow("HP 1/0 @100") << true << 1000 << 1 << 0 << 100 << -5.106231;
        QTest::newRow("HP 1/0 @124") << true << 1000 << 1 << 0 << 124 << -1.726566;
        QTest::newRow("HP 1/0 @150") << true << 1000 << 1 << 0 << 150 << -0.387972;
        QTest::newRow("HP 1/0 @200") << true << 1000 << 1 << 0 << 200 << -0.015508;
        QTest::newRow("HP 1/1 @60") << true << 1000 << 1 << 1 << 60 << -35.156928;
        QTest::newRow("HP 1/1 @100") << true << 1000 << 1 << 1 << 100 << -13.291543;
        QTest::newRow("HP 1/1 @124") << true << 1000 << 1 << 1 << 124 << -2.906978;
        QTest::newRow("HP 1/1 @150") << true << 1000 << 1 << 1 << 150 << -0.138642;
        QTest::newRow("HP 1/1 @200") << true << 1000 << 1 << 1 << 200 << 0.000284;
        QTest::newRow("HP 1/2 @60") << true << 1000 << 1 << 2 << 60 << -52.735279;
        QTest::newRow("HP 1/2 @100") << true << 1000 << 1 << 2 << 100 << -19.694971;
        QTest::newRow("HP 1/2 @124") << true << 1000 << 1 << 2 << 124 << -2.908915;
        QTest::newRow("HP 1/2 @150") << true << 1000 << 1 << 2 << 150 << -0.028956;
        QTest::newRow("HP 1/2 @200") << true << 1000 << 1 << 2 << 200 << -0.000002;
        // From here up to code 7 the corner of family 1 stays near -3 dB while the stop band
        // deepens by about 17.6 dB per code at index 60. Family 0 stays near -6 dB from code 1 on,
        // which is the quickest way to tell the two apart in a failing row.
        QTest::newRow("HP 1/3 @60") << true << 1000 << 1 << 3 << 60 << -70.314557;
        QTest::newRow("HP 1/3 @100") << true << 1000 << 1 << 3 << 100 << -26.214581;
        QTest::newRow("HP 1/3 @124") << true << 1000 << 1 << 3 << 124 << -2.872066;
        QTest::newRow("HP 1/3 @150") << true << 1000 << 1 << 3 << 150 << -0.011710;
        QTest::newRow("HP 1/3 @200") << true << 1000 << 1 << 3 << 200 << -0.000372;
        QTest::newRow("HP 1/4 @60") << true << 1000 << 1 << 4 << 60 << -87.890782;
        QTest::newRow("HP 1/4 @100") << true << 1000 << 1 << 4 << 100 << -32.734494;
        QTest::newRow("HP 1/4 @124") << true << 1000 << 1 << 4 << 124 << -2.804649;
        QTest::newRow("HP 1/4 @150") << true << 1000 << 1 << 4 << 150 << 0.011753;
        QTest::newRow("HP 1/4 @200") << true << 1000 << 1 << 4 << 200 << 0.000544;
        QTest::newRow("HP 1/5 @60") << true << 1000 << 1 << 5 << 60 << -105.466828;
        QTest::newRow("HP 1/5 @100") << true << 1000 << 1 << 5 << 100 << -39.259822;
        QTest::newRow("HP 1/5 @124") << true << 1000 << 1 << 5 << 124 << -2.743272;
        QTest::newRow("HP 1/5 @150") << true << 1000 << 1 << 5 << 150 << 0.032459;
        QTest::newRow("HP 1/5 @200") << true << 1000 << 1 << 5 << 200 << 0.001540;
        QTest::newRow("HP 1/6 @60") << true << 1000 << 1 << 6 << 60 << -123.053827;
        QTest::newRow("HP 1/6 @100") << true << 1000 << 1 << 6 << 100 << -45.895040;
        QTest::newRow("HP 1/6 @124") << true << 1000 << 1 << 6 << 124 << -2.864804;
        QTest::newRow("HP 1/6 @150") << true << 1000 << 1 << 6 << 150 << -0.043605;
        QTest::newRow("HP 1/6 @200") << true << 1000 << 1 << 6 << 200 << -0.002045;
        QTest::newRow("HP 1/7 @60") << true << 1000 << 1 << 7 << 60 << -140.628073;
        QTest::newRow("HP 1/7 @100") << true << 1000 << 1 << 7 << 100 << -52.403231;
        QTest::newRow("HP 1/7 @124") << true << 1000 << 1 << 7 << 124 << -2.770918;
        QTest::newRow("HP 1/7 @150") << true << 1000 << 1 << 7 << 150 << -0.007132;
        QTest::newRow("HP 1/7 @200") << true << 1000 << 1 << 7 << 200 << -0.000300;
        // Family 2 rolls off more gently around the corner. With code 7 it reaches -22.5 dB at
        // index 100, where family 1 reaches -52.4 dB, so a mix-up of the families is most visible
        // there and not at index 124, where both are near -3 dB.
        QTest::newRow("HP 2/0 @60") << true << 1000 << 2 << 0 << 60 << -12.706329;
        QTest::newRow("HP 2/0 @100") << true << 1000 << 2 << 0 << 100 << -3.788500;
        QTest::newRow("HP 2/0 @124") << true << 1000 << 2 << 0 << 124 << -1.150775;
        QTest::newRow("HP 2/0 @150") << true << 1000 << 2 << 0 << 150 << -0.245165;
        QTest::newRow("HP 2/0 @200") << true << 1000 << 2 << 0 << 200 << -0.009645;
        QTest::newRow("HP 2/1 @60") << true << 1000 << 2 << 1 << 60 << -31.026901;
        QTest::newRow("HP 2/1 @100") << true << 1000 << 2 << 1 << 100 << -9.463617;
        QTest::newRow("HP 2/1 @124") << true << 1000 << 2 << 1 << 124 << -1.349150;
        QTest::newRow("HP 2/1 @150") << true << 1000 << 2 << 1 << 150 << -0.050982;
        QTest::newRow("HP 2/1 @200") << true << 1000 << 2 << 1 << 200 << 0.000229;
        QTest::newRow("HP 2/2 @60") << true << 1000 << 2 << 2 << 60 << -43.987910;
        QTest::newRow("HP 2/2 @100") << true << 1000 << 2 << 2 << 100 << -13.503514;
        QTest::newRow("HP 2/2 @124") << true << 1000 << 2 << 2 << 124 << -2.778032;
        QTest::newRow("HP 2/2 @150") << true << 1000 << 2 << 2 << 150 << -0.378967;
        QTest::newRow("HP 2/2 @200") << true << 1000 << 2 << 2 << 200 << -0.012803;
        QTest::newRow("HP 2/3 @60") << true << 1000 << 2 << 3 << 60 << -56.416569;
        QTest::newRow("HP 2/3 @100") << true << 1000 << 2 << 3 << 100 << -15.350312;
        QTest::newRow("HP 2/3 @124") << true << 1000 << 2 << 3 << 124 << -2.787815;
        QTest::newRow("HP 2/3 @150") << true << 1000 << 2 << 3 << 150 << -0.458474;
        QTest::newRow("HP 2/3 @200") << true << 1000 << 2 << 3 << 200 << -0.017018;
        QTest::newRow("HP 2/4 @60") << true << 1000 << 2 << 4 << 60 << -70.563855;
        QTest::newRow("HP 2/4 @100") << true << 1000 << 2 << 4 << 100 << -19.437875;
        QTest::newRow("HP 2/4 @124") << true << 1000 << 2 << 4 << 124 << -2.871536;
        QTest::newRow("HP 2/4 @150") << true << 1000 << 2 << 4 << 150 << -0.382865;
        QTest::newRow("HP 2/4 @200") << true << 1000 << 2 << 4 << 200 << -0.013320;
        QTest::newRow("HP 2/5 @60") << true << 1000 << 2 << 5 << 60 << -82.713586;
        QTest::newRow("HP 2/5 @100") << true << 1000 << 2 << 5 << 100 << -20.656575;
        QTest::newRow("HP 2/5 @124") << true << 1000 << 2 << 5 << 124 << -3.130849;
        QTest::newRow("HP 2/5 @150") << true << 1000 << 2 << 5 << 150 << -0.519303;
        QTest::newRow("HP 2/5 @200") << true << 1000 << 2 << 5 << 200 << -0.019346;
        QTest::newRow("HP 2/6 @60") << true << 1000 << 2 << 6 << 60 << -92.262787;
        QTest::newRow("HP 2/6 @100") << true << 1000 << 2 << 6 << 100 << -21.354259;
        QTest::newRow("HP 2/6 @124") << true << 1000 << 2 << 6 << 124 << -2.489220;
        QTest::newRow("HP 2/6 @150") << true << 1000 << 2 << 6 << 150 << -0.359955;
        QTest::newRow("HP 2/6 @200") << true << 1000 << 2 << 6 << 200 << -0.012865;
        QTest::newRow("HP 2/7 @60") << true << 1000 << 2 << 7 << 60 << -104.964722;
        QTest::newRow("HP 2/7 @100") << true << 1000 << 2 << 7 << 100 << -22.535981;
        QTest::newRow("HP 2/7 @124") << true << 1000 << 2 << 7 << 124 << -2.970631;
        QTest::newRow("HP 2/7 @150") << true << 1000 << 2 << 7 << 150 << -0.500583;
        QTest::newRow("HP 2/7 @200") << true << 1000 << 2 << 7 << 200 << -0.018657;
        // The low-pass rows use the same settings and points with the pass band on the other side,
        // so index 60 is now nearly flat and index 200 deep in the stop band.
        QTest::newRow("LP 0/0 @60") << false << 1000 << 0 << 0 << 60 << -0.075193;
        QTest::newRow("LP 0/0 @100") << false << 1000 << 0 << 0 << 100 << -0.868370;
        QTest::newRow("LP 0/0 @124") << false << 1000 << 0 << 0 << 124 << -3.044633;
        QTest::newRow("LP 0/0 @150") << false << 1000 << 0 << 0 << 150 << -7.998351;
        QTest::newRow("LP 0/0 @200") << false << 1000 << 0 << 0 << 200 << -21.449970;
        // The cascade relations of the high-pass rows hold here as well. Doubling code 0 gives 2 x
        // -21.449970 = -42.899940 at index 200, which matches the expected value up to rounding.
        QTest::newRow("LP 0/1 @60") << false << 1000 << 0 << 1 << 60 << -0.150386;
        QTest::newRow("LP 0/1 @100") << false << 1000 << 0 << 1 << 100 << -1.736740;
        QTest::newRow("LP 0/1 @124") << false << 1000 << 0 << 1 << 124 << -6.089267;
        QTest::newRow("LP 0/1 @150") << false << 1000 << 0 << 1 << 150 << -15.996702;
        QTest::newRow("LP 0/1 @200") << false << 1000 << 0 << 1 << 200 << -42.899941;
        // Again the sum of family 0 code 0 and family 1 code 1: -21.449970 - 42.837229 =
        // -64.287199 at index 200, within rounding of the reference.
        QTest::newRow("LP 0/2 @60") << false << 1000 << 0 << 2 << 60 << -0.075284;
        QTest::newRow("LP 0/2 @100") << false << 1000 << 0 << 2 << 100 << -1.061160;
        QTest::newRow("LP 0/2 @124") << false << 1000 << 0 << 2 << 124 << -6.088407;
        QTest::newRow("LP 0/2 @150") << false << 1000 << 0 << 2 << 150 << -22.634267;
        QTest::newRow("LP 0/2 @200") << false << 1000 << 0 << 2 << 200 << -64.287200;
        QTest::newRow("LP 0/3 @60") << false << 1000 << 0 << 3 << 60 << -0.000182;
        QTest::newRow("LP 0/3 @100") << false << 1000 << 0 << 3 << 100 << -0.385579;
        QTest::newRow("LP 0/3 @124") << false << 1000 << 0 << 3 << 124 << -6.087547;
        QTest::newRow("LP 0/3 @150") << false << 1000 << 0 << 3 << 150 << -29.271832;
        QTest::newRow("LP 0/3 @200") << false << 1000 << 0 << 3 << 200 << -85.674459;
        QTest::newRow("LP 0/4 @60") << false << 1000 << 0 << 4 << 60 << -0.007435;
        QTest::newRow("LP 0/4 @100") << false << 1000 << 0 << 4 << 100 << -0.392102;
        QTest::newRow("LP 0/4 @124") << false << 1000 << 0 << 4 << 124 << -6.919697;
        QTest::newRow("LP 0/4 @150") << false << 1000 << 0 << 4 << 150 << -36.532513;
        QTest::newRow("LP 0/4 @200") << false << 1000 << 0 << 4 << 200 << -107.096431;
        QTest::newRow("LP 0/5 @60") << false << 1000 << 0 << 5 << 60 << -0.000046;
        QTest::newRow("LP 0/5 @100") << false << 1000 << 0 << 5 << 100 << -0.093682;
        QTest::newRow("LP 0/5 @124") << false << 1000 << 0 << 5 << 124 << -6.228216;
        QTest::newRow("LP 0/5 @150") << false << 1000 << 0 << 5 << 150 << -43.549734;
        QTest::newRow("LP 0/5 @200") << false << 1000 << 0 << 5 << 200 << -128.512542;
        QTest::newRow("LP 0/6 @60") << false << 1000 << 0 << 6 << 60 << -0.005606;
        QTest::newRow("LP 0/6 @100") << false << 1000 << 0 << 6 << 100 << -0.152514;
        QTest::newRow("LP 0/6 @124") << false << 1000 << 0 << 6 << 124 << -6.895166;
        QTest::newRow("LP 0/6 @150") << false << 1000 << 0 << 6 << 150 << -50.851924;
        QTest::newRow("LP 0/6 @200") << false << 1000 << 0 << 6 << 200 << -149.933573;
        // The response rises slightly above 0 dB below the corner, 0.033574 at index 100. That is
        // over thirty times the tolerance, so limiting the curve to 0 dB would fail this row.
        QTest::newRow("LP 0/7 @60") << false << 1000 << 0 << 7 << 60 << 0.002249;
        QTest::newRow("LP 0/7 @100") << false << 1000 << 0 << 7 << 100 << 0.033574;
        QTest::newRow("LP 0/7 @124") << false << 1000 << 0 << 7 << 124 << -5.898143;
        QTest::newRow("LP 0/7 @150") << false << 1000 << 0 << 7 << 150 << -57.957392;
        QTest::newRow("LP 0/7 @200") << false << 1000 << 0 << 7 << 200 << -171.349164;
        // At code 0 the low-pass ignores the family: these five values are the same as for 0/0,
        // and they return once more for 2/0. The high-pass has three different filters at this
        // code, so the two passes cannot share one rule for it.
        QTest::newRow("LP 1/0 @60") << false << 1000 << 1 << 0 << 60 << -0.075193;
        QTest::newRow("LP 1/0 @100") << false << 1000 << 1 << 0 << 100 << -0.868370;
        QTest::newRow("LP 1/0 @124") << false << 1000 << 1 << 0 << 124 << -3.044633;
        QTest::newRow("LP 1/0 @150") << false << 1000 << 1 << 0 << 150 << -7.998351;
        QTest::newRow("LP 1/0 @200") << false << 1000 << 1 << 0 << 200 << -21.449970;
        QTest::newRow("LP 1/1 @60") << false << 1000 << 1 << 1 << 60 << -0.000091;
        QTest::newRow("LP 1/1 @100") << false << 1000 << 1 << 1 << 100 << -0.192790;
        QTest::newRow("LP 1/1 @124") << false << 1000 << 1 << 1 << 124 << -3.043774;
        QTest::newRow("LP 1/1 @150") << false << 1000 << 1 << 1 << 150 << -14.635916;
        QTest::newRow("LP 1/1 @200") << false << 1000 << 1 << 1 << 200 << -42.837229;
        QTest::newRow("LP 1/2 @60") << false << 1000 << 1 << 2 << 60 << -0.000023;
        QTest::newRow("LP 1/2 @100") << false << 1000 << 1 << 2 << 100 << -0.046841;
        QTest::newRow("LP 1/2 @124") << false << 1000 << 1 << 2 << 124 << -3.114108;
        QTest::newRow("LP 1/2 @150") << false << 1000 << 1 << 2 << 150 << -21.774867;
        QTest::newRow("LP 1/2 @200") << false << 1000 << 1 << 2 << 200 << -64.256271;
        QTest::newRow("LP 1/3 @60") << false << 1000 << 1 << 3 << 60 << -0.000882;
        QTest::newRow("LP 1/3 @100") << false << 1000 << 1 << 3 << 100 << -0.017074;
        QTest::newRow("LP 1/3 @124") << false << 1000 << 1 << 3 << 124 << -3.145656;
        QTest::newRow("LP 1/3 @150") << false << 1000 << 1 << 3 << 150 << -29.006257;
        QTest::newRow("LP 1/3 @200") << false << 1000 << 1 << 3 << 200 << -85.675398;
        QTest::newRow("LP 1/4 @60") << false << 1000 << 1 << 4 << 60 << 0.001311;
        QTest::newRow("LP 1/4 @100") << false << 1000 << 1 << 4 << 100 << 0.012390;
        QTest::newRow("LP 1/4 @124") << false << 1000 << 1 << 4 << 124 << -3.146637;
        QTest::newRow("LP 1/4 @150") << false << 1000 << 1 << 4 << 150 << -36.231432;
        QTest::newRow("LP 1/4 @200") << false << 1000 << 1 << 4 << 200 << -107.093238;
        QTest::newRow("LP 1/5 @60") << false << 1000 << 1 << 5 << 60 << 0.003684;
        QTest::newRow("LP 1/5 @100") << false << 1000 << 1 << 5 << 100 << 0.036439;
        QTest::newRow("LP 1/5 @124") << false << 1000 << 1 << 5 << 124 << -3.153658;
        QTest::newRow("LP 1/5 @150") << false << 1000 << 1 << 5 << 150 << -43.459363;
        QTest::newRow("LP 1/5 @200") << false << 1000 << 1 << 5 << 200 << -128.510999;
        QTest::newRow("LP 1/6 @60") << false << 1000 << 1 << 6 << 60 << -0.004896;
        QTest::newRow("LP 1/6 @100") << false << 1000 << 1 << 6 << 100 << -0.049403;
        QTest::newRow("LP 1/6 @124") << false << 1000 << 1 << 6 << 124 << -3.343587;
        QTest::newRow("LP 1/6 @150") << false << 1000 << 1 << 6 << 150 << -50.784064;
        QTest::newRow("LP 1/6 @200") << false << 1000 << 1 << 6 << 200 << -149.933341;
        QTest::newRow("LP 1/7 @60") << false << 1000 << 1 << 7 << 60 << -0.000724;
        QTest::newRow("LP 1/7 @100") << false << 1000 << 1 << 7 << 100 << -0.008222;
        QTest::newRow("LP 1/7 @124") << false << 1000 << 1 << 7 << 124 << -3.318107;
        QTest::newRow("LP 1/7 @150") << false << 1000 << 1 << 7 << 150 << -57.996232;
        QTest::newRow("LP 1/7 @200") << false << 1000 << 1 << 7 << 200 << -171.350352;
        QTest::newRow("LP 2/0 @60") << false << 1000 << 2 << 0 << 60 << -0.075193;
        QTest::newRow("LP 2/0 @100") << false << 1000 << 2 << 0 << 100 << -0.868370;
        QTest::newRow("LP 2/0 @124") << false << 1000 << 2 << 0 << 124 << -3.044633;
        QTest::newRow("LP 2/0 @150") << false << 1000 << 2 << 0 << 150 << -7.998351;
        QTest::newRow("LP 2/0 @200") << false << 1000 << 2 << 0 << 200 << -21.449970;
        // Family 2 is a filter of its own from code 1 on. At index 200 it expects -38.71 dB,
        // against -42.90 for family 0 and -42.84 for family 1.
        QTest::newRow("LP 2/1 @60") << false << 1000 << 2 << 1 << 60 << -0.047141;
        QTest::newRow("LP 2/1 @100") << false << 1000 << 2 << 1 << 100 << -0.627951;
        QTest::newRow("LP 2/1 @124") << false << 1000 << 2 << 1 << 124 << -3.058884;
        QTest::newRow("LP 2/1 @150") << false << 1000 << 2 << 1 << 150 << -11.774409;
        QTest::newRow("LP 2/1 @200") << false << 1000 << 2 << 1 << 200 << -38.711579;
        QTest::newRow("LP 2/2 @60") << false << 1000 << 2 << 2 << 60 << -0.046866;
        QTest::newRow("LP 2/2 @100") << false << 1000 << 2 << 2 << 100 << -0.608322;
        QTest::newRow("LP 2/2 @124") << false << 1000 << 2 << 2 << 124 << -3.064128;
        QTest::newRow("LP 2/2 @150") << false << 1000 << 2 << 2 << 150 << -14.899780;
        QTest::newRow("LP 2/2 @200") << false << 1000 << 2 << 2 << 200 << -55.468935;
        QTest::newRow("LP 2/3 @60") << false << 1000 << 2 << 3 << 60 << -0.046146;
        QTest::newRow("LP 2/3 @100") << false << 1000 << 2 << 3 << 100 << -0.598749;
        QTest::newRow("LP 2/3 @124") << false << 1000 << 2 << 3 << 124 << -3.013996;
        QTest::newRow("LP 2/3 @150") << false << 1000 << 2 << 3 << 150 << -17.198022;
        QTest::newRow("LP 2/3 @200") << false << 1000 << 2 << 3 << 200 << -71.416175;
        QTest::newRow("LP 2/4 @60") << false << 1000 << 2 << 4 << 60 << -0.049711;
        QTest::newRow("LP 2/4 @100") << false << 1000 << 2 << 4 << 100 << -0.636279;
        QTest::newRow("LP 2/4 @124") << false << 1000 << 2 << 4 << 124 << -3.061826;
        QTest::newRow("LP 2/4 @150") << false << 1000 << 2 << 4 << 150 << -18.555000;
        QTest::newRow("LP 2/4 @200") << false << 1000 << 2 << 4 << 200 << -86.178282;
        QTest::newRow("LP 2/5 @60") << false << 1000 << 2 << 5 << 60 << -0.050427;
        QTest::newRow("LP 2/5 @100") << false << 1000 << 2 << 5 << 100 << -0.644064;
        QTest::newRow("LP 2/5 @124") << false << 1000 << 2 << 5 << 124 << -3.060790;
        QTest::newRow("LP 2/5 @150") << false << 1000 << 2 << 5 << 150 << -19.211883;
        QTest::newRow("LP 2/5 @200") << false << 1000 << 2 << 5 << 200 << -100.095955;
        QTest::newRow("LP 2/6 @60") << false << 1000 << 2 << 6 << 60 << -0.050847;
        QTest::newRow("LP 2/6 @100") << false << 1000 << 2 << 6 << 100 << -0.648533;
        QTest::newRow("LP 2/6 @124") << false << 1000 << 2 << 6 << 124 << -3.059396;
        QTest::newRow("LP 2/6 @150") << false << 1000 << 2 << 6 << 150 << -19.345055;
        QTest::newRow("LP 2/6 @200") << false << 1000 << 2 << 6 << 200 << -113.231704;
        // A higher code does not attenuate more at every point. At index 150 code 7 gives -19.17
        // dB and code 6 -19.35 dB, although at index 200 code 7 is some 12 dB deeper. A test that
        // expected steadily growing attenuation near the corner would be wrong.
        QTest::newRow("LP 2/7 @60") << false << 1000 << 2 << 7 << 60 << -0.051177;
        QTest::newRow("LP 2/7 @100") << false << 1000 << 2 << 7 << 100 << -0.652105;
        QTest::newRow("LP 2/7 @124") << false << 1000 << 2 << 7 << 124 << -3.061600;
        QTest::newRow("LP 2/7 @150") << false << 1000 << 2 << 7 << 150 << -19.165144;
        QTest::newRow("LP 2/7 @200") << false << 1000 << 2 << 7 << 200 << -125.729492;
    // edges of the off rules
        QTest::newRow("HP 21 Hz 0/0 @0") << true << 21 << 0 << 0 << 0 << -3.296693;
        // A high-pass at 20 Hz is off, as flatCrossover checks, so 21 Hz is the first whole
        // frequency at which it acts. Its effect sits at the bottom of the grid, -3.296693 dB at
        // index 0, and has all but gone by index 124.
        QTest::newRow("HP 21 Hz 0/0 @124") << true << 21 << 0 << 0 << 124 << -0.001884;
        QTest::newRow("HP 21 Hz 0/0 @240") << true << 21 << 0 << 0 << 240 << -0.000000;
        QTest::newRow("HP 21 Hz 1/0 @0") << true << 21 << 1 << 0 << 0 << -1.941107;
        QTest::newRow("HP 21 Hz 1/0 @124") << true << 21 << 1 << 0 << 124 << -0.000934;
        QTest::newRow("HP 21 Hz 1/0 @240") << true << 21 << 1 << 0 << 240 << -0.000000;
        // The counterpart at the top: a low-pass at 40000 Hz is off, and 1 Hz below it the filter
        // must be fully in force, with about -3 dB at index 240. There is no gradual fading in
        // near the limit.
        QTest::newRow("LP 39999 Hz 0/0 @0") << false << 39999 << 0 << 0 << 0 << -0.000000;
        QTest::newRow("LP 39999 Hz 0/0 @124") << false << 39999 << 0 << 0 << 124 << -0.000340;
        QTest::newRow("LP 39999 Hz 0/0 @240") << false << 39999 << 0 << 0 << 240 << -3.010867;
        // The steepest family 2 filter at the same edge. The -26.974832 dB at index 240 makes it
        // plain that the slope code still counts here, where the row before would pass with any
        // filter that is 3 dB down at the corner.
        QTest::newRow("LP 39999 Hz 2/7 @0") << false << 39999 << 2 << 7 << 0 << -0.000001;
        QTest::newRow("LP 39999 Hz 2/7 @124") << false << 39999 << 2 << 7 << 124 << -0.001653;
        QTest::newRow("LP 39999 Hz 2/7 @240") << false << 39999 << 2 << 7 << 240 << -26.974832;
        // An unknown family is not flat in this one case: a low-pass with code 0 does not look at
        // the family, so 3/0 gives the -3.044633 of 0/0 at index 124. The same family with code 1
        // is off, as is a high-pass with family 3 and code 0.
        QTest::newRow("LP 1000 Hz 3/0 @0") << false << 1000 << 3 << 0 << 0 << -0.001684;
        QTest::newRow("LP 1000 Hz 3/0 @124") << false << 1000 << 3 << 0 << 124 << -3.044633;
        QTest::newRow("LP 1000 Hz 3/0 @240") << false << 1000 << 3 << 0 << 240 << -41.138610;
        // A second unknown family with the same values as 3/0, so the rule cannot be tied to the
        // number 3.
        QTest::newRow("LP 1000 Hz 7/0 @0") << false << 1000 << 7 << 0 << 0 << -0.001684;
        QTest::newRow("LP 1000 Hz 7/0 @124") << false << 1000 << 7 << 0 << 124 << -3.044633;
        QTest::newRow("LP 1000 Hz 7/0 @240") << false << 1000 << 7 << 0 << 240 << -41.138610;
        // clang-format on
    }
    // Follows the same path as peakingBand: fill the row, convert one point, compare. Both passes
    // run through one function of the model and differ in the FilterPass argument alone.
    void crossover()
    {
        QFETCH(bool, highPass);
        QFETCH(int, frequency);
        QFETCH(int, family);
        QFETCH(int, slopeCode);
        QFETCH(int, point);
        QFETCH(double, expected);
        ResponseRow power;
        computeCrossoverPower(highPass ? FilterPass::HighPass : FilterPass::LowPass, frequency,
            family, slopeCode, power);
        const double db = powerToDb(power[point]);
        // An absolute limit treats the nearly flat pass band and the stop band at -171 dB alike.
        // At such depths the power is close to 1e-17, so 0.001 dB also demands that the model
        // keeps its relative precision for very small numbers.
        QVERIFY2(qAbs(db - expected) < toleranceDb, qPrintable(QString::number(db, 'f', 6)));
    }

    // Filters that are off (or unknown) are exactly 0 dB at every point.
    void flatCrossover_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("slopeCode");
        // A high-pass at 20 Hz must be flat whatever else is set. The steepest code and the
        // gentlest one are both tried, so an attenuation that is merely small at the edge would be
        // noticed.
        QTest::newRow("HP at 20 Hz LR 48") << true << 20 << 0 << 7;
        QTest::newRow("HP at 20 Hz Bessel 6") << true << 20 << 2 << 0;
        QTest::newRow("HP at 20 Hz unknown family") << true << 20 << 5 << 3;
        // The same rule for the low-pass at 40000 Hz, with two families and slopes. Together with
        // the rows at 39999 Hz in crossover_data this fixes the limit to the exact value.
        QTest::newRow("LP at 40000 Hz Butterworth 24") << false << 40000 << 1 << 3;
        QTest::newRow("LP at 40000 Hz Bessel 48") << false << 40000 << 2 << 7;
        // Slope codes run from 0 to 7. The first two values beyond are tried with both passes and
        // with different families at 1000 Hz, well inside the range where a valid code would
        // filter.
        QTest::newRow("HP code 8") << true << 1000 << 0 << 8;
        QTest::newRow("LP code 8") << false << 1000 << 2 << 8;
        QTest::newRow("HP code 9") << true << 1000 << 1 << 9;
        QTest::newRow("LP code 9") << false << 1000 << 0 << 9;
        // For a high-pass an unknown family is flat even at code 0. This is the opposite of the
        // low-pass rows 3/0 and 7/0 in crossover_data, so a common check of the family placed
        // before the choice of pass would break one side or the other.
        QTest::newRow("HP family 3 code 0") << true << 1000 << 3 << 0;
        QTest::newRow("HP family 3 code 1") << true << 1000 << 3 << 1;
        QTest::newRow("LP family 3 code 1") << false << 1000 << 3 << 1;
        // 255 is the largest value a byte can hold. Such a family must lead to a flat response and
        // not to a lookup outside the filter tables.
        QTest::newRow("LP family 255 code 7") << false << 1000 << 255 << 7;
    }
    void flatCrossover()
    {
        QFETCH(bool, highPass);
        QFETCH(int, frequency);
        QFETCH(int, family);
        QFETCH(int, slopeCode);
        ResponseRow power;
        // Starts the row with a value that is not neutral: as a power ratio, 2 is about +3 dB. If
        // the model returned early for a filter that is off and left the row as it was, the loop
        // below would fail at the first point.
        power.fill(2);
        computeCrossoverPower(highPass ? FilterPass::HighPass : FilterPass::LowPass, frequency,
            family, slopeCode, power);
        // Goes over the whole row, since a filter that is off must not leave a trace at either end
        // of the grid. The relative comparison of QCOMPARE is wanted here: against 0.0 it accepts
        // nothing but zero itself, so the powers have to come out as neutral exactly and not
        // within the tolerance used above.
        for (double v : power)
            QCOMPARE(powerToDb(v), 0.0);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestEqResponse)
#include "tst_eqresponse.moc"
