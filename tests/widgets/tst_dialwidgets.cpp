// The menu row, the delay badge, the rotary dial, the delay-group and small
// link buttons and the bridge icon.

#include "device/globaldata.h"
#include "device/roles.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/caslink.h"
#include "widgets/cpfmenuitem.h"
#include "widgets/customdial.h"
#include "widgets/delayarrowwidget.h"
#include "widgets/delaylinkbutton.h"
#include "widgets/delayrules.h"
#include "widgets/gaugerules.h"
#include "widgets/setlinkbutton.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

namespace {

// A move with the left button held, as a drag delivers it.
void dragTo(QWidget *w, const QPoint &pos)
{
    // A move has no button that caused it, hence NoButton, while LeftButton is reported as held.
    // The event says so even when no press came first, so the dial cannot rely on it alone to know
    // that a drag is on.
    QMouseEvent move(
        QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

// Qt Test calls init() before each function and again before each data row, so a test may change
// the shared globals without putting them back.
class TestDialWidgets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pointerAngle_data();
    void pointerAngle();
    void dialMapsAngleToValue();
    void dialDrag();
    void dialRangesRejected();
    void badgeRows_data();
    void badgeRows();
    void badgeRoleAndPicture();
    void delayGroupEntries();
    void delayGroupWrite_data();
    void delayGroupWrite();
    void delayGroupOutside();
    void smallLinkButton();
    void bridgeRingTurns();
    void menuRowClicks();
};

void TestDialWidgets::init()
{
    resetTestState();
    // These follow the reset, so they are the values every test starts from.
    themeRoot = QStringLiteral(":/Theme/Default/");
    themePublicDir = themeRoot + QStringLiteral("Public/");
    delayDisplayUnit = DisplayMs;
}

void TestDialWidgets::pointerAngle_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("angle");
    // Angles start straight below the centre and grow clockwise, with dy positive downwards as on
    // the screen. Straight below gives 360, not 0, and the centre, which has no direction, gives
    // 180.
    QTest::newRow("left") << -30 << 0 << 90;
    QTest::newRow("up") << 0 << -30 << 180;
    QTest::newRow("right") << 30 << 0 << 270;
    QTest::newRow("below") << 0 << 30 << 360;
    QTest::newRow("centre") << 0 << 0 << 180;
    QTest::newRow("lower left") << -30 << 30 << 45;
    QTest::newRow("upper left") << -30 << -30 << 135;
    QTest::newRow("upper right") << 30 << -30 << 225;
    QTest::newRow("lower right") << 30 << 30 << 315;
    // The offset is about 1.9 degrees short of a full turn, 358.09, which comes out as the whole
    // number 358.
    QTest::newRow("just right of below") << 1 << 30 << 358;
}

void TestDialWidgets::pointerAngle()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QTEST(dialPointerAngle(dx, dy), "angle");
}

void TestDialWidgets::dialMapsAngleToValue()
{
    CustomDial dial;
    dial.SetValue(50);
    QCOMPARE(dial.angle(), 180);
    QCOMPARE(dialValueOf(dial.range(), 180), 50);
    // With angles 30 to 330 the middle value stays at the middle: 30 + 50 * 300 / 100 = 180. Value
    // 0 then sits at 30, the lower limit.
    dial.SetAngleRange(30, 330);
    dial.SetValue(50);
    QCOMPARE(dial.angle(), 180);
    dial.SetValue(0);
    QCOMPARE(dial.angle(), 30);
    // A zero value maximum or an empty angle range divides by nothing.
    dial.SetRange(0, 0);
    dial.SetValue(5);
    QCOMPARE(dial.angle(), 30);
    DialRange empty;
    empty.angleMin = empty.angleMax = 90;
    QCOMPARE(dialValueOf(empty, 90), 0);
}

void TestDialWidgets::dialDrag()
{
    CustomDial dial;
    dial.resize(100, 100);
    dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dial, slowMachineLimitMs));
    dial.SetValue(50);
    QSignalSpy changed(&dial, &CustomDial::valueChanged);
    // Press straight above the centre (180 degrees), then a step clockwise.
    QTest::mousePress(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // Taking the focus is part of the press, which is why the dial is shown and waited for first.
    QVERIFY(dial.hasFocus());
    dragTo(&dial, QPoint(60, 10)); // 194 degrees
    // The centre is (50, 50), so the pointer is 10 right and 40 up: atan(10 / 40) is 14 degrees
    // past the top, giving 194. The value is 194 * 100 / 360 = 53.9, cut to 53.
    QCOMPARE(dial.angle(), 194);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 53);
    // A jump of more than 20 degrees is ignored.
    dragTo(&dial, QPoint(90, 50));
    // (90, 50) is level with the centre, at 270 degrees, which is 76 away from 194. Neither the
    // angle nor the signal count may move.
    QCOMPARE(dial.angle(), 194);
    QCOMPARE(changed.count(), 1);
    QTest::mouseRelease(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
    // Turning past the end of the range stops at it.
    dial.SetValue(100);
    // The press is at 180 degrees while the dial stands at 360. A drag adds the pointer's change
    // to the dial's angle and does not take over the pointer's own: 360 + 14 = 374, held at 360.
    // Following the pointer would give 194.
    QTest::mousePress(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    dragTo(&dial, QPoint(60, 10));
    QCOMPARE(dial.angle(), 360);
    QCOMPARE(dial.value(), 100);
    QTest::mouseRelease(&dial, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    // Without a press, a move turns nothing.
    dragTo(&dial, QPoint(50, 10));
    // Had the drag still been on, going from 194 back to 180 degrees would have turned the dial
    // down to 346.
    QCOMPARE(dial.angle(), 360);
}

void TestDialWidgets::dialRangesRejected()
{
    CustomDial dial;
    // Either number would fit within 0 to 360; the pair is refused because its minimum lies above
    // its maximum, and both old limits stay.
    dial.SetAngleRange(30, 10);
    QCOMPARE(dial.range().angleMin, 0);
    QCOMPARE(dial.range().angleMax, 360);
    dial.SetAngleRange(-5, 400);
    QCOMPARE(dial.range().angleMin, 0);
    QCOMPARE(dial.range().angleMax, 360);
    // Each limit is judged on its own.
    dial.SetAngleRange(-5, 300);
    QCOMPARE(dial.range().angleMin, 0);
    QCOMPARE(dial.range().angleMax, 300);
}

void TestDialWidgets::badgeRows_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstUnit");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondUnit");
    // 96 samples are 1 ms: 34.6 cm and 13.622 inches at 346 m/s.
    QTest::newRow("ms in force") << 4 << "34.6"
                                 << "厘米"
                                 << "13.622"
                                 << "英寸";
    QTest::newRow("cm in force") << 5 << "1.000"
                                 << "毫秒"
                                 << "13.622"
                                 << "英寸";
    QTest::newRow("inch in force") << 6 << "1.000"
                                   << "毫秒"
                                   << "34.6"
                                   << "厘米";
    // A unit that is not known is treated like milliseconds.
    QTest::newRow("unknown unit") << 9 << "34.6"
                                  << "厘米"
                                  << "13.622"
                                  << "英寸";
}

void TestDialWidgets::badgeRows()
{
    QFETCH(int, unit);
    // The delay and the unit are set before the badge is built and given its channel.
    currentImage.outputs[7].delay = 96;
    delayDisplayUnit = unit;
    DelayArrowWidget badge;
    badge.SetChannel(7);
    QTEST(badge.rowValue(0), "first");
    QTEST(badge.rowUnit(0), "firstUnit");
    QTEST(badge.rowValue(1), "second");
    QTEST(badge.rowUnit(1), "secondUnit");
}

void TestDialWidgets::badgeRoleAndPicture()
{
    uiScale = 1.35f;
    DelayArrowWidget badge;
    QCOMPARE(badge.size(), QSize(114, 116));
    QVERIFY(badge.testAttribute(Qt::WA_TranslucentBackground));
    // A channel that does not exist shows no delay.
    badge.SetChannel(40);
    QCOMPARE(badge.rowValue(0), QStringLiteral("0"));
    QVERIFY(!badge.grab().isNull());
    badge.SetChannel(0);
    currentImage.outputs[0].delay = 1920;
    // Setting the same channel again must bring in the new delay: 1920 / 96 = 20 ms, and 20 * 34.6
    // = 692 cm, written without a decimal.
    badge.SetChannel(0);
    QCOMPARE(badge.rowValue(0), QStringLiteral("692"));
}

void TestDialWidgets::delayGroupEntries()
{
    DelayLinkButton b;
    QCOMPARE(b.objectName(), QStringLiteral("QBtn_CH_DelayBTN"));
    QVERIFY(b.isCheckable());
    QCOMPARE(b.menu()->actions().size(), 7);
    const char *colours[]
        = { "#ffffff", "#57ee23", "#cef533", "#3adbe7", "#d667ff", "#fabd2a", "#3eb9ff" };
    for (int i = 0; i < 7; ++i) {
        // The position in the menu is the group number itself: entry 0 cancels the link and 1 to 6
        // join a group. Each label's style sheet ends with the colour of its group.
        QCOMPARE(b.entry(i)->data().toInt(), i);
        auto *label = b.entry(i)->defaultWidget()->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(b.entry(i)->defaultWidget()->size(), QSize(80, 28));
        QCOMPARE(label->text(),
            i == 0 ? QStringLiteral("取消联调") : QStringLiteral("联调") + QString::number(i));
        QVERIFY(label->styleSheet().endsWith(QLatin1String(colours[i])));
    }
    b.RebuildMenu();
    // A rebuild replaces the entries; adding to them would give 14.
    QCOMPARE(b.menu()->actions().size(), 7);
}

void TestDialWidgets::delayGroupWrite_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("colour");
    QTest::newRow("cancel") << 0 << "#ffffff";
    QTest::newRow("group 3") << 3 << "#3adbe7";
    QTest::newRow("group 6") << 6 << "#3eb9ff";
}

void TestDialWidgets::delayGroupWrite()
{
    QFETCH(int, entry);
    QFETCH(QString, colour);
    // Starting from group 2, which no row picks, makes every row a real change.
    delayLinkGroups[3] = 2;
    DelayLinkButton b;
    b.mChannel = 3;
    QSignalSpy clicked(&b, &DelayLinkButton::mouseClicked);
    // Triggering the entry stands in for a click in the menu: it stores the group for mChannel,
    // emits mouseClicked once and restyles the button in the group's colour.
    b.entry(entry)->trigger();
    QCOMPARE(delayLinkGroups[3], entry);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(b.styleSheet(),
        QStringLiteral("QPushButton#QBtn_CH_DelayBTN:checked{border:1px solid %1;color:%1;}")
            .arg(colour));
}

void TestDialWidgets::delayGroupOutside()
{
    // A group value outside the six draws as none; a channel outside the
    // table is neither read nor written.
    delayLinkGroups[2] = 9;
    DelayLinkButton b;
    b.mChannel = 2;
    b.UpdateStyle();
    QVERIFY(b.styleSheet().contains(QLatin1String("#ffffff")));
    // The count is one past the last index, so it is the first bad channel above the table, as -1
    // is the first below it. Both fall back to the white of no group.
    b.mChannel = outputChannelCount;
    b.UpdateStyle();
    b.entry(4)->trigger();
    QCOMPARE(delayLinkGroups[2], 9);
    b.mChannel = -1;
    b.entry(4)->trigger();
    QVERIFY(b.styleSheet().contains(QLatin1String("#ffffff")));
}

void TestDialWidgets::smallLinkButton()
{
    uiScale = 1.35f;
    SetLinkButton b;
    QCOMPARE(b.mDataType, 4);
    QCOMPARE(b.menu()->actions().size(), 5);
    const char *texts[] = { "联调 1", "联调 2", "联调 3", "联调 4", "取消联调" };
    // Unlike in DelayLinkButton, the position is not the group: cancelling comes last, so entry 2
    // means group 3 and entry 4 means group 0. The group has to be read from the entry's data.
    const int groups[] = { 1, 2, 3, 4, 0 };
    for (int i = 0; i < 5; ++i) {
        auto *label = qobject_cast<QLabel *>(b.entry(i)->defaultWidget());
        QCOMPARE(label->text(), QString::fromUtf8(texts[i]));
        QCOMPARE(label->size(), QSize(80, 30));
        QCOMPARE(b.entry(i)->data().toInt(), groups[i]);
    }
    b.mChannel = 6;
    QSignalSpy clicked(&b, &SetLinkButton::mouseClicked);
    b.entry(2)->trigger();
    // A choice is stored twice, in the link table and in currentImage, and the two must agree.
    // Data type 4 writes to the output channel in mChannel, and type 0 further down writes to the
    // music group.
    QCOMPARE(outputLinkGroups[6], 3);
    QCOMPARE(int(currentImage.outputs[6].linkGroup), 3);
    QCOMPARE(b.text(), QStringLiteral("3"));
    b.mDataType = 0;
    b.entry(3)->trigger();
    QCOMPARE(musicLinkGroup, 4);
    QCOMPARE(int(currentImage.music.linkGroup), 4);
    b.entry(4)->trigger();
    QCOMPARE(musicLinkGroup, 0);
    // Group 0 leaves the button without text instead of showing a 0.
    QCOMPARE(b.text(), QString());
    QCOMPARE(clicked.count(), 3);
    b.RebuildMenu();
    QCOMPARE(b.menu()->actions().size(), 5);
}

void TestDialWidgets::bridgeRingTurns()
{
    CasLink icon;
    icon.resize(24, 24);
    QCOMPARE(icon.angle(), 360);
    for (int i = 0; i < 35; ++i)
        icon.nextAnimationFrame();
    // Each frame takes 10 degrees off: 360 - 35 * 10 = 10. The next would reach 0 and starts again
    // at 360, so the angle never rests at 0.
    QCOMPARE(icon.angle(), 10);
    icon.nextAnimationFrame();
    QCOMPARE(icon.angle(), 360);
    // 5 - 10 falls below zero, and that too restarts at 360; it does not wrap round to 355.
    QCOMPARE(nextBridgeAngle(5), 360);
    icon.mFrameMs = 5;
    icon.SetAnimating(true);
    // The angle is 360 at this point, so a single frame run by the timer is enough to pass. The
    // wait keeps events going so that the timer can fire.
    QTRY_VERIFY_WITH_TIMEOUT(icon.angle() < 360, slowMachineLimitMs);
    icon.SetAnimating(false);
    QVERIFY(!icon.grab().isNull());
}

void TestDialWidgets::menuRowClicks()
{
    CPFMenuItem row(nullptr, QStringLiteral("Scene A"));
    row.resize(200, 30);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row, slowMachineLimitMs));
    QCOMPARE(row.titleLabel()->objectName(), QStringLiteral("CFP_MenuTitle"));
    QVERIFY(row.titleLabel()->wordWrap());
    QCOMPARE(row.deleteButton()->objectName(), QStringLiteral("CFP_MenuDelBtn"));
    QCOMPARE(row.deleteButton()->size(), QSize(20, 20));
    QSignalSpy clicked(&row, &CPFMenuItem::clicked);
    QSignalSpy deleted(&row, &CPFMenuItem::delItem);
    const QPoint middle(150, 15);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, middle);
    // A press alone reports nothing; the row counts as clicked on release, and passes its title
    // along.
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Scene A"));
    QTest::mouseClick(&row, Qt::RightButton, Qt::NoModifier, middle);
    QCOMPARE(clicked.count(), 1);
    // Goes to the button itself and not to the row, and is reported through delItem with the same
    // title.
    QTest::mouseClick(row.deleteButton(), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toString(), QStringLiteral("Scene A"));
}

TONALYX_TEST_MAIN(TestDialWidgets)
#include "tst_dialwidgets.moc"
