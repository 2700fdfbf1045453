/*
 * Tests a round progress indicator and a horizontal gauge, each on two levels. Functions for the
 * angle, the busy sweep, the caption size and the fill width are run on plain numbers, while the
 * widgets are given values and painted with grab, so that their state and pixels can be read.
 * Shared globals are reset and the theme is set again before each test and row. Delays in the
 * widgets are shortened, and waits for a change have a generous limit.
 */
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/indicatorrules.h"
#include "widgets/qcustomprogressbar.h"
#include "widgets/templightpack.h"
#include "widgets/theme.h"

#include <QtTest>

class TestIndicators : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void angle_data();
    void angle();
    void fullCircleEmptiesLater();
    void busySweep();
    void captionShrinks_data();
    void captionShrinks();
    void gaugeFill_data();
    void gaugeFill();
    void gaugeClamps_data();
    void gaugeClamps();
    void gaugeRangeKeepsValue();
    void gaugePicture();
};

void TestIndicators::init()
{
    resetTestState();
    themeRoot = QStringLiteral(":/Theme/Default/");
}

void TestIndicators::angle_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("angle");
    QTest::newRow("empty") << 0 << 100 << 0;
    QTest::newRow("quarter") << 25 << 100 << 90;
    QTest::newRow("read-all step") << 13 << 26 << 180;
    // 360 / 7 = 51.4 is cut to 51.
    QTest::newRow("truncated") << 1 << 7 << 51;
    QTest::newRow("full") << 26 << 26 << 360;
    // The angle is not held at a full circle: 27 * 360 / 26 = 373.8 gives 373.
    QTest::newRow("past the maximum") << 27 << 26 << 373;
    QTest::newRow("zero maximum") << 5 << 0 << 0;
    // 100000000 * 360 does not fit in 32 bits, so the product needs a wider type to come out at
    // 360.
    QTest::newRow("huge value") << 100000000 << 100000000 << 360;
}

void TestIndicators::angle()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QTEST(progressAngle(value, maximum), "angle");
}

void TestIndicators::fullCircleEmptiesLater()
{
    QCustomProgressbar bar;
    bar.resize(200, 200);
    // The delay is shortened before the value is set, because reaching the maximum starts the
    // return to zero.
    bar.mResetMs = 60;
    bar.SetMaximum(26);
    bar.SetPercent(26);
    // The full circle is painted and checked before the event loop runs, so the reset cannot have
    // happened yet.
    bar.grab();
    QCOMPARE(bar.angle(), 360);
    QCOMPARE(bar.value(), 26);
    QTRY_COMPARE_WITH_TIMEOUT(bar.value(), 0, slowMachineLimitMs);
    bar.grab();
    QCOMPARE(bar.angle(), 0);
    // A zero maximum paints without dividing by it.
    bar.SetMaximum(0);
    bar.SetPercent(3);
    QVERIFY(!bar.grab().isNull());
    QCOMPARE(bar.angle(), 0);
}

void TestIndicators::busySweep()
{
    Sweep s;
    // The first step of a fresh Sweep lands on 0, not on 5.
    s = nextSweep(s);
    QCOMPARE(s.angle, 0);
    QVERIFY(s.growing);
    // 72 steps of 5 degrees make 360, and the direction turns on the very step that reaches it.
    for (int i = 1; i <= 72; ++i) {
        s = nextSweep(s);
        QCOMPARE(s.angle, 5 * i);
    }
    QVERIFY(!s.growing);
    // The way back starts at 355, so the full circle is not shown twice.
    for (int i = 71; i >= 0; --i) {
        s = nextSweep(s);
        QCOMPARE(s.angle, 5 * i);
    }
    QVERIFY(s.growing);

    QCustomProgressbar bar;
    bar.mFrameMs = 5;
    bar.StartAnimation();
    QVERIFY(bar.isBusy());
    // The timer may have run on by the time the angle is read, hence at least 20 and not an exact
    // angle.
    QTRY_VERIFY_WITH_TIMEOUT(bar.angle() >= 20, slowMachineLimitMs);
    bar.StopAnimation();
    const int stopped = bar.angle();
    QTest::qWait(50);
    QCOMPARE(bar.angle(), stopped);
    QVERIFY(!bar.isBusy());
}

void TestIndicators::captionShrinks_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("wideFrom");
    QTest::addColumn<int>("size");
    QTest::newRow("fits") << 11 << 100 << 11;
    QTest::newRow("English fits") << 10 << 100 << 10;
    // The size drops by 2 while the caption is too wide: 11 is too wide from 10 up, and 9 fits.
    QTest::newRow("shrinks once") << 11 << 10 << 9;
    QTest::newRow("shrinks twice") << 11 << 8 << 7;
    // Here no size fits, yet the search stops at 7 after two drops.
    QTest::newRow("at most twice") << 11 << 0 << 7;
}

// widthAt reports a caption too wide for every size from wideFrom up.
void TestIndicators::captionShrinks()
{
    QFETCH(int, base);
    QFETCH(int, wideFrom);
    // Against the limit of 110 pixels passed below, 200 is too wide and 50 fits.
    const auto widthAt = [wideFrom](int size) { return size >= wideFrom ? 200 : 50; };
    QTEST(captionFontSize(base, 110, widthAt), "size");
}

void TestIndicators::gaugeFill_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("fill");
    // 135 * 45 / 100 = 60.75 is cut to 60.
    QTest::newRow("truncated") << 135 << 45 << 100 << 60;
    QTest::newRow("empty") << 135 << 0 << 100 << 0;
    QTest::newRow("full") << 135 << 100 << 100 << 135;
    QTest::newRow("zero maximum") << 135 << 45 << 0 << 0;
}

void TestIndicators::gaugeFill()
{
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QTEST(gaugeFillWidth(width, value, maximum), "fill");
}

void TestIndicators::gaugeClamps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    QTest::newRow("inside") << 45 << 45;
    // No range is set in this test, so the limits are those of a new gauge, 0 to 100.
    QTest::newRow("too hot") << 150 << 100;
    QTest::newRow("below zero") << -5 << 0;
}

void TestIndicators::gaugeClamps()
{
    QFETCH(int, value);
    TempLightPack gauge;
    gauge.SetValue(value);
    QTEST(gauge.value(), "shown");
}

void TestIndicators::gaugeRangeKeepsValue()
{
    TempLightPack gauge;
    gauge.SetValue(80);
    // A narrower range leaves the present value alone, even outside it; the limit is applied at
    // the next SetValue, here with the same 80.
    gauge.SetRange(0, 50);
    QCOMPARE(gauge.value(), 80);
    gauge.SetValue(gauge.value());
    QCOMPARE(gauge.value(), 50);
}

void TestIndicators::gaugePicture()
{
    TempLightPack gauge;
    gauge.resize(135, 10);
    QImage image = gauge.grab().toImage();
    // The picture alternates between the colour of an unlit segment, at x = 1, and that of the gap
    // beside it, at x = 2.
    QCOMPARE(image.pixelColor(1, 5), QColor("#2c333b"));
    QCOMPARE(image.pixelColor(2, 5), QColor("#171d24"));
    gauge.SetValue(45);
    image = gauge.grab().toImage();
    QVERIFY(image.pixelColor(1, 5) != QColor("#2c333b"));
    QVERIFY(image.pixelColor(59, 5).red() < image.pixelColor(59, 5).green());
    // The fill for 45 is 60 pixels, x = 0 to 59, so x = 59 is lit while 60 and 61 still have the
    // gap and unlit colours.
    QCOMPARE(image.pixelColor(61, 5), QColor("#2c333b"));
    QCOMPARE(image.pixelColor(60, 5), QColor("#171d24"));
}

TONALYX_TEST_MAIN(TestIndicators)
#include "tst_indicators.moc"
