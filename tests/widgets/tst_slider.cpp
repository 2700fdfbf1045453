/*
 * Checks how a picture-based slider maps values to pixels and back, and how it answers presses,
 * drags, steps and range changes. The mapping tests pass plain SliderGeometry values to the free
 * functions, without a widget. The others drive real PixmapSlider objects, with solid-colour
 * pictures wherever size or drawing matters. Those pictures are written once, before the first
 * test, and shared through their paths, while global test state is reset before each test. With a
 * 200 px groove and a 20 px thumb, the thumb's centre travels 180 px, from 10 to 190, and most
 * expected numbers follow from that.
 */
#include "device/globaldata.h"
#include "picturefixtures.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/pixmapslider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the geometry be a column type in the test tables, which store their cells by meta type. It
// has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(SliderGeometry)

namespace {

// Builds a geometry without touching the margins, which a row may set afterwards. A groove that is
// wider than tall is horizontal; a square one counts as vertical.
SliderGeometry geometry(QSize groove, QSize thumb, int min, int max)
{
    SliderGeometry g;
    g.groove = groove;
    g.thumb = thumb;
    g.minimum = min;
    g.maximum = max;
    g.vertical = groove.width() <= groove.height();
    return g;
}

} // namespace

class TestSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void position_data();
    void position();
    void valueAt_data();
    void valueAt();
    void clickStepsTowardPress_data();
    void clickStepsTowardPress();
    void dragMovesByDistance();
    void verticalDrawsMaximumAtTop();
    void zeroTravelMapsNothing();
    void rangeIsNotReapplied();
    void stepDownSnap();
    void disabledAtHalfOpacity();

private:
    PixmapSlider *horizontal(QWidget *parent, int min, int max, int value);

    // Being a member, the directory lasts as long as the test object. A local one would delete the
    // pictures when initTestCase() returns.
    QTemporaryDir mDir;
    QString mBack, mFill, mThumb, mVBack, mVFill;
};

// Runs once, before the first test. Background, fill and thumb get different colours, so a single
// pixel of a grab tells which of them was drawn there.
void TestSlider::initTestCase()
{
    QVERIFY(mDir.isValid());
    mBack = writeSolidPicture(mDir.path(), "H_Normal", QSize(200, 20), QColor("#000000"));
    mFill = writeSolidPicture(mDir.path(), "H_Focus", QSize(200, 20), QColor("#00ff00"));
    mThumb = writeSolidPicture(mDir.path(), "Thumb", QSize(20, 20), QColor("#ff0000"));
    mVBack = writeSolidPicture(mDir.path(), "V_Normal", QSize(20, 200), QColor("#000000"));
    mVFill = writeSolidPicture(mDir.path(), "V_Focus", QSize(20, 200), QColor("#00ff00"));
}

void TestSlider::init()
{
    resetTestState();
}

// Makes a slider owned by its parent. The range must come before the value, because SetValue()
// limits the value to the range in force at that moment. Passing false sets the value without
// emitting valueChanged.
PixmapSlider *TestSlider::horizontal(QWidget *parent, int min, int max, int value)
{
    auto *s = new PixmapSlider(parent);
    s->SetGroovePixmaps(mBack, mFill);
    s->SetThumbPixmaps(mThumb, mThumb);
    s->SetRange(min, max);
    s->SetValue(value, false);
    return s;
}

void TestSlider::position_data()
{
    QTest::addColumn<SliderGeometry>("g");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pos");
    const SliderGeometry h = geometry(QSize(200, 20), QSize(20, 20), 0, 100);
    QTest::newRow("horizontal min") << h << 0 << 10;
    QTest::newRow("horizontal max") << h << 100 << 190;
    QTest::newRow("horizontal middle") << h << 50 << 100;
    SliderGeometry margins = h;
    margins.left = 6;
    margins.right = 4;
    // At the maximum the right margin and half the thumb are taken off the end: 200 - 4 - 10 =
    // 186.
    QTest::newRow("horizontal margins") << margins << 100 << 186;
    const SliderGeometry v = geometry(QSize(20, 200), QSize(20, 20), -20, 20);
    QTest::newRow("vertical max at top") << v << 20 << 10;
    QTest::newRow("vertical min at bottom") << v << -20 << 190;
    // The maximum is at the top, so value 10 of -20..20 lies a quarter of the way down: 10 + 180 /
    // 4 = 55.
    QTest::newRow("vertical quarter") << v << 10 << 55;
}

void TestSlider::position()
{
    QFETCH(SliderGeometry, g);
    QFETCH(int, value);
    // sliderDrawnValue() is applied before the mapping to pixels here and after the mapping back
    // in valueAt(). The same function has to work in both directions, so that a vertical slider
    // reads the value it draws.
    QTEST(sliderPos(g, sliderDrawnValue(g, value)), "pos");
}

void TestSlider::valueAt_data()
{
    QTest::addColumn<SliderGeometry>("g");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("value");
    const SliderGeometry h = geometry(QSize(200, 20), QSize(20, 20), 0, 100);
    QTest::newRow("start") << h << 10 << 0;
    // (118 - 10) / 180 is 0.6 of the travel, hence 60. This is the middle position, 100, moved by
    // 18 px.
    QTest::newRow("drag 18 px") << h << 118 << 60;
    QTest::newRow("end") << h << 190 << 100;
    const SliderGeometry v = geometry(QSize(20, 200), QSize(20, 20), -20, 20);
    QTest::newRow("vertical top") << v << 10 << 20;
    QTest::newRow("vertical 55") << v << 55 << 10;
}

void TestSlider::valueAt()
{
    QFETCH(SliderGeometry, g);
    QFETCH(int, pos);
    QTEST(sliderDrawnValue(g, sliderValueAt(g, pos)), "value");
}

// A press moves the value by one toward the pointer instead of jumping to it. At value 50 the
// thumb is centred at 100 and reaches from 90 to 110, so 150 steps up, 40 steps down and 105 does
// nothing.
void TestSlider::clickStepsTowardPress_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("changes");
    QTest::newRow("right of thumb") << 0 << 100 << 50 << 150 << 51 << 1;
    QTest::newRow("left of thumb") << 0 << 100 << 50 << 40 << 49 << 1;
    QTest::newRow("on the thumb") << 0 << 100 << 50 << 105 << 50 << 0;
    // Value 1 of 0..3 sits at 70; a press at 59 reads as value 1, but lies
    // left of the thumb.
    QTest::newRow("left, same value") << 0 << 3 << 1 << 59 << 0 << 1;
    QTest::newRow("right at max") << 0 << 100 << 100 << 199 << 100 << 0;
}

void TestSlider::clickStepsTowardPress()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, x);
    QWidget page;
    PixmapSlider *s = horizontal(&page, min, max, value);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy changed(s, &PixmapSlider::valueChanged);
    QSignalSpy clicked(s, &PixmapSlider::sliderClicked);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(x, 10));
    // Checked before the release, since the step happens on the press. sliderClicked and the
    // keyboard focus come with each press, even one that leaves the value alone.
    QTEST(s->value(), "after");
    QTEST(changed.count(), "changes");
    QCOMPARE(clicked.count(), 1);
    QVERIFY(s->hasFocus());
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(x, 10));
}

void TestSlider::dragMovesByDistance()
{
    QWidget page;
    PixmapSlider *s = horizontal(&page, 0, 100, 50);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    QSignalSpy changed(s, &PixmapSlider::valueChanged);
    // The press lands 4 px right of the thumb's centre, and that offset must be kept. Moving from
    // 104 to 122 shifts the centre by 18 px to 118, which is 60; following the pointer itself
    // would give 62.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(104, 10));
    QCOMPARE(s->value(), 50);
    // Built by hand so that the event states which buttons are held. The left button is down in
    // this one, while the one sent after the release has none and must not move the thumb.
    QMouseEvent move(QEvent::MouseMove, QPointF(122, 10), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &move);
    QCOMPARE(s->value(), 60);
    QCOMPARE(changed.count(), 1);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(122, 10));
    QMouseEvent after(QEvent::MouseMove, QPointF(150, 10), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(s, &after);
    QCOMPARE(s->value(), 60);
}

void TestSlider::verticalDrawsMaximumAtTop()
{
    PixmapSlider s;
    s.SetGroovePixmaps(mVBack, mVFill);
    s.SetThumbPixmaps(mThumb, mThumb);
    s.SetRange(-20, 20);
    s.SetValue(10, false);
    // The slider takes its size from the groove picture, so the pixel positions below need no
    // resize.
    QCOMPARE(s.size(), QSize(20, 200));
    const QImage image = s.grab().toImage();
    // Thumb centred at 55, fill from the top edge to it, background below.
    QCOMPARE(image.pixelColor(10, 55), QColor("#ff0000"));
    QCOMPARE(image.pixelColor(10, 20), QColor("#00ff00"));
    QCOMPARE(image.pixelColor(10, 120), QColor("#000000"));
}

// A slider whose thumb fills the groove, or whose range is empty, keeps its
// value on clicks and drags.
void TestSlider::zeroTravelMapsNothing()
{
    // In the first slider the thumb leaves no travel, and in the second the range is 5 to 5.
    // Either way a mapping by proportion would divide by zero.
    QWidget page;
    auto *s = new PixmapSlider(&page);
    s->SetGroovePixmaps(mThumb, mThumb);
    s->SetThumbPixmaps(mThumb, mThumb);
    PixmapSlider *empty = horizontal(&page, 5, 5, 5);
    empty->move(0, 40);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    s->SetValue(30, false);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(2, 10));
    QCOMPARE(s->value(), 30);
    QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(190, 10));
    QCOMPARE(empty->value(), 5);
    // Painting has to cope with zero travel as well, since drawing needs the thumb's position.
    QVERIFY(!s->grab().isNull());
}

void TestSlider::rangeIsNotReapplied()
{
    PixmapSlider s;
    QSignalSpy changed(&s, &PixmapSlider::valueChanged);
    // Until its owner sets one, the range is 0 to 100.
    s.SetValue(150, false);
    QCOMPARE(s.value(), 100);
    s.SetValue(-5, false);
    QCOMPARE(s.value(), 0);
    s.SetValue(80, true);
    QCOMPARE(s.value(), 80);
    // Narrowing the range leaves the value at 80, outside 0 to 50, and emits nothing. The next
    // SetValue() limits it, even when it is given the current value.
    s.SetRange(0, 50);
    QCOMPARE(s.value(), 80);
    s.SetValue(s.value(), true);
    QCOMPARE(s.value(), 50);
    // One signal for 80 and one for 50; the calls made with false are not counted.
    QCOMPARE(changed.count(), 2);
}

void TestSlider::stepDownSnap()
{
    PixmapSlider s;
    s.SetRange(0, 10);
    s.SetValue(5, false);
    QSignalSpy changed(&s, &PixmapSlider::valueChanged);
    // The flag uses up one StepDown(): the value stays at 5 and the flag is cleared, but
    // valueChanged is still emitted with 5. The later steps go to 4, 5 and 6, which makes four
    // signals.
    s.mSnapNextStepDown = true;
    s.StepDown();
    QCOMPARE(s.value(), 5);
    QVERIFY(!s.mSnapNextStepDown);
    s.StepDown();
    s.StepUp();
    s.StepUp();
    QCOMPARE(s.value(), 6);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.first().at(0).toInt(), 5);
}

void TestSlider::disabledAtHalfOpacity()
{
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::black));
    page.resize(220, 40);
    PixmapSlider *s = horizontal(&page, 0, 100, 0);
    s->setEnabled(false);
    // Grabs the page, not the slider, so that the thumb is blended with the black behind it. Half
    // of 255 is about 127, with 2 allowed for rounding. At value 0 the thumb's centre is at x =
    // 10.
    const QColor thumb = page.grab(s->geometry()).toImage().pixelColor(10, 10);
    QVERIFY2(qAbs(thumb.red() - 127) <= 2 && thumb.green() == 0, qPrintable(thumb.name()));
}

TONALYX_TEST_MAIN(TestSlider)
#include "tst_slider.moc"
