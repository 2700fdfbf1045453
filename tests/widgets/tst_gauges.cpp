// The focus-aware slider, the two-picture progress bar, the ring spin box,
// the falling level meter and the pulsing frame.

#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/channelanimationframe.h"
#include "widgets/chgainspin.h"
#include "widgets/customslider.h"
#include "widgets/gaugerules.h"
#include "widgets/radiusprogressbar.h"
#include "widgets/rta_progressbar.h"
#include "widgets/theme.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Turns the wheel over a widget; returns whether the widget took the turn
// (an ignored turn goes on to its parent).
bool turnWheel(QWidget *w, int delta)
{
    // The turn is aimed at the widget's middle. Its amount goes into the angle delta's y part,
    // where 120 is one notch of a common wheel; the pixel delta stays empty.
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(pos, w->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the accepted flag can be read right after
    // it and the event may live on the stack.
    QApplication::sendEvent(w, &wheel);
    return wheel.isAccepted();
}

} // namespace

// Qt Test runs the private slots as tests and treats a slot ending in _data as the table for the
// test of that name. init runs before each test function and again before each row of a table, so
// no row sees what an earlier one left in the globals.
class TestGauges : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void percentText_data();
    void percentText();
    void frontRevealedOverQuarter();
    void gainSpinScaling_data();
    void gainSpinScaling();
    void gainSpinCommitAndSteps();
    void gainSpinRing();
    void meterFalls();
    void meterKeepsHigherLevels();
    void meterClampsAndZeroRange();
    void sliderWheelOnlyWithFocus();
    void sliderPressFocusesTarget();
    void framePulses();
};

void TestGauges::init()
{
    resetTestState();
    // A path that begins with a colon names Qt's built-in resources, so the pictures come from the
    // program itself and not from a folder on disk.
    themeRoot = QStringLiteral(":/Theme/Default/");
}

void TestGauges::percentText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fill"); // of 200 pixels
    QTest::newRow("45 of 100") << 45 << 100 << "45.00%" << 90;
    QTest::newRow("50 of 200") << 50 << 200 << "25.00%" << 50;
    // The fill is cut down to whole pixels: 200 * 1 / 3 = 66.67 gives 66, while the text keeps two
    // decimals.
    QTest::newRow("1 of 3") << 1 << 3 << "33.33%" << 66;
    // A zero maximum must give an empty bar and 0.00%, not a division by zero.
    QTest::newRow("zero maximum") << 5 << 0 << "0.00%" << 0;
}

void TestGauges::percentText()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QTEST(radiusPercentText(value, maximum), "text");
    QTEST(radiusFillWidth(200, value, maximum), "fill");
}

void TestGauges::frontRevealedOverQuarter()
{
    RadiusProgressBar bar;
    // At 200 pixels wide, the value 50 of 200 puts the edge between the two pictures at x = 50.
    bar.resize(200, 16);
    bar.SetMaximum(200);
    bar.SetValue(50);
    QCOMPARE(bar.maximum(), 200);
    // The spy is attached after SetValue, so the one signal counted below comes during the grab,
    // which paints the bar.
    QSignalSpy shown(&bar, &RadiusProgressBar::showCurPos);
    const QImage image = bar.grab().toImage();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("25.00%"));
    // The front picture's accent fill up to a quarter, the back's beyond it.
    QCOMPARE(image.pixelColor(25, 8), QColor("#3ca1ff"));
    // x = 25 lies before the edge at 50 and x = 100 beyond it, both far enough away not to depend
    // on the exact edge pixel.
    QCOMPARE(image.pixelColor(100, 8), QColor("#25303c"));
}

void TestGauges::gainSpinScaling_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    // The text is value / step - offset in whole numbers: 35 / 5 - 2 = 5, and 39 / 5 is cut to 7,
    // which gives 5 again.
    QTest::newRow("step 5 offset 2") << 35 << 5 << 2 << "5";
    QTest::newRow("truncated") << 39 << 5 << 2 << "5";
    QTest::newRow("negative display") << 5 << 5 << 2 << "-1";
    // With a zero step the division is left out and just the offset is taken off: 35 - 2 = 33.
    QTest::newRow("zero step shows the value") << 35 << 0 << 2 << "33";
}

void TestGauges::gainSpinScaling()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, offset);
    CHGainSpin spin;
    spin.SetStep(step);
    spin.SetOffset(offset);
    spin.SetValue(value, false);
    QTEST(spin.text(), "text");
}

void TestGauges::gainSpinCommitAndSteps()
{
    CHGainSpin spin;
    spin.SetRange(0, 40);
    spin.SetStep(5);
    spin.SetOffset(2);
    spin.SetValue(10, false);
    QSignalSpy changed(&spin, &CHGainSpin::spinValue_Changed);
    // The text is put into the spin box's inner line edit, as typing would, and CommitText turns
    // it back into a value by the reverse of the display rule: (5 + 2) * 5 = 35.
    spin.findChild<QLineEdit *>()->setText(QStringLiteral("5"));
    spin.CommitText();
    QCOMPARE(spin.value(), 35);
    QCOMPARE(changed.count(), 1);
    spin.StepUp();
    QCOMPARE(spin.value(), 40);
    spin.StepUp(); // held at the maximum
    QCOMPARE(spin.value(), 40);
    // From 3 a whole step down would reach -2, below the range, so the value stops at 0.
    spin.SetValue(3, false);
    spin.StepDown(); // held at the minimum
    QCOMPARE(spin.value(), 0);
    // One signal came from the commit; the two steps up, the silent set and the step down add
    // three more.
    QCOMPARE(changed.count(), 4);
    // Typed text follows the pattern: a sign and at most two digits.
    QString typed = QStringLiteral("-12");
    // validate takes the cursor position by reference, so it needs a variable even though the
    // position is of no interest here.
    int pos = 0;
    QCOMPARE(spin.validate(typed, pos), QValidator::Acceptable);
    typed = QStringLiteral("123");
    QCOMPARE(spin.validate(typed, pos), QValidator::Invalid);
    typed = QStringLiteral("1a");
    QCOMPARE(spin.validate(typed, pos), QValidator::Invalid);
}

void TestGauges::gainSpinRing()
{
    CHGainSpin spin;
    spin.resize(40, 40);
    spin.SetRange(0, 100);
    // The arc is the value's share of a full circle: 25 of 100 is 90 degrees.
    spin.SetValue(25, false);
    const QImage image = spin.grab().toImage();
    QCOMPARE(spin.arcAngle(), 90);
    // A quarter grows clockwise from the bottom: the lower left of the ring
    // is coloured, the lower right is not.
    QCOMPARE(image.pixelColor(7, 33), QColor(49, 154, 244));
    // Both ring points lie 13 pixels across and 13 down from the middle (20, 20), about 18.4
    // pixels away and so on the ring. The point (20, 5) checked next is 15 away, which is already
    // inside it.
    QCOMPARE(image.pixelColor(33, 33), QColor("#26333b"));
    // Inside the ring lies the inner disc.
    QCOMPARE(image.pixelColor(20, 5), QColor(26, 33, 39));
    // An empty range is painted before the angle is read, so painting has to cope with a span of
    // zero and leave no arc.
    spin.SetRange(0, 0);
    spin.grab();
    QCOMPARE(spin.arcAngle(), 0);
}

void TestGauges::meterFalls()
{
    RTA_ProgressBar meter;
    meter.SetRange(0, 60);
    // A higher value lifts the bar and the peak line at once; just the way down takes time.
    meter.SetValue(60);
    QCOMPARE(meter.barLevel(), 60);
    QCOMPARE(meter.peakLevel(), 60);
    // The bar is empty after 1.2 s; the peak line, five times slower, has
    // then fallen by a fifth at most.
    QTRY_COMPARE_WITH_TIMEOUT(meter.barLevel(), 0, slowMachineLimitMs);
    // A fall of a fifth would leave 48 of 60. The limit of 30 leaves room for a machine that
    // notices the empty bar late.
    QVERIFY(meter.peakLevel() >= 30);
    // The peak's fall time is shortened before the next value, so that the second wait is brief.
    meter.mPeakFallMs = 2;
    meter.SetValue(60);
    QTRY_COMPARE_WITH_TIMEOUT(meter.peakLevel(), 0, slowMachineLimitMs);
}

void TestGauges::meterKeepsHigherLevels()
{
    RTA_ProgressBar meter;
    meter.SetRange(0, 60);
    meter.SetValue(60);
    // A lower value must not pull the meter down at once. The checks ask for more than 30 and not
    // for exactly 60, because both levels may already have begun to fall.
    meter.SetValue(30);
    QVERIFY(meter.barLevel() > 30);
    QVERIFY(meter.peakLevel() > 30);
    QVERIFY(meter.peakLevel() >= meter.barLevel());
}

void TestGauges::meterClampsAndZeroRange()
{
    RTA_ProgressBar meter;
    // With 60 pixels of height for a range of 60, one level is one pixel.
    meter.resize(10, 60);
    meter.SetRange(0, 60);
    meter.SetValue(500);
    QCOMPARE(meter.barLevel(), 60);
    // A value below the range acts like any other lower value and leaves the full bar where it is.
    meter.SetValue(-5);
    QCOMPARE(meter.barLevel(), 60);
    // Full bar: the top row is the gradient's red, the peak line white.
    const QImage full = meter.grab().toImage();
    QCOMPARE(full.pixelColor(5, 1), QColor("#fff"));
    QCOMPARE(full.pixelColor(5, 30).red() > 200, true);
    // 60 * 30 / 60 gives 30 pixels; a zero as the last argument gives no height instead of a
    // division by zero.
    QCOMPARE(meterLevelHeight(60, 30, 60), 30);
    QCOMPARE(meterLevelHeight(60, 30, 0), 0);
    meter.SetRange(0, 0);
    QVERIFY(!meter.grab().isNull());
}

void TestGauges::sliderWheelOnlyWithFocus()
{
    QWidget page;
    auto *slider = new CustomSlider(&page);
    slider->SetRange(0, 100);
    slider->SetValue(50);
    slider->resize(100, 20);
    page.show();
    // Keyboard focus needs a window on the screen, so the test waits for the page before it relies
    // on hasFocus.
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QVERIFY(!turnWheel(slider, 120));
    QCOMPARE(slider->value(), 50);
    slider->setFocus();
    QVERIFY(slider->hasFocus());
    QVERIFY(turnWheel(slider, 120));
    // Just the fact that the value moved is checked, since the distance of one wheel turn is not
    // fixed here.
    QVERIFY(slider->value() != 50);
    slider->SetValue(10);
    slider->StepUp();
    QCOMPARE(slider->value(), 11);
    slider->StepDown();
    slider->StepDown();
    QCOMPARE(slider->value(), 9);
}

void TestGauges::sliderPressFocusesTarget()
{
    QWidget page;
    auto *slider = new CustomSlider(&page);
    auto *target = new QLineEdit(&page);
    target->move(0, 40);
    slider->resize(100, 20);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy clicked(slider, &CustomSlider::sliderClicked);
    // With no target set, a press gives the focus to the slider itself; after SetFocusWidget the
    // same press hands it to the line edit.
    QTest::mousePress(slider, Qt::LeftButton);
    QVERIFY(slider->hasFocus());
    QTest::mouseRelease(slider, Qt::LeftButton);
    slider->SetFocusWidget(target, true);
    QTest::mousePress(slider, Qt::LeftButton);
    QVERIFY(target->hasFocus());
    QTest::mouseRelease(slider, Qt::LeftButton);
    QTest::mousePress(slider, Qt::RightButton);
    // The two left presses are reported and the right one is not.
    QCOMPARE(clicked.count(), 2);
}

void TestGauges::framePulses()
{
    ChannelAnimationFrame frame;
    // A short frame time lets the pulse go through its levels quickly.
    frame.mFrameMs = 5;
    frame.resize(20, 20);
    // The level counts tenths of opacity, so 10 is fully opaque.
    QCOMPARE(frame.level(), 10);
    frame.SetAnimating(true);
    // From 10 the pulse holds one step, then falls to 2.
    QTRY_COMPARE_WITH_TIMEOUT(frame.level(), 2, slowMachineLimitMs);
    frame.SetAnimating(false);
    const int stopped = frame.level();
    // Fifty milliseconds are ten frames of 5 ms, enough for a timer still running to change the
    // level.
    QTest::qWait(50);
    QCOMPARE(frame.level(), stopped);
    // Drawn in the frame's blue at the pulse's opacity.
    QImage image(frame.size(), QImage::Format_ARGB32);
    // A transparent ground makes the alpha read below the frame's own. For the same reason render
    // gets DrawChildren alone, which leaves out the window background.
    image.fill(Qt::transparent);
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The small tolerance allows for alpha being kept in 8-bit steps.
    QVERIFY(qAbs(image.pixelColor(10, 10).alphaF() - stopped * 0.1) < 0.02);
}

TONALYX_TEST_MAIN(TestGauges)
#include "tst_gauges.moc"
