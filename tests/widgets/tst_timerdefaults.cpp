/*
 * Compares the timer values of freshly built widgets with fixed numbers. defaults_data() builds
 * the widgets and copies their values into table rows, and defaults() checks one row at a time. A
 * default changed on purpose has to be changed here as well.
 */
#include "device/globaldata.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/custombutton.h"
#include "widgets/freelinkbutton.h"
#include "widgets/mutebutton.h"
#include "widgets/numspin.h"
#include "widgets/qcustomprogressbar.h"
#include "widgets/signalwidget.h"

#include <QtTest>

// The other tests shorten the widgets' timers; this one pins what they start
// with, so that a slip in a default cannot pass unseen.
class TestTimerDefaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void defaults_data();
    void defaults();
};

// Qt Test calls this before each row of defaults().
void TestTimerDefaults::init()
{
    resetTestState();
}

void TestTimerDefaults::defaults_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    // These can be local: the rows hold copies of the integers, so nothing refers to the widgets
    // once the function ends.
    const FreeLinkButton link;
    const MuteButton mute;
    const CustomButton repeat;
    const SignalWidget lamp;
    const QCustomProgressbar progress;
    QTest::newRow("link menu after a press") << link.mClickDelayMs << 220;
    QTest::newRow("mute click after a press") << mute.mClickDelayMs << 200;
    QTest::newRow("repeat first step") << repeat.mFirstStepMs << 100;
    QTest::newRow("repeat interval") << repeat.mRepeatMs << 200;
    QTest::newRow("lamp pulse") << lamp.mBlinkMs << 160;
    QTest::newRow("lamp off") << lamp.mAutoOffMs << 3000;
    QTest::newRow("progress busy frame") << progress.mFrameMs << 50;
    QTest::newRow("progress full circle empties") << progress.mResetMs << 300;
    // Read from the class itself, so no NumSpin has to be built.
    QTest::newRow("number field selects its text") << NumSpin::selectAllDelayMs << 20;
}

void TestTimerDefaults::defaults()
{
    QFETCH(int, actual);
    QTEST(actual, "expected");
}

TONALYX_TEST_MAIN(TestTimerDefaults)
#include "tst_timerdefaults.moc"
