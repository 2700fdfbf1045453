/*
 * Exercises a live TQM620 window headlessly through its own child widgets, slots and synthetic
 * mouse events, and checks what the user would see along with the global device state behind it.
 * Before every row a fresh window is built on reset globals; a test first sets globals such as
 * systemBlock, lampData or cascadePresent, then triggers a refresh, a click or
 * SLOT_ReLampDataOver, and compares. Status reports are not sent by a device here: the test fills
 * lampData by hand and calls the slot. Tests that need another scale or language delete the
 * window, change the setting and build a new one, because that order is what lets the setting
 * reach the construction.
 */
#include "app/loaddisplaydlg.h"
#include "app/setlanguage.h"
#include "app/tqm620.h"
#include "app/usbtempform.h"
#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "emulatedlink.h"
#include "modalanswerer.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/qcustomprogressbar.h"
#include "widgets/templightpack.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMovie>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Finds a descendant by object name at any depth. A missing name ends the whole test program
// through qFatal, so callers may use the result without a null check.
template <class T = QWidget> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// True as soon as one character lies in the range U+4E00 to U+9FFF. Full-width punctuation such as
// U+FF1A is outside it, and Japanese text written with kanji counts as well.
bool hasChinese(const QString &s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Runs action and tells whether a modal box (the data-error box) opened.
bool opensModalBox(const std::function<void()> &action)
{
    bool opened = false;
    // The box opens inside the action, however long a loaded machine takes
    // to build it; once the action is over no later box is this one's.
    QPointer<QTimer> poll = answerNextModal([&](QWidget *w) {
        // Both the flag and this lambda belong to the running call of opensModalBox, so the poll
        // must not outlive it; the delete before the return sees to that.
        opened = true;
        // Closing the box lets the action that opened it carry on and return.
        w->close();
    });
    action();
    QTest::qWait(350);
    // The QPointer turns null if the timer has already been destroyed, and deleting null does
    // nothing, so both endings are handled here.
    delete poll;
    return opened;
}

// The paint events that reach a window's widgets, each with the bounds of its
// region in the window's coordinates.
class PaintRecorder : public QObject
{
public:
    struct Paint
    {
        QWidget *widget;
        QRect area;
    };

    explicit PaintRecorder(QWidget *window)
        : mWindow(window)
    {
        // A filter on the application object sees the events of all widgets, including those of
        // other windows, which is why eventFilter must sort out the ones that belong to mWindow.
        qApp->installEventFilter(this);
    }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    // Counts the entries recorded since paints was last cleared; a test can therefore wait for a
    // number of new frames by clearing the list first.
    int count(const QWidget *widget) const
    {
        return int(std::count_if(
            paints.begin(), paints.end(), [widget](const Paint &p) { return p.widget == widget; }));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // isAncestorOf is false for the window itself, hence the separate comparison. It is
            // also false for widgets in another window, for which mapTo would have no valid path
            // to mWindow.
            if (w == mWindow || mWindow->isAncestorOf(w)) {
                const QRect r = static_cast<QPaintEvent *>(event)->region().boundingRect();
                // Only the corner needs mapping, since the size is the same in both systems: a 20
                // by 20 region at (0, 0) of a widget placed at (300, 5) is stored as (300, 5, 20,
                // 20).
                paints.append({ w, QRect(w->mapTo(mWindow, r.topLeft()), r.size()) });
            }
        }
        // The base class returns false, so the event goes on to its widget and recording doesn't
        // suppress any painting.
        return QObject::eventFilter(watched, event);
    }

    QList<Paint> paints;

private:
    QWidget *mWindow;
};

// Brings the label's picture to ARGB32, the same format skinImage uses. QImage compares images of
// different formats as unequal, so both sides need the conversion before they can be matched.
QImage shownImage(QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage skinImage(const char *path)
{
    return QImage(QLatin1String(path)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs init and cleanup around every data row, and calls the slot named with the suffix
// _data first to fill the rows of its test. The order of the slots carries no meaning, as no row
// depends on the window of another.
class TestTQM620 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void lockLabelFollowsPage();
    void voltage_data();
    void voltage();
    void mirroring_data();
    void mirroring();
    void editHoldLastsUntilLatestDeadline();
    void mirroredMainSourceRestylesClashes_data();
    void mirroredMainSourceRestylesClashes();
    void displayOnlyForUnitInView();
    void temperatureClampedWithoutDataError_data();
    void temperatureClampedWithoutDataError();
    void masterVolumeOutOfRangeReported();
    void temperatureHold();
    void linkButtonAsks_data();
    void linkButtonAsks();
    void overlayProgress();
    void overlayWatchdogAndZeroMaximum();
    void languageReachesEveryText();
    void deviceTextsArePlain();
    void maximiseAndDrag();
    void cascadeIconRepaintsOnlyItself();
    void cascadeIconScalesWithItsLabel_data();
    void cascadeIconScalesWithItsLabel();
    void reportsWhileThePartsGoReachNobody_data();
    void reportsWhileThePartsGoReachNobody();
    void secondUnitListOpensWhole_data();
    void secondUnitListOpensWhole();

private:
    // Owned by the fixture. A test may delete it and store a new window or null; cleanup deletes
    // whatever is left, and deleting null is harmless.
    TQM620 *window = nullptr;
};

void TestTQM620::initTestCase()
{
    prepareShellTest();
}

void TestTQM620::init()
{
    // The reset comes before the construction, so the new window starts from the reset globals and
    // not from what the previous row left in them.
    resetTestState();
    window = new TQM620;
}

void TestTQM620::cleanup()
{
    delete window;
    window = nullptr;
    // Tests with their own scale change this global, and the next init builds its window without
    // setting it, so it has to return to 1.0 here.
    uiScale = 1.0f;
}

void TestTQM620::geometry_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QSize>("effectLabel");
    QTest::addColumn<QSize>("menuButton");
    QTest::addColumn<QSize>("windowButton");
    QTest::addColumn<QSize>("navButton");
    QTest::addColumn<QSize>("tempPanel");
    QTest::addColumn<int>("navHeight");
    QTest::addColumn<int>("gainWidth");
    QTest::addColumn<int>("topMargin");
    QTest::addColumn<QRect>("tempSpin");
    QTest::addColumn<QRect>("tempGauge");
    QTest::addColumn<int>("progressSide");
    QTest::newRow("1.5") << 1.5f << QSize(1920, 1095) << QSize(450, 30) << QSize(90, 30)
                         << QSize(30, 30) << QSize(105, 36) << QSize(525, 54) << 54 << 555 << 4
                         << QRect(207, 12, 75, 30) << QRect(300, 13, 202, 27) << 300;
    // The sizes are scaled and the fraction is dropped, not rounded. The 450 px label at 1.5 is
    // 300 px at 1.0, and 300 * 0.625 = 187.5 gives 187; the 90 px menu button is 60 px at 1.0, and
    // 37.5 gives 37.
    QTest::newRow("0.625") << 0.625f << QSize(800, 456) << QSize(187, 12) << QSize(37, 12)
                           << QSize(12, 12) << QSize(43, 15) << QSize(218, 22) << 22 << 231 << 0
                           << QRect(86, 5, 31, 12) << QRect(125, 5, 84, 11) << 125;
}

void TestTQM620::geometry()
{
    QFETCH(float, scale);
    // The window from init was built at scale 1.0. It has to be replaced after uiScale is set for
    // the row's sizes to apply.
    delete window;
    uiScale = scale;
    window = new TQM620;
    QFETCH(QSize, windowSize);
    QFETCH(QSize, effectLabel);
    QFETCH(QSize, menuButton);
    QFETCH(QSize, windowButton);
    QFETCH(QSize, navButton);
    QFETCH(QSize, tempPanel);
    QFETCH(int, navHeight);
    QFETCH(int, gainWidth);
    QFETCH(int, topMargin);
    QFETCH(QRect, tempSpin);
    QFETCH(QRect, tempGauge);
    QFETCH(int, progressSide);
    QCOMPARE(window->size(), windowSize);
    QCOMPARE(window->minimumSize(), windowSize);
    QCOMPARE(child(window, "QLabel_CurEffName")->size(), effectLabel);
    QCOMPARE(child(window, "QBtn_Encry")->size(), menuButton);
    QCOMPARE(child(window, "QB_File_Menu")->size(), menuButton);
    QCOMPARE(child(window, "QB_Option_Menu")->size(), menuButton);
    for (const char *b : { "btnMenu_Min", "btnMenu_Max", "btnMenu_Close" })
        QCOMPARE(child(window, b)->size(), windowButton);
    for (const char *b : { "QBtn_home_gui", "QBtn_eq_gui", "QBtn_delay_gui", "QBtn_mixer_gui" })
        QCOMPARE(child(window, b)->size(), navButton);
    QCOMPARE(child(window, "QTemp_widget")->size(), tempPanel);
    QCOMPARE(child(window, "QMain_nav_Widget")->height(), navHeight);
    QCOMPARE(child(window, "QMainGainWidget")->width(), gainWidth);
    QCOMPARE(child(window, "voltage_text")->height(), int(20 * scale));
    QCOMPARE(window->findChild<QLayout *>("TopLayout")->contentsMargins().top(), topMargin);
    QCOMPARE(child(window, "spinBox_temp")->geometry(), tempSpin);
    QCOMPARE(child(window, "widget_temp_lamp")->geometry(), tempGauge);
    // The overlay is given the window's area first, since the position of its progress indicator
    // is checked against the centre of that area.
    window->loadingOverlay()->placeOver(window->rect());
    QWidget *progress = window->loadingOverlay()->progress();
    QCOMPARE(progress->size(), QSize(progressSide, progressSide));
    // Both halves are rounded up before the subtraction. At 1.5 this is 1921 / 2 - 301 / 2 = 960 -
    // 150 = 810 across and 548 - 150 = 398 down; at 0.625 it is 400 - 63 = 337 and 228 - 63 = 165.
    QCOMPARE(progress->pos(),
        QPoint((windowSize.width() + 1) / 2 - (progressSide + 1) / 2,
            (windowSize.height() + 1) / 2 - (progressSide + 1) / 2));
}

void TestTQM620::lockLabelFollowsPage()
{
    setChannelLockMarkers(true);
    window->refreshAllPages(false);
    // isVisible is true only when the whole chain of parents is shown, so the window must be on
    // screen before the label's visibility can be checked.
    window->show();
    QLabel *lock = child<QLabel>(window, "LabelEncryDlg");
    QCOMPARE(child<QPushButton>(window, "QBtn_Encry")->text(), QString::fromUtf8("解密"));
    QVERIFY(lock->isHidden());
    child<QPushButton>(window, "QBtn_eq_gui")->click();
    QVERIFY(lock->isVisible());
    // The label leaves 3 px free on the left and right and covers everything below the top 70 px,
    // so the bar with the page buttons stays reachable.
    QCOMPARE(lock->geometry(), QRect(3, 70, window->width() - 6, window->height() - 70));
    child<QPushButton>(window, "QBtn_home_gui")->click();
    QVERIFY(lock->isHidden());
    QCOMPARE(window->page(), TQM620::PageHome);
    child<QPushButton>(window, "QBtn_mixer_gui")->click();
    QVERIFY(lock->isVisible());
    QVERIFY(child<QPushButton>(window, "QBtn_mixer_gui")->isChecked());
    QVERIFY(!child<QPushButton>(window, "QBtn_home_gui")->isChecked());

    setChannelLockMarkers(false);
    window->refreshAllPages(false);
    // The mixer page is still open here, a page on which the label was visible, so it is the
    // removal of the markers that hides it and not a change of page.
    QVERIFY(lock->isHidden());
    QCOMPARE(child<QPushButton>(window, "QBtn_Encry")->text(), QString::fromUtf8("加密"));
}

void TestTQM620::voltage_data()
{
    QTest::addColumn<int>("centivolts");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.34") << 1234 << "12.34V";
    // The limit itself is still normal: 1600 is shown plain and 1601 is the first value in red.
    QTest::newRow("16.00 normal") << 1600 << "16.00V";
    QTest::newRow("16.01 red") << 1601 << "<span style='color:#f00'>16.01V</span>";
    QTest::newRow("zero") << 0 << "0.00V";
    QTest::newRow("highest reading") << 65535 << "<span style='color:#f00'>655.35V</span>";
}

void TestTQM620::voltage()
{
    QFETCH(int, centivolts);
    QFETCH(QString, text);
    QLabel *label = child<QLabel>(window, "voltage_text");
    window->showVoltage(centivolts);
    // Covers the conversion from hundredths of a volt to text with two decimals, for example 1234
    // to 12.34V, including the colour markup.
    QCOMPARE(label->text(), text);
    // Held for two seconds: the next reading waits.
    window->showVoltage(centivolts + 1);
    QCOMPARE(label->text(), text);
}

// A report is mirrored when three conditions hold together: it comes from the first unit, a
// session is open and no edit hold is running. Each of the last three rows breaks exactly one of
// them.
void TestTQM620::mirroring_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("unit 1") << Unit::First << true << false << true;
    QTest::newRow("unit 2") << Unit::Cascaded << true << false << false;
    QTest::newRow("held") << Unit::First << true << true << false;
    QTest::newRow("no session") << Unit::First << false << false << false;
}

void TestTQM620::mirroring()
{
    QFETCH(Unit, unit);
    QFETCH(bool, session);
    QFETCH(bool, held);
    QFETCH(bool, mirrored);
    deviceSession = session;
    if (held)
        window->lockRealtimeUpdates(800);
    // Block and shadow start out equal, with values that differ from the report in every field
    // checked below, so a partial update can't pass unnoticed.
    systemBlock.mainSource = systemShadow.mainSource = 3;
    systemBlock.mixSource = systemShadow.mixSource = 255;
    systemBlock.masterVolume = systemShadow.masterVolume = 20;
    systemBlock.masterSoundOn = systemShadow.masterSoundOn = 1;
    lampData[0] = 4;
    lampData[1] = 2;
    // 0x1B is 27, the master volume expected once the report has been mirrored.
    lampData[8] = 0x1B;
    lampData[9] = 0;
    lampData[14] = 0;
    // Taken before the report because the rows without mirroring must leave the field as it was,
    // whatever it showed at the start.
    const int shownBefore = child<NumSpin>(window, "QSP_Gain")->value();
    window->SLOT_ReLampDataOver(unit);
    const SystemBlock expected = [&] {
        SystemBlock b = systemBlock;
        b.mainSource = mirrored ? 4 : 3;
        b.mixSource = mirrored ? 2 : 255;
        b.masterVolume = mirrored ? 27 : 20;
        b.masterSoundOn = mirrored ? 0 : 1;
        return b;
    }();
    // A mirrored value has to land in the block and in its shadow alike, and a refused report has
    // to leave both alone.
    for (const SystemBlock *b : { &systemBlock, &systemShadow }) {
        QCOMPARE(int(b->mainSource), int(expected.mainSource));
        QCOMPARE(int(b->mixSource), int(expected.mixSource));
        QCOMPARE(int(b->masterVolume), int(expected.masterVolume));
        QCOMPARE(int(b->masterSoundOn), int(expected.masterSoundOn));
    }
    QCOMPARE(child<NumSpin>(window, "QSP_Gain")->value(), mirrored ? 27 : shownBefore);
    deviceSession = 0;
}

void TestTQM620::editHoldLastsUntilLatestDeadline()
{
    deviceSession = 1;
    systemBlock.mainSource = 3;
    lampData[0] = 4;
    // The timeline is: a 100 ms hold at 0, a 400 ms hold at about 50 that ends near 450, and a
    // check near 200, when only the second one can still be keeping the lock.
    window->lockRealtimeUpdates(100);
    QTest::qWait(50);
    window->lockRealtimeUpdates(400);
    QElapsedTimer sinceLongHold;
    sinceLongHold.start();
    QTest::qWait(150); // the first hold is over, the second is not
    // A loaded machine may have let the second hold end during the waits.
    const bool inTime = sinceLongHold.elapsed() < 350;
    if (inTime) {
        QCOMPARE(int(realtimeUpdateLock), 1);
        window->SLOT_ReLampDataOver(Unit::First);
        QCOMPARE(int(systemBlock.mainSource), 3);
    }
    // A shorter hold inside a longer one does not shorten it.
    window->lockRealtimeUpdates(10);
    QTest::qWait(50);
    if (sinceLongHold.elapsed() < 350)
        QCOMPARE(int(realtimeUpdateLock), 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(realtimeUpdateLock), 0, slowMachineLimitMs);
    // The same report that was refused during the hold is taken now, which shows that it was the
    // hold and nothing in the data that kept it out.
    window->SLOT_ReLampDataOver(Unit::First);
    QCOMPARE(int(systemBlock.mainSource), 4);
    deviceSession = 0;
}

void TestTQM620::mirroredMainSourceRestylesClashes_data()
{
    QTest::addColumn<int>("mainBefore");
    QTest::addColumn<int>("mainReported");
    QTest::addColumn<int>("mix");
    QTest::addColumn<int>("zone2");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("greyed");
    // Source codes: 0 optical, 2 Bluetooth, 3 AUX, 4 coaxial, 6 USB audio.
    QTest::newRow("mix no longer the main source") << 0 << 3 << 0 << 255 << "widget_audiomix"
                                                   << "QB_SPDIF" << false;
    QTest::newRow("mix now paired with the main source") << 3 << 4 << 0 << 255 << "widget_audiomix"
                                                         << "QB_SPDIF" << true;
    QTest::newRow("zone 2 now paired with the main source")
        << 3 << 6 << 255 << 2 << "zone_inputsource2"
        << "QB_BLE" << true;
}

void TestTQM620::mirroredMainSourceRestylesClashes()
{
    QFETCH(int, mainBefore);
    QFETCH(int, mainReported);
    QFETCH(int, mix);
    QFETCH(int, zone2);
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QFETCH(bool, greyed);
    systemBlock.mainSource = systemShadow.mainSource = quint8(mainBefore);
    systemBlock.mixSource = systemShadow.mixSource = quint8(mix);
    systemBlock.zone2Source = systemShadow.zone2Source = quint8(zone2);
    window->refreshAllPages(false);
    // The search is confined to the named panel, so a button of the same name elsewhere in the
    // window can't be picked up by mistake.
    auto *source = child(window, qPrintable(panel))->findChild<myPushButton *>(button);
    QVERIFY(source);
    const float half = 0.5f, full = 1.0f;
    // The starting look must be the opposite of the final one; otherwise a button that was never
    // restyled would pass.
    QCOMPARE(source->mOpacity, greyed ? full : half);
    // The device reports another main source; the mix source is the same.
    deviceSession = 1;
    lampData[StatusMainSource] = quint32(mainReported);
    // The mix source is reported unchanged, so any new look has to come from the change of the
    // main source alone.
    lampData[StatusMixSource] = quint32(mix);
    window->SLOT_ReLampDataOver(Unit::First);
    deviceSession = 0;
    QCOMPARE(int(systemBlock.mainSource), mainReported);
    // A conflicting source is drawn greyed at half opacity, as after a click.
    QCOMPARE(source->mOpacity, greyed ? half : full);
}

void TestTQM620::displayOnlyForUnitInView()
{
    cascadePresent = 1;
    window->updateCascadeUi();
    child<QPushButton>(window, "QBtn_MAC2")->click();
    // Zero is the view of the second unit, which the click has just selected.
    QCOMPARE(int(deviceView), 0);
    lampData[19] = 1;
    // The voltage comes as two bytes, low byte first: 0xD2 and 0x04 make 0x04D2 = 1234, shown as
    // 12.34V.
    lampData[20] = 0xD2;
    lampData[21] = 0x04;
    lampData[22] = 45;
    QLabel *voltage = child<QLabel>(window, "voltage_text");
    // The second unit is in view, so a report from the first one must leave the voltage,
    // temperature and lamp as they were.
    window->SLOT_ReLampDataOver(Unit::First);
    QCOMPARE(voltage->text(), QStringLiteral("0.00V"));
    QCOMPARE(child<NumSpin>(window, "spinBox_temp")->value(), 0);
    QLabel *led = child<QLabel>(window, "label_Led");
    const QImage off = skinImage(":/Theme/Default/Public/led_off.png");
    QCOMPARE(shownImage(led), off);
    window->SLOT_ReLampDataOver(Unit::Cascaded);
    QCOMPARE(voltage->text(), QStringLiteral("12.34V"));
    QCOMPARE(child<NumSpin>(window, "spinBox_temp")->value(), 45);
    QCOMPARE(shownImage(led), skinImage(":/Theme/Default/Public/led_on.png"));
    // Back to unit 1: its next reply shows at once, holds or not.
    lampData[20] = 0xB0;
    lampData[22] = 41;
    child<QPushButton>(window, "QBtn_MAC1")->click();
    window->SLOT_ReLampDataOver(Unit::First);
    QCOMPARE(voltage->text(), QStringLiteral("12.00V"));
    QCOMPARE(child<NumSpin>(window, "spinBox_temp")->value(), 41);
    // The lamp hold keeps all of it still.
    child<QPushButton>(window, "QBtn_MAC1")->click(); // clears the voltage and temperature holds
    window->lockLampUpdates();
    lampData[19] = 0;
    // Without the lamp hold this report would show 0x0400 = 1024, that is 10.24V, along with 50
    // degrees and the lamp off. All three must stay away.
    lampData[20] = 0x00;
    lampData[22] = 50;
    window->SLOT_ReLampDataOver(Unit::First);
    QCOMPARE(voltage->text(), QStringLiteral("12.00V"));
    QCOMPARE(child<NumSpin>(window, "spinBox_temp")->value(), 41);
    QVERIFY(shownImage(led) != off);
}

void TestTQM620::temperatureClampedWithoutDataError_data()
{
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("gauge");
    QTest::newRow("in range") << 120 << 120 << 100;
    // The field and the gauge have separate upper limits, 150 and 100, so 120 is shown as it is
    // while the gauge is already full. Below zero both stop at 0.
    QTest::newRow("above the field") << 200 << 150 << 100;
    QTest::newRow("byte maximum") << 255 << 150 << 100;
    QTest::newRow("negative") << -5 << 0 << 0;
}

void TestTQM620::temperatureClampedWithoutDataError()
{
    QFETCH(int, reported);
    QFETCH(int, shown);
    QFETCH(int, gauge);
    USBTempForm *panel = window->findChild<USBTempForm *>("QTemp_widget");
    // The value is clamped before it reaches the field's range check, which is why no box may
    // open, unlike with the master volume. Passing true shows the value even during a hold.
    QVERIFY(!opensModalBox([&] { panel->showTemperature(reported, true); }));
    QCOMPARE(panel->temperature(), shown);
    QCOMPARE(child<TempLightPack>(window, "widget_temp_lamp")->value(), gauge);
}

void TestTQM620::masterVolumeOutOfRangeReported()
{
    // The field's range check reports the value; closing the box resets nothing.
    systemBlock.masterVolume = 40;
    // A volume of 40 lies above the field's maximum of 35: the box opens and the field stays at
    // its limit.
    QVERIFY(opensModalBox([this] { window->UpdateMainGain(); }));
    QCOMPARE(child<NumSpin>(window, "QSP_Gain")->value(), 35);
    QCOMPARE(int(factoryResetRequest), 0);
}

void TestTQM620::temperatureHold()
{
    USBTempForm *panel = window->findChild<USBTempForm *>("QTemp_widget");
    // Shortens the hold so the test needn't wait long. The first value shown starts it, 41 is
    // dropped while it runs, and 42 is taken once mTempHold is clear.
    panel->holdMs = 200;
    panel->showTemperature(40, false);
    panel->showTemperature(41, false);
    QCOMPARE(panel->temperature(), 40);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->mTempHold, slowMachineLimitMs);
    panel->showTemperature(42, false);
    QCOMPARE(panel->temperature(), 42);
    // Showing 42 has started a new hold, and the value passed with true gets through it at once.
    panel->showTemperature(0, true);
    QCOMPARE(panel->temperature(), 0);
}

void TestTQM620::linkButtonAsks_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("not linked asks to link") << false;
    QTest::newRow("linked asks to unlink") << true;
}

void TestTQM620::linkButtonAsks()
{
    QFETCH(bool, linked);
    USBTempForm *panel = window->findChild<USBTempForm *>("QTemp_widget");
    panel->setLinked(linked);
    QSignalSpy spy(panel, &USBTempForm::usbClick);
    // Cuts the window off from the signal, so the click is only recorded by the spy and doesn't
    // set off the window's own handling of the request.
    disconnect(panel, &USBTempForm::usbClick, window, nullptr);
    child<QPushButton>(panel, "QBtn_LinkUSB")->click();
    QCOMPARE(spy.count(), 1);
    // The signal carries the state being asked for, the opposite of the present one: an unlinked
    // panel sends true.
    QCOMPARE(spy.first().first().toBool(), !linked);
    // A click only asks. The button keeps its look until setLinked reports the new state.
    QCOMPARE(child<myPushButton>(panel, "QBtn_LinkUSB")->IsSelected(), linked);
}

void TestTQM620::overlayProgress()
{
    window->show();
    LoadDisplayDlg *overlay = window->loadingOverlay();
    QVERIFY(overlay->isHidden());
    QCOMPARE(overlay->parentWidget(), window);
    QVERIFY(!overlay->isWindow());
    overlay->setMaxRange(26);
    // Set by hand so that its return to 0 marks the moment the overlay treats the work as
    // complete.
    realtimeUpdateLock = 1;
    for (int v = 1; v <= 25; ++v)
        overlay->setPersent(v);
    QVERIFY(overlay->isVisible());
    // Completion needs the exact maximum, 26; a value beyond it must neither release the lock nor
    // start the closing.
    overlay->setPersent(30); // above the maximum: does not close
    QCOMPARE(int(realtimeUpdateLock), 1);
    overlay->setPersent(26);
    QCOMPARE(int(realtimeUpdateLock), 0);
    overlay->setPersent(27); // within the closing delay: only the indicator
    QCOMPARE(overlay->progress()->value(), 27);
    QVERIFY(overlay->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isHidden(), slowMachineLimitMs);
}

void TestTQM620::overlayWatchdogAndZeroMaximum()
{
    window->show();
    LoadDisplayDlg *overlay = window->loadingOverlay();
    // Shortened so the overlay gives up soon. Progress stops at 3 of 26 below, so the closing at
    // the maximum never comes and only the watchdog can hide it.
    overlay->watchdogMs = 100;
    overlay->setMaxRange(0);
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isHidden(), slowMachineLimitMs);
    overlay->setMaxRange(26);
    overlay->setPersent(3);
    QVERIFY(overlay->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isHidden(), slowMachineLimitMs);
    // A zero maximum still draws.
    overlay->setMaxRange(0);
    overlay->progress()->SetMaximum(0);
    overlay->progress()->SetPercent(5);
    // grab forces the indicator to paint at once, with 5 of a maximum of 0, so a division by the
    // maximum would show up here.
    QVERIFY(!overlay->progress()->grab().isNull());
}

void TestTQM620::languageReachesEveryText()
{
    window->show();
    window->on_btnMenu_Max_clicked(); // gives the button its tip
    uiLanguage = LanguageEnglish;
    SetLanguage::instance()->ChangeLanguage(LanguageEnglish);
    cascadePresent = 1;
    window->updateCascadeUi();
    QCOMPARE(child<QPushButton>(window, "QBtn_home_gui")->text(), QStringLiteral("Home"));
    QCOMPARE(child<QPushButton>(window, "QBtn_delay_gui")->text(), QStringLiteral("TCR"));
    QCOMPARE(child<QLabel>(window, "label_v_text")->text(), QStringLiteral("Equipment voltage"));
    QCOMPARE(child<QLabel>(window, "MainGainlabel")->text(), QStringLiteral("Temperature"));
    QCOMPARE(child<QPushButton>(window, "QBtn_Encry")->width(), 86);
    QStringList untranslated;
    // Gathers all leftovers before failing, so one run names every widget concerned. isHidden is
    // true only for widgets hidden themselves; a label whose page is merely out of view is still
    // checked.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text() + button->toolTip();
        if (!w->isHidden() && hasChinese(text))
            untranslated << w->objectName() + ": " + text;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(", ")));
    // The role names are global strings and not widget texts, so the loop above doesn't cover them
    // and they need a check of their own.
    QVERIFY(!hasChinese(speakerRoleNames[1]));
    uiLanguage = LanguageChinese;
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
    QCOMPARE(child<QPushButton>(window, "QBtn_home_gui")->text(), QString::fromUtf8("主页"));
    QCOMPARE(speakerRoleNames[1], QString::fromUtf8("前左高频"));
    QCOMPARE(child<QPushButton>(window, "QBtn_Encry")->width(), 60);
}

void TestTQM620::deviceTextsArePlain()
{
    const char name[] = "<b>x</b>";
    // sizeof includes the terminating zero, so nine bytes are copied and the name ends properly
    // within the header field.
    std::memcpy(currentImage.header.effectName, name, sizeof name);
    systemBlock.currentPreset = 0;
    window->SLOT_Show_CurEffName();
    QLabel *label = child<QLabel>(window, "QLabel_CurEffName");
    // By default a QLabel guesses the format and would render these tags as bold text. Plain
    // format shows a name from the device letter by letter.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QString::fromUtf8("当前音效：<b>x</b>"));
    QCOMPARE(child<QLabel>(window, "label_model_name")->textFormat(), Qt::PlainText);
}

void TestTQM620::maximiseAndDrag()
{
    window->show();
    window->move(100, 100);
    // Read back instead of assumed, as the platform may place the window elsewhere than asked;
    // later positions are compared relative to it.
    const QPoint normal = window->pos();
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(500, 30));
    QVERIFY(window->isMaximised());
    QVERIFY(child<myPushButton>(window, "btnMenu_Max")->IsSelected());
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(500, 30));
    QVERIFY(!window->isMaximised());
    QCOMPARE(window->pos(), normal);

    // A drag in the title band moves the window.
    const auto send = [this](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, window->mapToGlobal(local),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(500, 30), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(540, 50), Qt::LeftButton);
    QCOMPARE(window->pos(), normal + QPoint(40, 20));
    send(QEvent::MouseButtonRelease, QPoint(540, 50), Qt::NoButton);
    // Reaching the top of the screen maximises once.
    send(QEvent::MouseButtonPress, QPoint(500, 30), Qt::LeftButton);
    // Picks the local y that lies at 2 on the screen. With the window at y = 120 the press point
    // is at 150, so the result is 30 - 150 + 2 = -118, and 120 - 118 = 2.
    const QPoint toTop(500, 30 - window->mapToGlobal(QPoint(500, 30)).y() + 2);
    send(QEvent::MouseMove, toTop, Qt::LeftButton);
    QVERIFY(window->isMaximised());
    // The button is still held from the drag that maximised the window; moving on with it must not
    // restore the window straight away.
    send(QEvent::MouseMove, toTop + QPoint(50, 50), Qt::LeftButton);
    QVERIFY(window->isMaximised());
    send(QEvent::MouseButtonRelease, toTop, Qt::NoButton);

    // Dragging the maximised window restores it at its minimum size, the
    // cursor at the same relative x and 2 px below the top.
    const QPoint press(500, 30);
    const QPoint pressGlobal = window->mapToGlobal(press);
    // Keeps the cursor at the same fraction of the width. For a minimum width of 1280 on a screen
    // 1920 wide, a press at x = 500 gives 333, so the restored window starts at x = 167. The press
    // point must be mapped before the window changes.
    const int offset = int(window->minimumWidth() * pressGlobal.x()
        / qreal(QGuiApplication::primaryScreen()->availableGeometry().width()));
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(QEvent::MouseMove, press + QPoint(10, 10), Qt::LeftButton);
    QVERIFY(!window->isMaximised());
    QCOMPARE(window->size(), window->minimumSize());
    QCOMPARE(window->pos(), QPoint(pressGlobal.x() - offset, pressGlobal.y() - 2));
    QVERIFY(!child<myPushButton>(window, "btnMenu_Max")->IsSelected());
    send(QEvent::MouseButtonRelease, press, Qt::NoButton);
}

void TestTQM620::cascadeIconRepaintsOnlyItself()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, slowMachineLimitMs));
    cascadePresent = 1;
    window->updateCascadeUi();
    auto *icon = child<QLabel>(window, "label_bridge_ico");
    QVERIFY(icon->movie());
    QCOMPARE(icon->movie()->state(), QMovie::Running);
    // Its own ground is the bar's.
    QCOMPARE(icon->palette().color(QPalette::Window),
        child(window, "QMain_nav_Widget")->palette().color(QPalette::Window));
    PaintRecorder recorder(window);
    // The first frames come with the window's first paint and the bar's
    // relayout for the unit buttons; the frames of the turning icon follow.
    const int settlingFrames = 3;
    QTRY_VERIFY_WITH_TIMEOUT(recorder.count(icon) >= settlingFrames, slowMachineLimitMs);
    // Drops the settling frames, in which the bar may rightly have been painted too, so only the
    // regular frames after them are judged.
    recorder.paints.clear();
    const int frames = 4;
    QTRY_VERIFY_WITH_TIMEOUT(recorder.count(icon) >= frames, slowMachineLimitMs);
    const QRect iconArea(icon->mapTo(window, QPoint()), icon->size());
    for (const PaintRecorder::Paint &p : qAsConst(recorder.paints)) {
        // Paints elsewhere in the window are of no interest. One that touches the icon must come
        // from the icon and stay inside its bounds, or a frame would be repainting the bar as
        // well.
        if (!p.area.intersects(iconArea))
            continue;
        QVERIFY2(p.widget == icon, qPrintable(p.widget->objectName()));
        QVERIFY(iconArea.contains(p.area));
    }
}

void TestTQM620::cascadeIconScalesWithItsLabel_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("side");
    QTest::newRow("1.0") << 1.0f << 20;
    // The side is 20 px times the scale: 20 * 1.35 = 27 and 20 * 1.85 = 37.
    QTest::newRow("1.35") << 1.35f << 27;
    QTest::newRow("1.85") << 1.85f << 37;
}

// The turning picture fills its label at every scale, in each frame it shows.
void TestTQM620::cascadeIconScalesWithItsLabel()
{
    QFETCH(float, scale);
    QFETCH(int, side);
    delete window;
    uiScale = scale;
    window = new TQM620;
    cascadePresent = 1;
    window->updateCascadeUi();
    auto *icon = child<QLabel>(window, "label_bridge_ico");
    QCOMPARE(icon->size(), QSize(side, side));
    QMovie *movie = icon->movie();
    QVERIFY(movie);
    QCOMPARE(movie->scaledSize(), QSize(side, side));
    // scaledSize is only the size asked for; the current pixmap shows that the frame really came
    // out at that size.
    QCOMPARE(movie->currentPixmap().size(), QSize(side, side));
}

void TestTQM620::reportsWhileThePartsGoReachNobody_data()
{
    // A part of the window by name, a report it makes and its argument.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QVariant>("argument");
    // The bare method name is enough for invokeMethod, which takes the argument's type from the
    // variant: int for a hold of 500, bool for the link request.
    const QByteArray hold("editHoldRequested");
    QTest::newRow("EQ page") << "EQForm" << hold << QVariant(500);
    QTest::newRow("home page") << "HomeForm" << hold << QVariant(500);
    QTest::newRow("master volume") << "QMainGainWidget" << hold << QVariant(500);
    QTest::newRow("file menu") << "QB_File_Menu" << hold << QVariant(500);
    QTest::newRow("link button") << "QTemp_widget" << QByteArray("usbClick") << QVariant(true);
}

// The pages and menus are deleted after the window's own destructor, when the
// window is half gone: what they report then asks the link for nothing, no
// edit hold and no link attempt.
void TestTQM620::reportsWhileThePartsGoReachNobody()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, report);
    QFETCH(QVariant, argument);
    QObject *reporter = window->findChild<QObject *>(part);
    QVERIFY(reporter);
    int attempts = 0;
    // The receiver is the test object, which outlives the window, so a report made during the
    // destruction is still counted.
    connect(window->deviceLink(), &DeviceLink::reported, this, [&attempts] { ++attempts; });
    bool made = false;
    // The window's layout goes first of all it holds: every part still lives.
    connect(window->layout(), &QObject::destroyed, reporter, [&] {
        // The direct connection makes the report happen inside this call, while the window is
        // being torn down; a queued one would come too late. The result is true only if the method
        // was found and called.
        made = QMetaObject::invokeMethod(reporter, report.constData(), Qt::DirectConnection,
            QGenericArgument(argument.typeName(), argument.constData()));
    });
    delete window;
    window = nullptr;
    // Without this the two checks below would also pass when no report had been made at all.
    QVERIFY(made);
    QCOMPARE(int(realtimeUpdateLock), 0);
    QCOMPARE(attempts, 0);
}

void TestTQM620::secondUnitListOpensWhole_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::newRow("Japanese 1.85") << int(LanguageJapanese) << 1.85f;
    QTest::newRow("Japanese 1.6") << int(LanguageJapanese) << 1.6f;
    QTest::newRow("Chinese 1.35") << int(LanguageChinese) << 1.35f;
    QTest::newRow("English 1.0") << int(LanguageEnglish) << 1.0f;
}

// The second unit's view of the EQ page opens its channel list at the
// unit's first channel, CH-13, whole at the top, and shows its twelve
// channels whole; back in the first unit's view the list ends at CH-24.
void TestTQM620::secondUnitListOpensWhole()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    delete window;
    showInLanguageAtScale(language, scale);
    // Set before the construction, so the window already meets the second unit while it is being
    // built.
    cascadePresent = 1;
    window = new TQM620;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, slowMachineLimitMs));
    child<QPushButton>(window, "QBtn_eq_gui")->click();
    child<QPushButton>(window, "QBtn_MAC2")->click();
    // Lets the layout and scrolling work posted by the two clicks finish before any position is
    // read.
    QCoreApplication::processEvents();
    const auto *list = window->findChild<QScrollArea *>("scrollArea_Route");
    const QScrollBar *bar = list->verticalScrollBar();
    const auto row = [this](int ch) {
        return child(window, qPrintable(QStringLiteral("CH_OutRoute_%1").arg(ch)))->geometry();
    };
    // The rows as the list shows them, from the top of its view.
    const QRect view(0, bar->value(), list->viewport()->width(), list->viewport()->height());
    // Collected only for the failure message, which then lists each row in view with its top and
    // bottom relative to the view.
    QStringList shown;
    for (int ch = 1; ch <= 24; ++ch) {
        const QRect r = row(ch);
        if (r.intersects(view))
            shown << QStringLiteral("CH-%1 %2..%3")
                         .arg(ch)
                         .arg(r.top() - view.top())
                         .arg(r.bottom() - view.top());
    }
    const QString where
        = shown.join(QStringLiteral(", ")) + QStringLiteral(" in %1").arg(view.height());
    QVERIFY2(row(13).top() == view.top(), qPrintable(where));
    // Contains is stricter than intersects: the last channel must lie inside the view with its
    // full height and width.
    QVERIFY2(view.contains(row(24)), qPrintable(where));

    child<QPushButton>(window, "QBtn_MAC1")->click();
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
    // QRect's bottom is the last pixel row inside, hence the + 1. If CH-24 ends at 959 and the
    // viewport is 400 high, the maximum is 960 - 400 = 560, so scrolling stops with that row at
    // the lower edge.
    QCOMPARE(bar->maximum(), row(24).bottom() + 1 - list->viewport()->height());
}

TONALYX_TEST_MAIN(TestTQM620)
#include "tst_tqm620.moc"
