// Conversions between device codes, user units and screen pixels.

#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/tables.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <clocale>

namespace {

// Sets the C library's locale; one that is not installed is made from the
// system's locale sources into a folder of the test's own.
bool setCLocale(const QByteArray &name)
{
    // setlocale returns null for a locale it cannot load and then leaves the current one in force,
    // so a failed attempt here changes nothing.
    if (std::setlocale(LC_ALL, name.constData()))
        return true;
    // Static, so the folder outlives this call: LOCPATH keeps pointing into it, and a later call
    // finds the locale already made. It is removed when the process ends.
    static QTemporaryDir made;
    const QString path = made.filePath(QString::fromLatin1(name));
    // localedef takes the language and the character set apart: "de_DE.UTF-8" gives "de_DE" here,
    // and UTF-8 is passed on its own.
    const QString language = QString::fromLatin1(name.left(name.indexOf('.')));
    // QProcess::execute returns a negative number if the program cannot be started or crashes, so
    // a machine without localedef ends up here as well and the caller can skip.
    if (!QFileInfo::exists(path)
        && QProcess::execute(QStringLiteral("localedef"),
               { QStringLiteral("-i"), language, QStringLiteral("-f"), QStringLiteral("UTF-8"),
                   path })
            != 0)
        return false;
    // Must come before the second setlocale, which looks in this folder only once LOCPATH names
    // it. The variable stays set for the rest of the process.
    qputenv("LOCPATH", QFile::encodeName(made.path()));
    return std::setlocale(LC_ALL, name.constData()) != nullptr;
}

} // namespace

// Most tests here are tables whose "function" column names the conversion to call. A new name
// needs its own branch in the test body, since a name that matches no branch leaves the result at
// 0.
class TestEncodings : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each data row, not just once per test function, so rows do not
    // depend on their order.
    void init() { resetTestState(); }

    void gainAndPixels_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<double>("expected");
        // The raw gain counts tenths of a dB with 600 as zero: (480 - 600) / 10 = -12 and (605 -
        // 600) / 10 = 0.5.
        QTest::newRow("rawGainToDb 480") << "rawGainToDb" << 480.0 << 0 << -12.0;
        QTest::newRow("rawGainToDb 720") << "rawGainToDb" << 720.0 << 0 << 12.0;
        QTest::newRow("rawGainToDb 360") << "rawGainToDb" << 360.0 << 0 << -24.0;
        QTest::newRow("rawGainToDb 605") << "rawGainToDb" << 605.0 << 0 << 0.5;
        // The graph runs from +12 dB at y 0 down to -12 dB at the full height, so 3 dB at height
        // 250 lies at (12 - 3) / 24 * 250 = 93.75.
        QTest::newRow("dbToY 0") << "dbToY" << 0.0 << 240 << 120.0;
        QTest::newRow("dbToY top") << "dbToY" << 12.0 << 240 << 0.0;
        QTest::newRow("dbToY bottom") << "dbToY" << -12.0 << 240 << 240.0;
        QTest::newRow("dbToY odd height") << "dbToY" << 3.0 << 250 << 94.0; // 93.75 + 0.5
        QTest::newRow("dbToYF odd height") << "dbToYF" << 3.0 << 250 << 93.75;
        QTest::newRow("yToDb top") << "yToDb" << 0.0 << 240 << 12.5;
        // The half is added above zero but subtracted at zero: 12 - 120 * 24 / 240 is 0 and
        // becomes -0.5, while the 2.4 of the row for 100 of 250 becomes 2.9.
        QTest::newRow("yToDb middle") << "yToDb" << 120.0 << 240 << -0.5;
        QTest::newRow("yToDb 100 of 250") << "yToDb" << 100.0 << 250 << 2.9; // 12 - 9.6 + 0.5
        // With no height there is nothing to divide by, and the answer is 0 dB.
        QTest::newRow("yToDb zero height") << "yToDb" << 10.0 << 0 << 0.0;
        QTest::newRow("freqToX 20 Hz") << "freqToX" << 20.0 << 301 << 0.0;
        QTest::newRow("freqToX 20 Hz wide") << "freqToX" << 20.0 << 1000 << 0.0;
        QTest::newRow("freqToX 200 Hz") << "freqToX" << 200.0 << 301 << 91.0;
        QTest::newRow("freqToXF 200 Hz") << "freqToXF" << 200.0 << 301 << 91.2;
        // A frequency below the graph's 20 Hz start lands on the left edge, the same as 20 Hz
        // itself.
        QTest::newRow("freqToX 0 Hz") << "freqToX" << 0.0 << 301 << 0.0;
        QTest::newRow("xToFreq 0") << "xToFreq" << 0.0 << 301 << 20.0;
        // Positions outside the graph are held to the range 20 to 40000 Hz, here at the low end
        // and in the next row at the high end.
        QTest::newRow("xToFreq left of graph") << "xToFreq" << -40.0 << 301 << 20.0;
        QTest::newRow("xToFreq far right") << "xToFreq" << 1000.0 << 301 << 40000.0;
        QTest::newRow("xToFreq zero width") << "xToFreq" << 10.0 << 0 << 20.0;
        // A decade takes about 0.304 of the width: 274 / 900 here, close to the 91.2 / 301 that
        // freqToXF gives for 200 Hz.
        QTest::newRow("xToFreq one decade") << "xToFreq" << 274.0 << 900 << 200.0;
    }
    void gainAndPixels()
    {
        QFETCH(QString, function);
        QFETCH(double, a);
        QFETCH(int, b);
        QFETCH(double, expected);
        double actual = 0;
        if (function == "rawGainToDb")
            actual = rawGainToDb(int(a));
        else if (function == "dbToY")
            actual = dbToY(a, b);
        else if (function == "dbToYF")
            actual = dbToYF(a, b);
        else if (function == "yToDb")
            actual = yToDb(int(a), b);
        else if (function == "freqToX")
            actual = freqToX(a, b);
        else if (function == "freqToXF")
            actual = freqToXF(a, b);
        else if (function == "xToFreq")
            actual = xToFreq(int(a), b);
        // The tolerance is absolute because many expected values are 0, where a relative one would
        // allow no deviation.
        QVERIFY2(qAbs(actual - expected) < 1e-4, qPrintable(QString::number(actual)));
    }

    void graphWidthSpansToAbout39kHz()
    {
        // An x equal to the width still falls short of the 40000 Hz limit, so the right edge is
        // checked against a band instead of the limit.
        const int f = xToFreq(301, 301);
        QVERIFY2(f > 38500 && f < 39500, qPrintable(QString::number(f)));
    }

    void tables_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("expected");
        QTest::newRow("Q of index 0") << "bandwidthQ" << 0.0 << 28.852;
        QTest::newRow("Q of index 1") << "bandwidthQ" << 1.0 << 24.043;
        QTest::newRow("Q of index 95") << "bandwidthQ" << 95.0 << 1.414;
        QTest::newRow("Q of index 295") << "bandwidthQ" << 295.0 << 0.404;
        // An index past the end gets the last entry, the same 0.404 as index 295.
        QTest::newRow("Q of an index past the table") << "bandwidthQ" << 65535.0 << 0.404;
        QTest::newRow("grid below") << "nearestGridIndex" << 10.0 << 0.0;
        QTest::newRow("grid first") << "nearestGridIndex" << 19.7 << 0.0;
        // The change from index 0 to 1 lies between 19.9 and 20.1 Hz. Frequencies beyond either
        // end of the grid get the end's index, 0 or 240.
        QTest::newRow("grid nearer upper") << "nearestGridIndex" << 20.1 << 1.0;
        QTest::newRow("grid nearer lower") << "nearestGridIndex" << 19.9 << 0.0;
        QTest::newRow("grid 1000 Hz") << "nearestGridIndex" << 1000.0 << 124.0;
        QTest::newRow("grid top") << "nearestGridIndex" << 40000.0 << 240.0;
        QTest::newRow("grid above") << "nearestGridIndex" << 50000.0 << 240.0;
        QTest::newRow("std 20") << "indexOfStdFrequency" << 20.0 << 0.0;
        QTest::newRow("std 21") << "indexOfStdFrequency" << 21.0 << 1.0;
        QTest::newRow("std 289") << "indexOfStdFrequency" << 289.0 << 20.0;
        QTest::newRow("std 290") << "indexOfStdFrequency" << 290.0 << 21.0;
        QTest::newRow("std 40000") << "indexOfStdFrequency" << 40000.0 << 57.0;
        // Above 40000 Hz this lookup falls back to index 0, unlike nearestGridIndex, which stays
        // at its top index.
        QTest::newRow("std 40001") << "indexOfStdFrequency" << 40001.0 << 0.0;
        // Q falls as the index rises, so a Q above the table's first 28.852 gives index 0 and one
        // below its last 0.404 gives index 295.
        QTest::newRow("Q 30") << "qToBandwidthIndex" << 30.0 << 0.0;
        QTest::newRow("Q 24.043") << "qToBandwidthIndex" << 24.043 << 1.0;
        QTest::newRow("Q 1.414") << "qToBandwidthIndex" << 1.414 << 95.0;
        QTest::newRow("Q 0.1") << "qToBandwidthIndex" << 0.1 << 295.0;
        QTest::newRow("slope 0") << "slope" << 0.0 << 6.0;
        QTest::newRow("slope 7") << "slope" << 7.0 << 48.0;
    }
    void tables()
    {
        QFETCH(QString, function);
        QFETCH(double, input);
        QFETCH(double, expected);
        double actual = 0;
        if (function == "bandwidthQ")
            actual = bandwidthQ(int(input));
        else if (function == "nearestGridIndex")
            actual = nearestGridIndex(input);
        else if (function == "indexOfStdFrequency")
            actual = indexOfStdFrequency(int(input));
        else if (function == "qToBandwidthIndex")
            actual = qToBandwidthIndex(input);
        else if (function == "slope")
            actual = slopeCodeToDbPerOctave(int(input));
        QCOMPARE(actual, expected);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("input");
        // Decimals for "round", the high byte for "join", and not used by "parse".
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        // clang-format off
        QTest::newRow("round 1.25") << "round" << "1.25" << 1 << 1.3;
        QTest::newRow("round 1.24") << "round" << "1.24" << 1 << 1.2;
        QTest::newRow("round 2.0006") << "round" << "2.0006" << 3 << 2.001;
        // A negative count of decimals acts as 0: 1.26 becomes 1, where rounding to tens would
        // give 0.
        QTest::newRow("round negative decimals") << "round" << "1.26" << -1 << 1.0;
        QTest::newRow("parse dB") << "parse" << "12.5dB" << 0 << 12.5;
        QTest::newRow("parse negative percent") << "parse" << "-3.0 %" << 0 << -3.0;
        QTest::newRow("parse empty") << "parse" << "" << 0 << 0.0;
        QTest::newRow("parse letters") << "parse" << "Hz" << 0 << 0.0;
        // Units and other letters are dropped, but what is left must still be one number; two
        // points make it 0.
        QTest::newRow("parse two points") << "parse" << "1.2.3" << 0 << 0.0;
        // A decimal comma is lost and the value grows tenfold, so text meant for parseNumber has
        // to be written with a point. delayRoundTrip depends on this.
        QTest::newRow("parse comma is dropped") << "parse" << "1,5" << 0 << 15.0;
        QTest::newRow("join 27 0") << "join" << "27" << 0 << 27.0;
        QTest::newRow("join 0 1") << "join" << "0" << 1 << 256.0;
        // The first number is the low byte and n the high one: 5 + 1 * 256 = 261.
        QTest::newRow("join 5 1") << "join" << "5" << 1 << 261.0;
        QTest::newRow("join 255 255") << "join" << "255" << 255 << 65535.0;
        // clang-format on
    }
    void numbers()
    {
        QFETCH(QString, function);
        QFETCH(QString, input);
        QFETCH(int, n);
        QFETCH(double, expected);
        double actual = 0;
        if (function == "round")
            actual = roundToDecimals(input.toDouble(), n);
        else if (function == "parse")
            actual = parseNumber(input);
        else if (function == "join")
            actual = hexJoinToInt(input.toInt(), n);
        // Twelve digits are printed because the default six could show a failing value as equal to
        // the expected one.
        QVERIFY2(qAbs(actual - expected) < 1e-9, qPrintable(QString::number(actual, 'g', 12)));
    }

    void nanAndInfinity()
    {
        QVERIFY(isNaN(std::nan("")));
        QVERIFY(!isNaN(1.0));
        QVERIFY(isInfinite(std::numeric_limits<double>::infinity()));
        QVERIFY(isInfinite(-std::numeric_limits<double>::infinity()));
        // The largest finite double and NaN must both stay outside isInfinite, so neither a size
        // limit nor a test for "not finite" would do.
        QVERIFY(!isInfinite(std::numeric_limits<double>::max()));
        QVERIFY(!isInfinite(std::nan("")));
    }

    void delayTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("ms");
        QTest::addColumn<QString>("cm");
        QTest::addColumn<QString>("inch");
        // clang-format off
        QTest::newRow("0") << 0 << "0.000" << "0.0" << "0.0";
        // One ms is 96 codes, 34.6 cm or 13.64 inch. The inch factor shows in the next row: 1920 /
        // 96 = 20 ms, and 20 * 13.64 = 272.8.
        QTest::newRow("96") << 96 << "1.000" << "34.6" << "13.6";
        QTest::newRow("1920") << 1920 << "20.000" << "692.0" << "272.8";
        // clang-format on
    }
    void delayTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, ms);
        QFETCH(QString, cm);
        QFETCH(QString, inch);
        QCOMPARE(delayCodeText(code, DelayMs), ms);
        QCOMPARE(delayCodeText(code, DelayCm), cm);
        QCOMPARE(delayCodeText(code, DelayInch), inch);
    }

    void delayLimits_data()
    {
        QTest::addColumn<double>("value");
        // Held as an int and cast back to DelayUnit in the test body.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("code");
        QTest::newRow("negative ms") << -1.0 << int(DelayMs) << 0;
        QTest::newRow("20 ms") << 20.0 << int(DelayMs) << 1920;
        QTest::newRow("above 20 ms") << 25.0 << int(DelayMs) << 1920;
        QTest::newRow("692 cm") << 692.0 << int(DelayCm) << 1920;
        // 1000 inch is far beyond the 272.8 inch of the top code, so the result is held at 1920,
        // just as negative delays are held at 0.
        QTest::newRow("1000 inch") << 1000.0 << int(DelayInch) << 1920;
        // This is 10.4 codes' worth of ms, which goes to the nearest code, 10.
        QTest::newRow("nearest sample") << 1.0 / 96 * 10.4 << int(DelayMs) << 10;
    }
    void delayLimits()
    {
        QFETCH(double, value);
        QFETCH(int, unit);
        QFETCH(int, code);
        QCOMPARE(delayUnitToCode(value, DelayUnit(unit)), code);
    }

    // Every code survives its own text in every unit, whatever the locale.
    void delayRoundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("cLocale"); // of the C library
        QTest::newRow("C") << "C" << QByteArray("C");
        QTest::newRow("German, Qt") << "de_DE" << QByteArray("C");
        // Qt and the C library keep separate locales, so a conversion that is right under one may
        // still write or read a decimal comma under the other.
        QTest::newRow("German, Qt and C library") << "de_DE" << QByteArray("de_DE.UTF-8");
    }
    void delayRoundTrip()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, cLocale);
        // A null name only asks for the current locale. The answer is copied into a QByteArray
        // because later setlocale calls may overwrite the C library's string.
        const QByteArray previousC = std::setlocale(LC_ALL, nullptr);
        // QSKIP leaves the function, so it has to come before Qt's default locale is changed.
        if (!setCLocale(cLocale))
            QSKIP(qPrintable(QStringLiteral("the C library has no locale %1 on this machine, "
                                            "and localedef cannot make it")
                                 .arg(QString::fromLatin1(cLocale))));
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        // Failures are collected, not checked inside the loop: QVERIFY2 returns at once on
        // failure, which would leave both locales changed for the tests that follow.
        QString failure;
        for (int code = 0; code <= 1920 && failure.isEmpty(); ++code) {
            for (DelayUnit unit : { DelayMs, DelayCm, DelayInch }) {
                const QString text = delayCodeText(code, unit);
                // The text must be finer than one code. The tightest case is inches: a code is
                // 13.64 / 96 = 0.142 inch, and one decimal is off by at most 0.05, less than half
                // a code.
                const int back = delayUnitToCode(parseNumber(text), unit);
                if (back != code)
                    failure = QStringLiteral("code %1 unit %2 text %3 reads back as %4")
                                  .arg(code)
                                  .arg(int(unit))
                                  .arg(text)
                                  .arg(back);
            }
        }
        // Both locales are put back before the check below, which may leave the function.
        QLocale::setDefault(previous);
        std::setlocale(LC_ALL, previousC.constData());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

TONALYX_TEST_APPLESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
