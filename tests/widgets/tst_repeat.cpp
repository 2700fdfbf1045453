/*
 * Checks the button that repeats its step while held and the lamp that blinks and switches itself
 * off, both with real timers. Before each test a fresh page with one button is shown, with its
 * times cut to 50 and 100 ms to keep the run short. Waits for something to happen have a generous
 * limit for slow machines, while checks that nothing happens wait a fixed time covering several
 * timer periods. The blink sequence is also tested without a timer, through the function that
 * computes the next level.
 */
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/custombutton.h"
#include "widgets/signalwidget.h"

#include <QSignalSpy>
#include <QtTest>

class TestRepeat : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void shortClickStepsOnce();
    void holdRepeats();
    void rightClickGivesNoStep();
    void holdEnds_data();
    void holdEnds();
    void pulse();
    void lampHidesWithoutRearm();
    void blinkOffFreezes();

private:
    void showButton();

    // Owns the button, so deleting the page in init also removes mButton from the test before.
    QWidget *mPage = nullptr;
    CustomButton *mButton = nullptr;
};

void TestRepeat::init()
{
    resetTestState();
    // The old page goes first, so no timer of its button can run on into the next test. The
    // pointer is null on the first call, which delete allows.
    delete mPage;
    mPage = new QWidget;
    mPage->resize(100, 60);
    mButton = new CustomButton(mPage);
    mButton->resize(30, 20);
    mButton->mFirstStepMs = 50;
    mButton->mRepeatMs = 100;
    mPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPage, slowMachineLimitMs));
}

// The first step comes a fixed time after the press, also when the button
// was released before.
void TestRepeat::shortClickStepsOnce()
{
    QSignalSpy steps(mButton, &CustomButton::mouseClicked);
    QSignalSpy clicked(mButton, &QPushButton::clicked);
    QElapsedTimer since;
    since.start();
    QTest::mouseClick(mButton, Qt::LeftButton);
    // The step must not come from within the click itself; it arrives later through the event
    // loop.
    QVERIFY(steps.isEmpty());
    QVERIFY(steps.wait(slowMachineLimitMs));
    // Five milliseconds are left for a timer that fires slightly early.
    QVERIFY(since.elapsed() >= 45);
    // Long enough for the repeats a hold would give at 100 and 200 ms, so a count of one shows
    // that the release stopped them.
    QTest::qWait(250);
    QCOMPARE(steps.count(), 1);
    QVERIFY(clicked.isEmpty());
    QVERIFY(!mButton->isDown());
}

// Steps at 50, 100, 200 and 300 ms of a hold, none after the release.
void TestRepeat::holdRepeats()
{
    QSignalSpy steps(mButton, &CustomButton::mouseClicked);
    QElapsedTimer since;
    since.start();
    QTest::mousePress(mButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(steps.count(), 4, slowMachineLimitMs);
    // The fourth step is due at 300 ms; 15 ms are left for early timers. There is no upper bound,
    // since a loaded machine may be late.
    QVERIFY(since.elapsed() >= 285);
    QTest::mouseRelease(mButton, Qt::LeftButton);
    const int held = steps.count();
    QTest::qWait(300);
    QCOMPARE(steps.count(), held);
}

void TestRepeat::rightClickGivesNoStep()
{
    QSignalSpy steps(mButton, &CustomButton::mouseClicked);
    QSignalSpy right(mButton, &CustomButton::rightButtonClicked);
    QTest::mouseClick(mButton, Qt::RightButton, {}, QPoint(4, 5));
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().at(0).toPoint(), mButton->mapToGlobal(QPoint(4, 5)));
    QTest::qWait(250);
    QVERIFY(steps.isEmpty());
}

void TestRepeat::holdEnds_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("hidden") << 0;
    QTest::newRow("disabled") << 1;
    QTest::newRow("mouse left") << 2;
    QTest::newRow("released elsewhere") << 3;
    QTest::newRow("dragged off") << 4;
}

// A hold whose release never reaches the button stops repeating.
void TestRepeat::holdEnds()
{
    QFETCH(int, how);
    QSignalSpy steps(mButton, &CustomButton::mouseClicked);
    QTest::mousePress(mButton, Qt::LeftButton);
    // The second step shows that the repeat is running, not only the delay before the first step,
    // when the hold is broken off.
    QTRY_COMPARE_WITH_TIMEOUT(steps.count(), 2, slowMachineLimitMs);
    if (how == 0) {
        mButton->hide();
    } else if (how == 1) {
        mButton->setEnabled(false);
    } else if (how == 2) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(mButton, &leave);
    } else if (how == 3) {
        QTest::mouseRelease(mPage, Qt::LeftButton, {}, QPoint(90, 50));
    } else {
        // The point lies outside the button's 30 x 20 area with the left button still down.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(mButton, &move);
    }
    const int atEnd = steps.count();
    // Covers three repeats of 100 ms, so a timer still running would show up in the count.
    QTest::qWait(350);
    QCOMPARE(steps.count(), atEnd);
    QTest::mouseRelease(mButton, Qt::LeftButton);
}

void TestRepeat::pulse()
{
    // The level goes between 10 and 2 and stays for one extra step at both ends, so the first step
    // from the initial 10 gives 10 again. Pulse must also carry its direction: 9 is followed by 8
    // on the way down and by 10 on the way up.
    const int expected[] = { 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9 };
    Pulse p;
    QCOMPARE(p.level, 10);
    for (int level : expected) {
        p = nextPulse(p);
        QCOMPARE(p.level, level);
    }
}

void TestRepeat::lampHidesWithoutRearm()
{
    // Lives on the stack with the page as parent. It is destroyed at the end of the test and
    // leaves the page then, before init deletes that page.
    SignalWidget lamp(mPage);
    lamp.mAutoOffMs = 150;
    lamp.mBlinkMs = 20;
    lamp.show();
    lamp.SetBlink(true);
    lamp.StartAutoOff();
    QElapsedTimer sinceRearm;
    sinceRearm.start();
    QSet<int> levels;
    // Four waits of 80 ms make 320 ms, more than twice the hold of 150. The lamp can stay visible
    // that long only if each StartAutoOff begins the hold anew.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(80);
        // A loaded machine may have let a hold run out during the wait.
        if (sinceRearm.elapsed() < lamp.mAutoOffMs)
            QVERIFY(lamp.isVisible());
        levels.insert(lamp.level());
        lamp.StartAutoOff();
        sinceRearm.restart();
    }
    // More than one level seen means that re-arming does not stop the blinking.
    QVERIFY(levels.size() > 1);
    QTRY_VERIFY_WITH_TIMEOUT(!lamp.isVisible(), slowMachineLimitMs);
    const int level = lamp.level();
    // Five blink periods of 20 ms: a hidden lamp must not go on changing its level.
    QTest::qWait(100);
    QCOMPARE(lamp.level(), level);
}

void TestRepeat::blinkOffFreezes()
{
    SignalWidget lamp(mPage);
    lamp.mBlinkMs = 10;
    lamp.show();
    lamp.SetBlink(true);
    // Waits until the lamp has clearly dimmed, so that the blinking is known to run before it is
    // stopped.
    QTRY_VERIFY_WITH_TIMEOUT(lamp.level() <= 6, slowMachineLimitMs);
    lamp.SetBlink(false);
    const int level = lamp.level();
    QTest::qWait(100);
    // The level stays where it was and does not return to full. The lamp also stays visible, as
    // stopping the blink does not hide it.
    QCOMPARE(lamp.level(), level);
    QVERIFY(lamp.isVisible());
}

TONALYX_TEST_MAIN(TestRepeat)
#include "tst_repeat.moc"
