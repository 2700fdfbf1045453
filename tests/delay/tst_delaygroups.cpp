// Delay groups, bridged pairs and the sound-on byte of a pair: the rules the
// delay strips and the car picture apply.

#include "delay/model/delaygroups.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "emulatedlink.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>

namespace {

// Returns int so that both sides of QCOMPARE have the same type; the record's own field is
// narrower.
int delayOf(int ch)
{
    return currentImage.outputs[ch].delay;
}

} // namespace

class TestDelayGroups : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so the groups, load mode and
    // delays one row writes do not reach the next.
    void init() { resetTestState(); }
    void membersTakeTheDifferenceClamped();
    void whoShares_data();
    void whoShares();
    void sameDelayChangesNothing();
    void bridgedPairFollowsItsLeader_data();
    void bridgedPairFollowsItsLeader();
    void groupButtons_data();
    void groupButtons();
    void soundOnOfABridgedPair();
};

// The edited channel's change, not its new value, is added to each member and then held within 0
// to 1920. Going from 100 to 150 adds 50, so 1900 becomes 1920 instead of 1950.
void TestDelayGroups::membersTakeTheDifferenceClamped()
{
    delayLinkGroups[2] = delayLinkGroups[5] = 3;
    currentImage.outputs[2].delay = 100;
    currentImage.outputs[5].delay = 1900;

    QCOMPARE(setChannelDelay(2, 150), QVector<int> { 5 });
    QCOMPARE(delayOf(2), 150);
    QCOMPARE(delayOf(5), 1920);

    // What the clamp cut off is not remembered: the step of -150 starts from 1920 and gives 1770,
    // so the pair's distance is now 1770 instead of the 1800 it began with.
    QCOMPARE(setChannelDelay(2, 0), QVector<int> { 5 });
    QCOMPARE(delayOf(2), 0);
    QCOMPARE(delayOf(5), 1770);

    // Below zero a member stops at 0 as well.
    setChannelDelay(2, 100);
    currentImage.outputs[5].delay = 30;
    setChannelDelay(2, 0);
    QCOMPARE(delayOf(5), 0);
}

void TestDelayGroups::whoShares_data()
{
    QTest::addColumn<int>("groupA");
    QTest::addColumn<int>("groupB");
    QTest::addColumn<bool>("shared");
    QTest::newRow("same strip group") << 4 << 4 << true;
    QTest::newRow("different groups") << 4 << 5 << false;
    // Equal numbers are not enough: 0 stands for no group, so two channels at 0 must not move each
    // other.
    QTest::newRow("both without group") << 0 << 0 << false;
    // After a role change a channel's group is 100 plus its own index, which no other channel has.
    QTest::newRow("own groups after a role change") << 102 << 105 << false;
}

void TestDelayGroups::whoShares()
{
    QFETCH(int, groupA);
    QFETCH(int, groupB);
    QFETCH(bool, shared);
    delayLinkGroups[2] = groupA;
    delayLinkGroups[5] = groupB;
    currentImage.outputs[5].delay = 500;
    setChannelDelay(2, 40);
    QCOMPARE(delayOf(2), 40);
    // Channel 2 starts at 0 after the reset, so setting 40 is a step of 40 and a member at 500
    // ends at 540.
    QCOMPARE(delayOf(5), shared ? 540 : 500);
}

// A step of zero returns an empty list, so a caller has no further channel to refresh.
void TestDelayGroups::sameDelayChangesNothing()
{
    delayLinkGroups[0] = delayLinkGroups[1] = 1;
    currentImage.outputs[0].delay = 200;
    currentImage.outputs[1].delay = 300;
    QVERIFY(setChannelDelay(0, 200).isEmpty());
    QCOMPARE(delayOf(1), 300);
}

void TestDelayGroups::bridgedPairFollowsItsLeader_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<bool>("coveredInGroup");
    QTest::addColumn<QVector<int>>("written");
    // The result leaves out the edited channel itself. Channel 3 is listed although the step of 96
    // - 400 = -304 holds it at 0, where it already was.
    QTest::newRow("leader edited") << 10 << false << QVector<int> { 3, 11 };
    QTest::newRow("leader reached through its group") << 3 << false << QVector<int> { 10, 11 };
    // Channel 11 qualifies twice here, as group member and as bridge partner, but must be listed
    // once and end at 496; adding the step twice would give 592.
    QTest::newRow("covered half in the group as well") << 3 << true << QVector<int> { 10, 11 };
}

void TestDelayGroups::bridgedPairFollowsItsLeader()
{
    QFETCH(int, edited);
    QFETCH(bool, coveredInGroup);
    QFETCH(QVector<int>, written);
    systemBlock.loadMode = Load2OhmPse;
    delayLinkGroups[3] = delayLinkGroups[10] = 2;
    if (coveredInGroup)
        delayLinkGroups[11] = 2;
    currentImage.outputs[10].delay = currentImage.outputs[11].delay = 400;

    QCOMPARE(setChannelDelay(edited, 96), written);
    QCOMPARE(delayOf(11), delayOf(10));
    QCOMPARE(delayOf(10), edited == 10 ? 96 : 496);
}

void TestDelayGroups::groupButtons_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("button");
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last") << 12 << 11;
    QTest::newRow("own group") << 107 << -1;
}

void TestDelayGroups::groupButtons()
{
    QFETCH(int, group);
    QFETCH(int, button);
    delayLinkGroups[7] = group;
    // Groups 1 to 12 map to button indexes 0 to 11; 0 and the groups above 12 have no button and
    // give -1.
    QCOMPARE(delayGroupButtonOf(7), button);
}

void TestDelayGroups::soundOnOfABridgedPair()
{
    QCOMPARE(setChannelSoundOn(10, false), QVector<int> { 10 });
    QCOMPARE(int(currentImage.outputs[11].soundOn), 1);

    systemBlock.loadMode = Load2OhmPse;
    // Unlike setChannelDelay, the result includes the channel asked for, and it lists channel 10
    // even though its byte was already 0.
    QCOMPARE(setChannelSoundOn(10, false), (QVector<int> { 10, 11 }));
    QCOMPARE(int(currentImage.outputs[10].soundOn), 0);
    QCOMPARE(int(currentImage.outputs[11].soundOn), 0);
    QCOMPARE(setChannelSoundOn(10, true), (QVector<int> { 10, 11 }));
    QCOMPARE(int(currentImage.outputs[11].soundOn), 1);
}

TONALYX_TEST_GUILESS_MAIN(TestDelayGroups)
#include "tst_delaygroups.moc"
