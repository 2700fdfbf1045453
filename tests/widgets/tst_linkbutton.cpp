/*
 * Tests a button that puts an output channel or the music input into a link group. Choosing a menu
 * entry writes the group to a global variable and to the record in the current image, changes the
 * button's text and emits mouseClicked. Some tests trigger entries directly, while others send
 * mouse events to check that a single left click opens the menu after a delay and that a double or
 * right click opens none. The globals are reset before each test and row, and a test that depends
 * on them sets them before the call that reads them.
 */
#include "device/globaldata.h"
#include "modalanswerer.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/channelrules.h"
#include "widgets/freelinkbutton.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

class TestLinkButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void text_data();
    void text();
    void write_data();
    void write();
    void entriesFollowCascade_data();
    void entriesFollowCascade();
    void entryTexts();
    void singleClickOpensMenuLate();
    void doubleClickOpensNoMenu();
    void rightClickOpensNoMenu();
    void rebuild();

private:
    FreeLinkButton *shown(QWidget &page);
};

void TestLinkButton::init()
{
    resetTestState();
}

// Puts a button for output 5 on the page and shows it. The page owns the button, so the pointer is
// good just as long as the caller's page lives. QVERIFY cannot be used in a function that returns
// a value, so a window that does not appear is reported as null, which callers check first.
FreeLinkButton *TestLinkButton::shown(QWidget &page)
{
    auto *b = new FreeLinkButton(&page);
    b->resize(20, 20);
    b->mClickDelayMs = 60;
    b->mChannel = 5;
    b->mDataType = OutputDataType;
    page.show();
    if (!QTest::qWaitForWindowExposed(&page, slowMachineLimitMs))
        return nullptr;
    return b;
}

void TestLinkButton::text_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    // Group 0 means not linked and shows no text.
    QTest::newRow("no group") << 0 << "";
    QTest::newRow("group 5") << 5 << "5";
    QTest::newRow("group 12") << 12 << "12";
}

void TestLinkButton::text()
{
    QFETCH(int, group);
    // The group is stored under the same index that the button gets as its channel, and UpdateText
    // reads it from there.
    outputLinkGroups[5] = group;
    FreeLinkButton b;
    b.mChannel = 5;
    b.mDataType = OutputDataType;
    b.UpdateText();
    QTEST(b.text(), "text");
}

void TestLinkButton::write_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("group");
    // Entries count from 0 and groups from 1, so entry 2 is group 3. Entry 12, the last, cancels
    // the link and writes 0.
    QTest::newRow("output group 3") << int(OutputDataType) << 7 << 2 << 3;
    QTest::newRow("output cancel") << int(OutputDataType) << 7 << 12 << 0;
    // Entry 5 is group 6, which the test has already set, so this row checks a choice that changes
    // nothing.
    QTest::newRow("output same group") << int(OutputDataType) << 7 << 5 << 6;
    QTest::newRow("cascaded output") << int(OutputDataType) << 20 << 11 << 12;
    // Data type 0 stands for the music record here, for which the channel plays no part in the
    // result.
    QTest::newRow("music group 2") << 0 << 0 << 1 << 2;
    QTest::newRow("music cancel") << 0 << 0 << 12 << 0;
}

// A choice writes the group variable and the record byte and tells the owner,
// also when the group does not change.
void TestLinkButton::write()
{
    QFETCH(int, dataType);
    QFETCH(int, channel);
    QFETCH(int, entry);
    QFETCH(int, group);
    // Both variables and both records start at 6, so a write to the wrong kind shows up as a
    // changed 6.
    outputLinkGroups[channel] = 6;
    currentImage.outputs[channel].linkGroup = 6;
    musicLinkGroup = 6;
    currentImage.music.linkGroup = 6;
    FreeLinkButton b;
    b.mChannel = channel;
    b.mDataType = dataType;
    QSignalSpy chosen(&b, &FreeLinkButton::mouseClicked);
    // Triggering the action runs its handler at once, without opening the menu or waiting for the
    // click delay.
    b.entry(entry)->trigger();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(b.text(), linkGroupText(group));
    const bool output = dataType == OutputDataType;
    QCOMPARE(output ? outputLinkGroups[channel] : musicLinkGroup, group);
    QCOMPARE(int(output ? currentImage.outputs[channel].linkGroup : currentImage.music.linkGroup),
        group);
    // The other kind of record is left alone.
    QCOMPARE(output ? musicLinkGroup : outputLinkGroups[channel], 6);
    // The raw bytes are checked too, as the group has a fixed place in each record: byte 255 for
    // an output, byte 87 for the music.
    QCOMPARE(bytesOf(currentImage.outputs[channel])[255], quint8(output ? group : 6));
    QCOMPARE(bytesOf(currentImage.music)[87], quint8(output ? 6 : group));
}

void TestLinkButton::entriesFollowCascade_data()
{
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("visible");
    // One unit offers six groups and the cancel entry; a cascade offers twelve and cancel.
    QTest::newRow("one unit") << false << 7;
    QTest::newRow("cascaded") << true << 13;
}

void TestLinkButton::entriesFollowCascade()
{
    QFETCH(bool, cascade);
    cascadePresent = cascade;
    FreeLinkButton b;
    int visible = 0;
    for (QAction *a : b.menu()->actions())
        visible += a->isVisible();
    // A new button shows all 13 entries even without a cascade; they are hidden just when
    // UpdateActionVisibility is called.
    QCOMPARE(visible, 13);
    b.UpdateActionVisibility();
    visible = 0;
    for (QAction *a : b.menu()->actions())
        visible += a->isVisible();
    QTEST(visible, "visible");
    // Entries 5 and 6 are the two sides of the border: group 6 is there in both cases, group 7
    // needs the cascade.
    QVERIFY(b.entry(5)->isVisible());
    QCOMPARE(b.entry(6)->isVisible(), cascade);
    QVERIFY(b.entry(12)->isVisible());
}

void TestLinkButton::entryTexts()
{
    // The scale is set before the button is built, because the labels get their size and style
    // then; 120 by 45 is 80 by 30 at 1.5.
    uiScale = 1.5f;
    FreeLinkButton b;
    QCOMPARE(b.menu()->objectName(), QStringLiteral("QMenu_LinkBtn"));
    auto *first = qobject_cast<QLabel *>(b.entry(0)->defaultWidget());
    auto *cancel = qobject_cast<QLabel *>(b.entry(12)->defaultWidget());
    QCOMPARE(first->text(), QStringLiteral("联调 1"));
    QCOMPARE(first->objectName(), QStringLiteral("LinkActLabel1"));
    QCOMPARE(cancel->text(), QStringLiteral("取消联调"));
    QCOMPARE(cancel->objectName(), QStringLiteral("LinkActLabel13"));
    QCOMPARE(first->size(), QSize(120, 45));
    // Just the cancel entry has a line above it, which sets it apart from the groups.
    QVERIFY(!first->styleSheet().contains("border-top"));
    QVERIFY(cancel->styleSheet().contains("border-top:1px solid #8b969d"));
    QCOMPARE(b.entry(12)->data().toInt(), 0);
}

void TestLinkButton::singleClickOpensMenuLate()
{
    QWidget page;
    FreeLinkButton *b = shown(page);
    QVERIFY(b);
    QSignalSpy clicked(b, &QPushButton::clicked);
    QSignalSpy chosen(b, &FreeLinkButton::mouseClicked);
    QPoint where;
    // The answer is arranged before the click, since the menu opens later from within the event
    // loop. Action 3 is group 4. The popup is closed by hand because triggering an action from
    // code does not close its menu.
    answerNextModal([&](QWidget *popup) {
        where = popup->pos();
        qobject_cast<QMenu *>(popup)->actions().at(3)->trigger();
        popup->close();
    });
    QElapsedTimer since;
    since.start();
    QTest::mouseClick(b, Qt::LeftButton);
    // Right after the click the menu must not be open, as a second click may still follow.
    QVERIFY(!QApplication::activePopupWidget());
    QTRY_COMPARE_WITH_TIMEOUT(chosen.count(), 1, slowMachineLimitMs);
    // The limit is a little under the 60 ms delay, since timers may fire slightly early.
    QVERIFY(since.elapsed() >= 55);
    // The menu opens at the button's top right corner.
    QCOMPARE(where, b->mapToGlobal(QPoint(b->width(), 0)));
    QCOMPARE(outputLinkGroups[5], 4);
    // The button's ordinary clicked signal stays silent and its checked state does not change;
    // mouseClicked reports the choice.
    QVERIFY(clicked.isEmpty());
    QVERIFY(!b->isChecked());
}

void TestLinkButton::doubleClickOpensNoMenu()
{
    QWidget page;
    FreeLinkButton *b = shown(page);
    QVERIFY(b);
    // A longer delay makes sure the double click arrives while the first click is still waiting.
    b->mClickDelayMs = 150;
    QSignalSpy doubled(b, &FreeLinkButton::doubleClicked);
    bool opened = false;
    answerNextModal(
        [&](QWidget *popup) {
            opened = true;
            popup->close();
        },
        500);
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseDClick(b, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
    // The wait is four times the delay, so a menu that had not been cancelled would have opened by
    // now.
    QTest::qWait(600);
    QVERIFY(!opened);
}

void TestLinkButton::rightClickOpensNoMenu()
{
    QWidget page;
    FreeLinkButton *b = shown(page);
    QVERIFY(b);
    QSignalSpy right(b, &FreeLinkButton::rightButtonClicked);
    bool opened = false;
    answerNextModal(
        [&](QWidget *popup) {
            opened = true;
            popup->close();
        },
        300);
    QTest::mouseClick(b, Qt::RightButton, {}, QPoint(3, 4));
    QCOMPARE(right.count(), 1);
    // The position is given in screen coordinates, not in those of the button.
    QCOMPARE(right.first().at(0).toPoint(), b->mapToGlobal(QPoint(3, 4)));
    QTest::qWait(400);
    QVERIFY(!opened);
}

void TestLinkButton::rebuild()
{
    FreeLinkButton b;
    b.mChannel = 5;
    b.mDataType = OutputDataType;
    // A QPointer turns null when its object is deleted. No event loop runs before the check, so
    // RebuildMenu has to delete the old menu itself and not leave that for later.
    QPointer<QMenu> old = b.menu();
    cascadePresent = 1;
    outputLinkGroups[5] = 9;
    b.RebuildMenu();
    QVERIFY(old.isNull());
    QVERIFY(b.entry(11)->isVisible());
    QCOMPARE(b.text(), QStringLiteral("9"));
    QSignalSpy chosen(&b, &FreeLinkButton::mouseClicked);
    b.entry(0)->trigger();
    // One signal shows that the new entries are connected, and connected just once.
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(outputLinkGroups[5], 1);
}

TONALYX_TEST_MAIN(TestLinkButton)
#include "tst_linkbutton.moc"
