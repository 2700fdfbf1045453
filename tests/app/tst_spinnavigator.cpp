// Keyboard and wheel navigation: the index table of the EQ band block in
// both modes, Tab, swallowed keys, wheel accumulation, popups, guarded
// lists, and the lists the main window builds.

#include "app/navigationrules.h"
#include "app/qmsgbox.h"
#include "app/spinnavigator.h"
#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/eqform.h"
#include "tuning/outeqcontrols.h"
#include "widgets/dialogwindow.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// The band block of the fixture therefore starts at index 2.
constexpr int topBarSpins = 2;
// 31 bands with three fields each: frequency, bandwidth and gain.
constexpr int bandBlock = 93;
// Fields after the block, at indices 95 and 96, so that leaving it to the right can be told from
// wrapping round to the start.
constexpr int otherEqSpins = 2;
// Plain whole numbers: the EQ frequency fields.
constexpr int frequencyType = 1;
// Index 12, for example, is placed in row 1, column 2.
constexpr int fieldsPerRow = 10;
const QSize sliderSize(120, 20);

// A window with a top bar of two fields and an EQ-like page of 93 band
// fields and two more, walked by a navigator on the application.
struct NavigationFixture
{
    // Parent of the fields, the slider and the navigator, which are deleted with it. Qt drops a
    // deleted object from the application's event filters, so a fixture that goes out of scope no
    // longer takes part in the next test.
    QWidget window;
    QList<NumSpin *> spins;
    PixmapSlider *slider = nullptr;
    SpinNavigator *navigator = nullptr;

    // The default makes 2 + 95 = 97 fields; the graphic mode test passes 31 and gets 33.
    explicit NavigationFixture(int pageSpins = bandBlock + otherEqSpins)
    {
        auto *layout = new QVBoxLayout(&window);
        // Side by side, as on the page: the wheel steps only the field under
        // the pointer.
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        for (int i = 0; i < topBarSpins + pageSpins; ++i) {
            auto *spin = new NumSpin(&window);
            grid->addWidget(spin, i / fieldsPerRow, i % fieldsPerRow);
            spin->SetType(frequencyType, false);
            spin->SetRange(0, 1000);
            // Away from both limits, so that steps in either direction can show.
            spin->SetValue(100);
            spins << spin;
        }
        slider = new PixmapSlider(&window);
        slider->SetRange(0, 100);
        slider->SetValue(50, false);
        // Keeps the slider out of the Tab chain; a click or setFocus() still gives it the focus.
        slider->setFocusPolicy(Qt::ClickFocus);
        slider->setMinimumSize(sliderSize);
        layout->addWidget(slider);
        navigator = new SpinNavigator(&window);
        navigator->setSpins(spins, eqIndicesFrom(topBarSpins));
        // A filter on the application sees the events of all its widgets, those in other windows
        // and dialogs too. The tests that type into a separate dialog depend on this.
        qApp->installEventFilter(navigator);
        window.show();
        // Key and focus checks need the window to be the active one, which the window system may
        // grant only some time after show().
        QVERIFY(QTest::qWaitForWindowActive(&window, slowMachineLimitMs));
    }

    // Bands count from 1, fields from 0: band(31, Frequency) is spins[2 + 90 + 0], index 92. It
    // needs the full fixture, as the graphic one has no three fields per band.
    NumSpin *band(int b, int field) const { return spins[topBarSpins + (b - 1) * 3 + field]; }
    int focused() const
    {
        // The cast gives null when something other than a NumSpin, or nothing, has the focus, and
        // the result is then -1.
        return spins.indexOf(qobject_cast<NumSpin *>(QApplication::focusWidget()));
    }
};

// The values are offsets within a band's three fields, which band() adds to the band's first
// index, so they must keep the order of the list.
enum Field
{
    Frequency = 0,
    Bandwidth = 1,
    Gain = 2
};

// Turns the wheel over a point just inside w and tells whether anyone took it. Qt counts a usual
// mouse notch as 120, so 60 is half a notch and a negative delta turns down.
bool sendWheel(QWidget *w, int delta)
{
    QWheelEvent wheel(QPointF(2, 2), w->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, delta),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    // Taken by the navigation or by the widget; an ignored turn goes on.
    return wheel.isAccepted();
}

} // namespace

// The first tests call the navigation rules as plain functions with tables of numbers. The next
// ones send keys and wheel turns to NavigationFixture, and the last ones use a whole TQM620 window
// with the lists it builds itself.
class TestSpinNavigator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void indexTable_data();
    void indexTable();
    void nextChannel_data();
    void nextChannel();
    void wheelAccumulation_data();
    void wheelAccumulation();
    void arrowsWalkTheBandBlock();
    void graphicModeWalksGains();
    void upDownStepAndReturnCommits();
    void tabSelectsNextChannel_data();
    void tabSelectsNextChannel();
    void tabWhileLocked();
    void tabMovesFocusInModalDialog_data();
    void tabMovesFocusInModalDialog();
    void swallowedKeys();
    void messageBoxAndFileDialogKeepTheirKeys();
    void wheelStepsOnlyFocused();
    void sliderKeysAndWheel();
    void dialogSlidersAreLeftAlone();
    void popupTakesEverything();
    void deletedFieldsAreSkipped();
    void mainWindowLists();
    void eqPageLists();
    void hiddenFieldsAreSkipped_data();
    void hiddenFieldsAreSkipped();
    void disabledFieldIsPassed();
};

void TestSpinNavigator::initTestCase()
{
    prepareShellTest();
}

// Qt Test calls this before each test function and each data row, so a channel, lock or cascade
// set by one row does not reach the next.
void TestSpinNavigator::init()
{
    resetTestState();
    // The walk through the band block depends on the selected channel's mode, and the tests that
    // choose no other channel work on the first.
    currentImage.outputs[0].eqMode = 0; // parametric
}

void TestSpinNavigator::indexTable_data()
{
    QTest::addColumn<int>("move"); // 0 Left, 1 Right, 2 Return
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    // False stands for a list without an EQ block; the test then passes a default EqIndices.
    QTest::addColumn<bool>("inView");
    QTest::addColumn<bool>("parametric");
    // The expected index, or -1 when there is no field to go to.
    QTest::addColumn<int>("to");
    const int n = topBarSpins;
    // 97 fields in all, the last at index 96. Band 1 has indices 2 to 4 and band 31 has 92 to 94.
    const int all = n + bandBlock + otherEqSpins;
    // Band b's fields: frequency n + 3(b - 1), bandwidth + 1, gain + 2.
    QTest::newRow("band 31 frequency, Right: band 1 bandwidth")
        << 1 << n + 90 << all << true << true << n + 1;
    // Left and Right follow one kind of field from band to band, and at the row's end go over to
    // another kind. From index 3 the way back is to 92, not to the neighbour at 2.
    QTest::newRow("band 1 bandwidth, Left: band 31 frequency")
        << 0 << n + 1 << all << true << true << n + 90;
    QTest::newRow("band 31 bandwidth, Right: band 1 gain")
        << 1 << n + 91 << all << true << true << n + 2;
    QTest::newRow("band 1 gain, Left: band 31 bandwidth")
        << 0 << n + 2 << all << true << true << n + 91;
    // The first field of the block has no row before it, so Left leaves the block: 2 goes to 1.
    QTest::newRow("band 1 frequency, Left: last top-bar field")
        << 0 << n << all << true << true << n - 1;
    QTest::newRow("band 2 frequency, Left: band 1 frequency")
        << 0 << n + 3 << all << true << true << n;
    // Within a row the step is three: 91 goes to 94.
    QTest::newRow("band 30 gain, Right: band 31 gain")
        << 1 << n + 89 << all << true << true << n + 92;
    // The gain row is the last one, so Right goes on to the page's next field: 94 to 95.
    QTest::newRow("band 31 gain, Right: leaves the block")
        << 1 << n + 92 << all << true << true << n + 93;
    QTest::newRow("last top-bar field, Right: band 1 frequency")
        << 1 << n - 1 << all << true << true << n;
    // Return takes the list as it stands: from 92 to 93, where Right would go to 3.
    QTest::newRow("Return in the block: next field")
        << 2 << n + 90 << all << true << true << n + 91;
    QTest::newRow("last field, Return: wraps to the first")
        << 2 << all - 1 << all << true << true << 0;
    QTest::newRow("last field, Right: wraps") << 1 << all - 1 << all << true << true << 0;
    QTest::newRow("first field, Left: wraps to the last")
        << 0 << 0 << all << true << true << all - 1;
    // Graphic mode has one field per band, so the neighbour in the list is also the next band: 6
    // goes to 7.
    QTest::newRow("graphic: band 5 gain, Right: band 6 gain")
        << 1 << n + 4 << n + 33 << true << false << n + 5;
    QTest::newRow("graphic: band 6 gain, Left: band 5 gain")
        << 0 << n + 5 << n + 33 << true << false << n + 4;
    // Index 5 goes to 6. With the block in view, Right would follow the frequency row to 8.
    QTest::newRow("EQ page not in view: one by one") << 1 << n + 3 << all << false << true << n + 4;
    // A block that the list does not hold in full must not be jumped across: from 3 the row rule
    // would lead to 92, far beyond the ten fields here.
    QTest::newRow("list shorter than the block: Left stays inside")
        << 0 << n + 1 << 10 << true << true << n;
    QTest::newRow("list shorter than the block: Right stays inside")
        << 1 << n + 5 << 10 << true << true << n + 6;
    // The only field is its own neighbour, so the walk stays at 0.
    QTest::newRow("single field") << 1 << 0 << 1 << false << false << 0;
    // With a count of 0 there is no index to wrap to, so whoever uses the result must expect -1.
    QTest::newRow("empty list") << 1 << 0 << 0 << false << false << -1;
}

void TestSpinNavigator::indexTable()
{
    QFETCH(int, move);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(bool, inView);
    QFETCH(bool, parametric);
    // The casts below rely on the column's numbers matching the order of NavigationMove.
    const EqIndices eq = inView ? eqIndicesFrom(topBarSpins) : EqIndices();
    QTEST(navigationTarget(NavigationMove(move), from, count, eq, parametric), "to");
}

// A unit has twelve channels, counted from 0, so the round ends after channel 11 with one unit and
// after channel 23 with two.
void TestSpinNavigator::nextChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("next");
    QTest::newRow("first unit") << 4 << false << 5;
    QTest::newRow("channel 11 without a second unit") << 11 << false << 0;
    QTest::newRow("channel 11 with a second unit") << 11 << true << 12;
    QTest::newRow("channel 23 with a second unit") << 23 << true << 0;
    // A channel left over from the second unit is beyond the last one now, so the next is 0 and
    // not 16.
    QTest::newRow("second-unit channel after the cascade went") << 15 << false << 0;
}

void TestSpinNavigator::nextChannel()
{
    QFETCH(int, channel);
    QFETCH(bool, cascade);
    QTEST(nextOutputChannel(channel, cascade), "next");
}

// The two lists go in parallel: steps[i] is what the turn deltas[i] must give, with the remainder
// of the earlier turns taken into account.
void TestSpinNavigator::wheelAccumulation_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("one notch") << QList<int>({ 120 }) << QList<int>({ 1 });
    QTest::newRow("two notches at once") << QList<int>({ 240 }) << QList<int>({ 2 });
    QTest::newRow("two halves") << QList<int>({ 60, 60 }) << QList<int>({ 0, 1 });
    // Eight turns of 15 add up to 120, so the eighth makes the step, and the ninth begins a new
    // remainder.
    QTest::newRow("touchpad") << QList<int>({ 15, 15, 15, 15, 15, 15, 15, 15, 15 })
                              << QList<int>({ 0, 0, 0, 0, 0, 0, 0, 1, 0 });
    QTest::newRow("down") << QList<int>({ -120, -60, -60 }) << QList<int>({ -1, 0, -1 });
    QTest::newRow("zero delta") << QList<int>({ 0, 0 }) << QList<int>({ 0, 0 });
    // A plain sum would reach 90 - 60 + 90 = 120 and make a step. As a change of direction drops
    // the remainder, the last turn starts again from 0 and gets only to 90.
    QTest::newRow("turning back drops the rest")
        << QList<int>({ 90, -60, 90 }) << QList<int>({ 0, 0, 0 });
}

void TestSpinNavigator::wheelAccumulation()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, steps);
    // One accumulator for the whole row, since the remainder it carries from turn to turn is what
    // is tested.
    WheelAccumulator acc;
    QList<int> made;
    for (int d : deltas)
        made << wheelSteps(acc, d);
    QCOMPARE(made, steps);
}

// Repeats the main cases of the index table with real key events, to show that the navigator
// passes the right list and moves the focus to the target.
void TestSpinNavigator::arrowsWalkTheBandBlock()
{
    NavigationFixture f;
    f.band(31, Frequency)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.band(1, Bandwidth));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), f.band(31, Frequency));
    f.band(1, Frequency)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), f.spins[topBarSpins - 1]);
    // Right from band 31's gain leaves the block for the page's next field.
    f.band(31, Gain)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // Index 95, the first of the two fields after the block.
    QCOMPARE(f.focused(), topBarSpins + bandBlock);
}

void TestSpinNavigator::graphicModeWalksGains()
{
    // Mode and channel are set for the same output, 5, while output 0 stays parametric: the
    // navigator must go by the selected channel and not by the first.
    currentImage.outputs[5].eqMode = 1;
    currentChannel = 5;
    // The graphic list: 31 gain fields after the top bar.
    NavigationFixture f(31);
    f.spins[topBarSpins + 4]->setFocus(); // band 5's gain
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(f.focused(), topBarSpins + 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(f.focused(), topBarSpins + 4);
}

void TestSpinNavigator::upDownStepAndReturnCommits()
{
    NavigationFixture f;
    // A field outside the navigator's list with the same type, range and value. Its own StepUp()
    // gives the expected result, so the test does not fix how large a step is.
    NumSpin twin;
    twin.SetType(frequencyType, false);
    twin.SetRange(0, 1000);
    twin.SetValue(100);
    twin.StepUp();
    NumSpin *spin = f.band(3, Gain);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), twin.value());
    QTest::keyClick(spin, Qt::Key_Down);
    // Down must undo the step exactly, back to the starting value.
    QCOMPARE(spin->value(), 100);
    // Return commits what was typed and moves on; on the last field it
    // wraps to the top bar's first.
    NumSpin *last = f.spins.last();
    last->setFocus();
    // Selects the 100 already there, so that the typed 250 replaces it and is not added to it.
    QTest::keyClick(last, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(last, QStringLiteral("250"));
    QTest::keyClick(last, Qt::Key_Return);
    QCOMPARE(last->value(), 250);
    QCOMPARE(f.focused(), 0);
    // Enter on the number pad moves on just as Return does.
    QTest::keyClick(f.spins[0], Qt::Key_Enter);
    QCOMPARE(f.focused(), 1);
}

// The same round as in nextChannel_data(), here reached through the Tab key and the global
// cascadePresent.
void TestSpinNavigator::tabSelectsNextChannel_data()
{
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("one unit, channel 11") << false << 11 << 0;
    QTest::newRow("two units, channel 11") << true << 11 << 12;
    QTest::newRow("two units, channel 23") << true << 23 << 0;
    QTest::newRow("one unit, channel 3") << false << 3 << 4;
}

void TestSpinNavigator::tabSelectsNextChannel()
{
    QFETCH(bool, cascade);
    QFETCH(int, from);
    EQForm page;
    NavigationFixture f;
    cascadePresent = cascade ? 1 : 0;
    currentChannel = from;
    // From any window, whatever has the focus.
    QDialog other;
    auto *edit = new QLineEdit(&other);
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other, slowMachineLimitMs));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTEST(currentChannel, "to");
}

void TestSpinNavigator::tabWhileLocked()
{
    EQForm page;
    NavigationFixture f;
    dataLocked = 1;
    currentChannel = 4;
    f.spins[0]->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Called directly to see the answer: false hands the key on to the widget, so Tab does its
    // usual work while the data is locked. The key click after it shows that the channel stays.
    QVERIFY(!f.navigator->eventFilter(f.spins[0], &tab));
    QTest::keyClick(f.spins[0], Qt::Key_Tab);
    QCOMPARE(currentChannel, 4);
}

void TestSpinNavigator::tabMovesFocusInModalDialog_data()
{
    QTest::addColumn<bool>("fileDialog"); // Qt's own file dialog, or one of ours
    QTest::addColumn<bool>("backwards"); // Shift+Tab
    QTest::newRow("dialog, Tab") << false << false;
    QTest::newRow("dialog, Shift+Tab") << false << true;
    QTest::newRow("file dialog, Tab") << true << false;
    QTest::newRow("file dialog, Shift+Tab") << true << true;
}

// A modal dialog keeps Tab for its own focus chain: its buttons are reached
// by keyboard, and the channel behind it stays.
void TestSpinNavigator::tabMovesFocusInModalDialog()
{
    QFETCH(bool, fileDialog);
    QFETCH(bool, backwards);
    EQForm page;
    NavigationFixture f;
    dataLocked = 0; // Tab would be the focus chain's anyway
    currentChannel = 3;
    std::unique_ptr<QDialog> dialog;
    if (fileDialog) {
        auto *files = new QFileDialog;
        // Qt's own dialog is built of widgets, so the line edit below can be found and sent keys;
        // a native one has none to offer.
        files->setOption(QFileDialog::DontUseNativeDialog);
        dialog.reset(files);
    } else {
        dialog = std::make_unique<QDialog>();
        // The dialog owns the three widgets, and their order of creation is the Tab order: Tab
        // goes from the edit to Cancel, Shift+Tab round to OK.
        new QLineEdit(dialog.get());
        new QPushButton(QStringLiteral("Cancel"), dialog.get());
        new QPushButton(QStringLiteral("OK"), dialog.get());
    }
    // Set before show(), because a changed modality has no effect on a window that is already
    // visible.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QWidget *first = dialog->findChild<QLineEdit *>();
    first->setFocus();
    // The focus may arrive a little later than the call, so this waits; a key sent too early would
    // start from another widget.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), first, slowMachineLimitMs);
    QTest::keyClick(first, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(currentChannel, 3);
    QWidget *next = QApplication::focusWidget();
    QVERIFY(next != first);
    // A changed focus is not enough: it must also stay within the dialog and not go to a field of
    // the window behind.
    QVERIFY(dialog->isAncestorOf(next));
}

// By itself a QDialog is rejected by Escape and presses its default button on Return or Enter. The
// navigator takes these keys first, so an ordinary dialog stays open.
void TestSpinNavigator::swallowedKeys()
{
    NavigationFixture f;
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, slowMachineLimitMs));
    edit->setFocus();
    for (Qt::Key key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(edit, key);
    QVERIFY(dialog.isVisible());
    // Both counts are zero or more, so a sum of 0 means that neither signal came.
    QCOMPARE(accepted.count() + rejected.count(), 0);
    // Other keys pass on.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
}

void TestSpinNavigator::messageBoxAndFileDialogKeepTheirKeys()
{
    NavigationFixture f;
    {
        // In a block of its own, so that the box is gone before the file dialog needs to become
        // the active window.
        QMsgBox box(nullptr, QStringLiteral("text"), MessageTips, ButtonsOkCancel, 0);
        QSignalSpy rejected(&box, &QDialog::rejected);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box, slowMachineLimitMs));
        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
    }
    // A new, empty folder: the typed name does not exist there, so the file dialog has no reason
    // to ask about overwriting, which would hold up the test.
    QTemporaryDir dir;
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, slowMachineLimitMs));
    // This is the name that Qt's own dialog gives its file name field. The check after it stops
    // the test if the field cannot be found.
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("scene.jssh"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
}

void TestSpinNavigator::wheelStepsOnlyFocused()
{
    NavigationFixture f;
    NumSpin *focused = f.band(2, Gain);
    NumSpin *other = f.band(4, Gain);
    focused->setFocus();
    // Gives the value after one step up, as in upDownStepAndReturnCommits().
    NumSpin twin;
    twin.SetType(frequencyType, false);
    twin.SetRange(0, 1000);
    twin.SetValue(100);
    twin.StepUp();
    // Over the focused field the wheel steps it, a notch at a time.
    QVERIFY(sendWheel(focused, 60));
    QCOMPARE(focused->value(), 100);
    QVERIFY(sendWheel(focused, 60));
    QCOMPARE(focused->value(), twin.value());
    QVERIFY(sendWheel(focused, 0));
    QCOMPARE(focused->value(), twin.value());
    QVERIFY(sendWheel(focused, -120));
    QCOMPARE(focused->value(), 100);
    // Anywhere else (another field, the window around them) the wheel is
    // that place's: three notches leave the focused field as it was, and an
    // unfocused field ignores them.
    for (QWidget *elsewhere : { static_cast<QWidget *>(other), &f.window }) {
        // Three notches would be more than enough for a step, so a turn that went to the focused
        // field by mistake would show in its value.
        for (int notch = 0; notch < 3; ++notch)
            QVERIFY(!sendWheel(elsewhere, 120));
    }
    QCOMPARE(focused->value(), 100);
    QCOMPARE(other->value(), 100);
    QVERIFY(focused->hasFocus());
    // Without a focused field the wheel is not taken, and the field under
    // the cursor ignores it.
    focused->clearFocus();
    // Gives the focus to the window itself, so that no field holds it when the wheel turns.
    f.window.setFocus();
    QVERIFY(!sendWheel(other, 120));
    QCOMPARE(other->value(), 100);
}

// The slider starts at 50: one key up gives 51, two down give 49, and two half notches bring it
// back to 50.
void TestSpinNavigator::sliderKeysAndWheel()
{
    NavigationFixture f;
    // The deletion waits for the event loop, so the old navigator may live on for a while. Qt
    // calls the filter installed last first, so the new one gets each event before it.
    f.navigator->deleteLater();
    // The sliders the navigator steps are those of its main window.
    auto *navigator = new SpinNavigator(&f.window);
    // With no fields and no EQ block, a step of the slider cannot come from the list of fields.
    navigator->setSpins({}, EqIndices());
    qApp->installEventFilter(navigator);
    f.slider->setFocus();
    QVERIFY(f.slider->hasFocus());
    QTest::keyClick(f.slider, Qt::Key_Up);
    QCOMPARE(f.slider->value(), 51);
    QTest::keyClick(f.slider, Qt::Key_Down);
    QTest::keyClick(f.slider, Qt::Key_Down);
    QCOMPARE(f.slider->value(), 49);
    QVERIFY(sendWheel(f.slider, 60));
    QCOMPARE(f.slider->value(), 49);
    QVERIFY(sendWheel(f.slider, 60));
    QCOMPARE(f.slider->value(), 50);
    // Beside the slider the wheel leaves it alone.
    QVERIFY(!sendWheel(&f.window, 120));
    QCOMPARE(f.slider->value(), 50);
    // Left and Right are not the slider's.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // False lets the key go on to the slider, as the navigator has no use for it here.
    QVERIFY(!navigator->eventFilter(f.slider, &left));
}

// A dialog of the window is the window's child too; the arrows and the wheel
// of the window's navigation do not step the dialog's own slider.
void TestSpinNavigator::dialogSlidersAreLeftAlone()
{
    NavigationFixture f;
    QDialog dialog(&f.window, dialogWindowFlags);
    auto *slider = new PixmapSlider(&dialog);
    slider->SetRange(0, 100);
    slider->SetValue(50, false);
    slider->setMinimumSize(sliderSize);
    dialog.show();
    dialog.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &dialog, slowMachineLimitMs);
    slider->setFocus();
    QVERIFY(slider->hasFocus());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Calls the handler without the filter around it; false means that the navigator found nothing
    // of its own to step.
    QVERIFY(!f.navigator->handleKeyPress(slider, &up));
    // Built by hand over the dialog's slider, because handleWheel() gets only the event and no
    // target widget.
    QWheelEvent wheel(QPointF(2, 2), slider->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, 120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QVERIFY(!f.navigator->handleWheel(&wheel));
    QCOMPARE(slider->value(), 50);
}

// An open menu needs its own keys and wheel, so the filter must let even those pass that it would
// otherwise swallow or act on, such as Escape and Tab.
void TestSpinNavigator::popupTakesEverything()
{
    NavigationFixture f;
    EQForm page;
    NumSpin *spin = f.band(1, Gain);
    spin->setFocus();
    QMenu menu;
    menu.addAction(QStringLiteral("entry"));
    // popup() returns at once, whereas exec() would keep the test in the menu's own loop.
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), slowMachineLimitMs);
    for (Qt::Key key : { Qt::Key_Up, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QVERIFY(!f.navigator->eventFilter(spin, &press));
    }
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QVERIFY(!f.navigator->eventFilter(spin, &wheel));
    // Shows that the Tab in the loop above did not select the next channel.
    QCOMPARE(currentChannel, 0);
    menu.close();
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), slowMachineLimitMs);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The same field takes Up again once the menu is closed, so the false results above came from
    // the popup and not from the field.
    QVERIFY(f.navigator->eventFilter(spin, &up));
}

void TestSpinNavigator::deletedFieldsAreSkipped()
{
    NavigationFixture f;
    NumSpin *start = f.band(31, Frequency);
    // Leaves a dangling pointer at index 3 of f.spins, which must not be used again. The
    // navigator's own list is told of the deletion.
    delete f.band(1, Bandwidth);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Right);
    // Band 1's bandwidth is gone: on along the row to band 2's.
    QCOMPARE(QApplication::focusWidget(), f.band(2, Bandwidth));
    // The entry turns null and keeps its place; if it were taken out, the fields behind it would
    // move up and the block's indices would no longer fit.
    QCOMPARE(f.navigator->spins().at(topBarSpins + 1), nullptr);
    // A list of deleted fields only: nothing to move to, nothing breaks.
    NumSpin *last = f.spins.last();
    for (int i = 0; i < f.spins.size() - 1; ++i) {
        // That field is deleted already, and deleting it twice would be undefined behaviour.
        if (i != topBarSpins + 1)
            delete f.spins[i];
    }
    last->setFocus();
    // With 96 of the 97 entries null the search must end when it has gone round, and leave the
    // focus where it was.
    QTest::keyClick(last, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), last);
}

void TestSpinNavigator::mainWindowLists()
{
    // Also undoes the mode set by init(), so the window starts from the plain test state.
    resetTestState();
    TQM620 window;
    SpinNavigator *navigator = window.spinNavigator();
    QVERIFY(navigator);
    const QList<NumSpin *> topBar
        = window.findChild<QWidget *>("QMainGainWidget")->findChildren<NumSpin *>();
    QVERIFY(!topBar.isEmpty());
    // The home page in view: the top bar's fields, then the source panels'.
    const QList<NumSpin *> home = navigator->spins();
    // Compared with the order kept, since the walk follows it: the top bar must come first, as the
    // EQ block's start is counted from its length.
    QCOMPARE(home.mid(0, topBar.size()), topBar);
    QStringList homeNames;
    for (NumSpin *spin : home.mid(topBar.size()))
        homeNames << spin->objectName();
    // Sorted because only the set of fields matters here, not which source panel comes first.
    homeNames.sort();
    QCOMPARE(homeNames,
        QStringList(
            { "QSp_attenuation", "QSp_attenuation", "spinBox_zonegain1", "spinBox_zonegain1" }));
    QVERIFY(!navigator->eqIndices().inView);
    window.findChild<QPushButton *>("QBtn_eq_gui")->click();
    QVERIFY(navigator->eqIndices().inView);
    QCOMPARE(navigator->eqIndices().start, topBar.size());
    // The end is one past the last band field: with a top bar of two fields, start is 2 and end is
    // 95.
    QCOMPARE(navigator->eqIndices().end, topBar.size() + bandBlock);
    // While the data is locked only the top bar's fields are walked, also
    // when the lock comes with the data of a device.
    setChannelLockMarkers(true);
    // The markers alone change only the data; dataLocked is checked after the refresh, which is
    // also when the navigator's list must follow.
    window.refreshAllPages(false);
    QCOMPARE(int(dataLocked), 1);
    QCOMPARE(navigator->spins(), topBar);
    QVERIFY(!navigator->eqIndices().inView);
    setChannelLockMarkers(false);
    window.refreshAllPages(false);
    QCOMPARE(int(dataLocked), 0);
    QVERIFY(navigator->eqIndices().inView);
}

void TestSpinNavigator::eqPageLists()
{
    resetTestState();
    // Both modes are set before the window is built, so its EQ page finds them from the start.
    currentImage.outputs[0].eqMode = 0; // parametric
    currentImage.outputs[1].eqMode = 1; // graphic
    TQM620 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, slowMachineLimitMs));
    window.findChild<QPushButton *>("QBtn_eq_gui")->click();
    SpinNavigator *navigator = window.spinNavigator();
    // Counted in the real window, as its top bar need not be as long as the fixture's.
    const int n = window.findChild<QWidget *>("QMainGainWidget")->findChildren<NumSpin *>().size();
    EQForm *page = eqFormInstance;
    QVERIFY(page);
    // Parametric: frequency, bandwidth and gain of every band, band by band.
    QList<NumSpin *> spins = navigator->spins();
    QVERIFY(spins.size() > n + bandBlock);
    QCOMPARE(spins.mid(n, 3), page->bandColumns[0]->navigationSpins(true));
    // Band 31 begins 30 x 3 = 90 fields after band 1.
    QCOMPARE(spins.mid(n + 90, 3), page->bandColumns[30]->navigationSpins(true));
    spins[n + 90]->setFocus();
    QTest::keyClick(spins[n + 90], Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), spins[n + 1]);
    QTest::keyClick(spins[n + 1], Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), spins[n + 90]);
    // Tab selects channel 2 of the page, whose graphic EQ gives one gain
    // field per band.
    QTest::keyClick(spins[n + 90], Qt::Key_Tab);
    QCOMPARE(currentChannel, 1);
    // Fetched again, because the page now offers other fields and the copy taken earlier still
    // holds the parametric list.
    spins = navigator->spins();
    QCOMPARE(spins.mid(n, 1), page->bandColumns[0]->navigationSpins(false));
    // One field per band now, so band 31 is only 30 places after band 1.
    QCOMPARE(spins.mid(n + 30, 1), page->bandColumns[30]->navigationSpins(false));
    spins[n + 4]->setFocus();
    QTest::keyClick(spins[n + 4], Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), spins[n + 5]);
    QTest::keyClick(spins[n + 5], Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), spins[n + 4]);
}

void TestSpinNavigator::hiddenFieldsAreSkipped_data()
{
    QTest::addColumn<QString>("pageButton");
    QTest::addColumn<int>("key");
    // The home page without the second zone hides the zone panels; the
    // delay page without a cascaded unit hides the strips of channels 13 to 24.
    for (const char *page : { "QBtn_home_gui", "QBtn_delay_gui" }) {
        QTest::addRow("%s Return", page) << page << int(Qt::Key_Return);
        QTest::addRow("%s Right", page) << page << int(Qt::Key_Right);
        QTest::addRow("%s Left", page) << page << int(Qt::Key_Left);
    }
}

void TestSpinNavigator::hiddenFieldsAreSkipped()
{
    QFETCH(QString, pageButton);
    QFETCH(int, key);
    resetTestState();
    TQM620 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, slowMachineLimitMs));
    window.findChild<QPushButton *>(pageButton)->click();
    const QList<NumSpin *> spins = window.spinNavigator()->spins();
    const int n = spins.size();
    // Return walks forwards like Right, so only Left counts down.
    const int step = key == Qt::Key_Left ? -1 : 1;
    // Wraps any index into the list, negative ones too: with ten fields, at(-1) is spins[9] and
    // at(10) is spins[0].
    const auto at = [&](int i) { return spins[(i % n + n) % n]; };
    // A field the user sees whose neighbour in the walk is hidden.
    int a = -1;
    for (int i = 0; i < n && a < 0; ++i) {
        if (at(i)->isVisible() && !at(i + step)->isVisible())
            a = i;
    }
    // A page without a hidden neighbour would test nothing, so the row fails here instead of
    // passing by chance.
    QVERIFY(a >= 0);
    int expected = a + step;
    // Ends at the latest when it comes round to field a, which is visible.
    while (!at(expected)->isVisible())
        expected += step;
    QList<int> hiddenValues;
    // Visible fields get a 0 merely to keep the indices in step; the comparison below looks at
    // hidden fields only.
    for (NumSpin *spin : spins)
        hiddenValues << (spin->isVisible() ? 0 : spin->value());
    // Outputs 12 to 23 are the channels of the second unit, whose strips may be the hidden ones.
    uint16_t secondUnitDelays[12];
    for (int ch = 0; ch < 12; ++ch)
        secondUnitDelays[ch] = currentImage.outputs[12 + ch].delay;

    at(a)->setFocus();
    QTest::keyClick(at(a), Qt::Key(key));
    // Edits whatever has the focus now. Had the walk stopped at a hidden field, its value or the
    // stored delay would change and show in the checks below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Nothing out of sight was edited, nor written for the device.
    for (int i = 0; i < n; ++i) {
        if (!spins[i]->isVisible())
            QCOMPARE(spins[i]->value(), hiddenValues[i]);
    }
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(currentImage.outputs[12 + ch].delay, secondUnitDelays[ch]);
    // expected may lie outside the list, as the search did not wrap it; at() does so here.
    QCOMPARE(QApplication::focusWidget(), at(expected));
}

void TestSpinNavigator::disabledFieldIsPassed()
{
    resetTestState();
    currentImage.outputs[0].eqMode = 0; // parametric
    currentImage.outputs[0].bands[1].type = BandAllPass; // band 2 takes no gain
    TQM620 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window, slowMachineLimitMs));
    window.findChild<QPushButton *>("QBtn_eq_gui")->click();
    const QList<NumSpin *> spins = window.spinNavigator()->spins();
    const int n = window.findChild<QWidget *>("QMainGainWidget")->findChildren<NumSpin *>().size();
    // Gains are three places apart: offsets 2, 5 and 8 belong to bands 1, 2 and 3.
    NumSpin *band1Gain = spins[n + 2], *band2Gain = spins[n + 5], *band3Gain = spins[n + 8];
    // Makes sure that the all-pass type really disabled the field; otherwise the walk below would
    // have nothing to pass over.
    QVERIFY(!band2Gain->isEnabled());
    // Along the gain row over band 2, both ways.
    band1Gain->setFocus();
    // The next gain, at n + 5, cannot take the focus, so the walk goes one more step along the
    // row, to n + 8.
    QTest::keyClick(band1Gain, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), band3Gain);
    QTest::keyClick(band3Gain, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), band1Gain);
}

TONALYX_TEST_MAIN(TestSpinNavigator)
#include "tst_spinnavigator.moc"
