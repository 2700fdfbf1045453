// The channel role button and its menu.

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "modalanswerer.h"
#include "slowmachine.h"
#include "stylechanges.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/ch_map_button.h"
#include "widgets/channelrules.h"
#include "widgets/mymenuitem.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest>

namespace {

// Sets output channels from 0 up to outputChannelCount to code 0, so a role code found later in a
// test was put there by that test.
void clearRoles()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
}

// Entries of a submenu: role codes, titles as "L" / "R", and their texts.
QStringList entries(QMenu *submenu)
{
    // Flattens a submenu into strings that structure() can compare in one step. A heading is a
    // QWidgetAction and gives its label's text; an ordinary entry gives "code:text", such as
    // "13:高频".
    QStringList out;
    for (QAction *a : submenu->actions()) {
        if (auto *title = qobject_cast<QWidgetAction *>(a)) {
            const QLabel *label = title->defaultWidget()->findChild<QLabel *>("MyQMenuTitle");
            // A heading that can be chosen gets a prefix, so expected lists holding the bare "左"
            // and "右" also check that the headings are disabled.
            out << (title->isEnabled() ? "enabled title " : "") + label->text();
        } else {
            out << QString::number(a->data().toInt()) + ":" + a->text();
        }
    }
    return out;
}

} // namespace

// Qt Test runs init() before each test row and feeds a test from the slot of the same name ending
// in _data. Some tests trigger a role's action directly on an unshown button; those about opening
// the menu show a page and click it.
class TestRoleMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void structure();
    void takenRoles_data();
    void takenRoles();
    void menuShowsTakenRoles_data();
    void menuShowsTakenRoles();
    void unknownRoleBecomesNull();
    void sameRoleAgainAppliesDefaults();
    void lockedOpensNothing();
    void rebuildReplacesActions();
    void fontSize_data();
    void fontSize();
    void restyledOnlyWhenTheSizeChanges();
};

// Role names are globals that rebuildReplacesActions() overwrites, so they are copied again from
// the source table here. The Chinese texts expected below also depend on the language set here.
void TestRoleMenu::init()
{
    resetTestState();
    uiLanguage = LanguageChinese;
    for (int i = 0; i < speakerRoleCount; ++i)
        speakerRoleNames[i] = QString::fromUtf8(speakerRoleSourceNames[i]);
    clearRoles();
}

void TestRoleMenu::structure()
{
    CH_Map_Button b;
    const QList<QAction *> top = b.menu()->actions();
    // The null role comes first as a plain action, followed by seven submenus. That is why the
    // loop below reads submenu i from top[i + 1].
    QCOMPARE(top.size(), 8);
    QCOMPARE(top[0]->data().toInt(), 0);
    QCOMPARE(top[0]->text(), QStringLiteral("空"));
    const QStringList titles = { "前置", "后置", "中置", "顶置", "超低", "环绕", "备用" };
    // Entries follow the order of the menu, not of the codes: 5 stands between 2 and 3, and 11
    // between 8 and 9. Sorting them by code would break the comparison.
    const QList<QStringList> expected = {
        { "左", "1:高频", "2:中频", "5:中低频", "3:低频", "6:全频", "右", "7:高频", "8:中频",
            "11:中低频", "9:低频", "12:全频" },
        { "左", "13:高频", "25:中频", "30:中低频", "14:低频", "15:全频", "右", "16:高频", "26:中频",
            "31:中低频", "17:低频", "18:全频" },
        { "19:前中置高频", "20:前中置中频", "21:后中置高频", "29:后中置中频" },
        { "32:前左顶置", "33:前右顶置", "34:后左顶置", "35:后右顶置" },
        { "22:左超低频", "23:右超低频", "24:超低频" },
        { "27:左环绕", "28:右环绕" },
        { "36:备用通道1", "37:备用通道2" },
    };
    for (int i = 0; i < titles.size(); ++i) {
        QMenu *submenu = top[i + 1]->menu();
        QVERIFY(submenu);
        QCOMPARE(submenu->title(), titles[i]);
        QCOMPARE(entries(submenu), expected[i]);
    }
    // The mid-high roles have actions but no place in the menu.
    QVERIFY(b.roleAction(4));
    // An action lists the widgets it was added to, menus included, so an empty list shows that no
    // menu holds it.
    QVERIFY(b.roleAction(4)->associatedWidgets().isEmpty());
    QVERIFY(b.roleAction(10)->associatedWidgets().isEmpty());
}

// Each row gives role 22 to the listed channels. One carrier does not make a role taken, two do,
// and a channel of the cascaded unit counts when that unit is present: 3 and 15 give one carrier
// without it and two with it.
void TestRoleMenu::takenRoles_data()
{
    QTest::addColumn<QVector<int>>("channels");
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<bool>("taken");
    QTest::newRow("two channels") << QVector<int> { 3, 7 } << false << true;
    QTest::newRow("one channel") << QVector<int> { 3 } << false << false;
    QTest::newRow("absent cascaded unit") << QVector<int> { 3, 15 } << false << false;
    QTest::newRow("present cascaded unit") << QVector<int> { 3, 15 } << true << true;
    QTest::newRow("both on the cascaded unit") << QVector<int> { 12, 23 } << true << true;
}

void TestRoleMenu::takenRoles()
{
    QFETCH(QVector<int>, channels);
    QFETCH(bool, cascade);
    for (int ch : channels)
        setRoleCode(ch, 22);
    // The leading :: picks the free function, since the test slot of the same name would hide it.
    QTEST(::takenRoles(cascade).contains(22), "taken");
    // After init() the channels not listed still hold 0, so this code has many carriers and must
    // still not be reported as taken.
    QVERIFY(!::takenRoles(cascade).contains(0));
}

// The check mark depends on the button's own channel, but the enabled state depends on how many
// channels carry the role. With carriers 3 and 7 the entry is disabled even for channel 3, which
// holds the role itself; with 3 alone it stays enabled for channel 5 too.
void TestRoleMenu::menuShowsTakenRoles_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<QVector<int>>("carriers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::newRow("taken twice, other channel") << 5 << QVector<int> { 3, 7 } << false << false;
    QTest::newRow("taken twice, own channel") << 3 << QVector<int> { 3, 7 } << false << true;
    QTest::newRow("own role only") << 3 << QVector<int> { 3 } << true << true;
    QTest::newRow("other channel only") << 5 << QVector<int> { 3 } << true << false;
}

void TestRoleMenu::menuShowsTakenRoles()
{
    QFETCH(int, own);
    QFETCH(QVector<int>, carriers);
    for (int ch : carriers)
        setRoleCode(ch, 22);
    QWidget page;
    auto *b = new CH_Map_Button(&page);
    b->mChannel = own;
    b->UpdateText();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    bool opened = false, enabled = false, checked = false, nullEnabled = false;
    // The handler must be in place before the click that opens the menu. It reads the action
    // states while the menu is open, and closes the menu so that the test can go on.
    answerNextModal([&](QWidget *popup) {
        opened = popup == b->menu();
        enabled = b->roleAction(22)->isEnabled();
        checked = b->roleAction(22)->isChecked();
        nullEnabled = b->roleAction(0)->isEnabled();
        popup->close();
    });
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(opened);
    QTEST(enabled, "enabled");
    QTEST(checked, "checked");
    // The null role stays selectable in each row, so a channel can be cleared even while its role
    // is taken twice.
    QVERIFY(nullEnabled);
}

void TestRoleMenu::unknownRoleBecomesNull()
{
    // Code 45 is written straight into the system block rather than through setRoleCode(). Once
    // UpdateText() has run, the button shows the null role's name and roleCode() gives 0.
    systemBlock.roles[4] = 45;
    CH_Map_Button b;
    b.mChannel = 4;
    b.UpdateText();
    QCOMPARE(b.text(), QStringLiteral("空"));
    QCOMPARE(roleCode(4), 0);
}

// Choosing the role a channel already holds is not a no-op: it puts the role's defaults back and
// emits eqChanged once. 1234 and 77 stand for user edits that have to disappear.
void TestRoleMenu::sameRoleAgainAppliesDefaults()
{
    setRoleCode(2, 22);
    currentImage.outputs[2].crossover.hpFrequency = 1234;
    currentImage.outputs[2].mix[0] = 77;
    CH_Map_Button b;
    b.mChannel = 2;
    b.UpdateText();
    QSignalSpy changed(&b, &CH_Map_Button::eqChanged);
    b.roleAction(22)->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(roleCode(2), 22);
    QCOMPARE(
        currentImage.outputs[2].crossover.hpFrequency, defaultCrossoverForRole(22).hpFrequency);
    // The default mix depends on the input mode as well as the role, so the expected value is
    // computed with the current mode flag instead of being written out.
    quint8 mix[mixInputCount];
    defaultInputMixForRole(22, inputModeFlag(), mix);
    QCOMPARE(currentImage.outputs[2].mix[0], mix[0]);
    QCOMPARE(b.text(), QStringLiteral("左超低频"));
}

void TestRoleMenu::lockedOpensNothing()
{
    setRoleCode(1, 7);
    QWidget page;
    auto *b = new CH_Map_Button(&page);
    b->mChannel = 1;
    b->SetLocked(true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
    bool opened = false;
    answerNextModal(
        [&](QWidget *popup) {
            opened = true;
            popup->close();
        },
        300);
    // popupmenu() is called directly besides the click, because Qt already withholds clicks from a
    // disabled button. The click alone would not show that popupmenu() itself respects the lock.
    b->popupmenu();
    QTest::mouseClick(b, Qt::LeftButton);
    // This wait runs the event loop and outlasts the 300 given to answerNextModal(), so a menu
    // that opens late would still be noticed.
    QTest::qWait(400);
    QVERIFY(!opened);
    QVERIFY(!b->isEnabled());
    // Locking blocks the menu, not the display: a role changed from elsewhere still shows after
    // UpdateText().
    setRoleCode(1, 2);
    b->UpdateText();
    QCOMPARE(b->text(), QStringLiteral("前左中频"));
}

void TestRoleMenu::rebuildReplacesActions()
{
    CH_Map_Button b;
    b.mChannel = 0;
    // A QPointer turns null when its object is destroyed. The old menu and action must therefore
    // be gone when RebuildMenu() returns; deleting them later through the event loop would fail
    // here.
    QPointer<QAction> old = b.roleAction(19);
    QPointer<QMenu> oldMenu = b.menu();
    speakerRoleNames[19] = QStringLiteral("Centre tweeter");
    speakerRoleNames[0] = QStringLiteral("Null");
    b.RebuildMenu();
    QVERIFY(old.isNull());
    QVERIFY(oldMenu.isNull());
    QCOMPARE(b.roleAction(19)->text(), QStringLiteral("Centre tweeter"));
    // Channel 0 holds the null role after init(), so the new name shows that rebuilding refreshes
    // the button's own text too.
    QCOMPARE(b.text(), QStringLiteral("Null"));
    QSignalSpy changed(&b, &CH_Map_Button::eqChanged);
    // The new action must be connected exactly once: one signal, and the role stored on the
    // button's channel.
    b.roleAction(19)->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(roleCode(0), 19);
}

// The scaled size is rounded, not cut off: 9 px at 1.5 is 13.5 and gives 14, and 9 px at 1.2 is
// 10.8 and gives 11.
void TestRoleMenu::fontSize_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("style");
    QTest::newRow("Chinese") << int(LanguageChinese) << 1.0f << "font-size:12px";
    QTest::newRow("English") << int(LanguageEnglish) << 1.0f << "font-size:9px";
    QTest::newRow("English scaled") << int(LanguageEnglish) << 1.5f << "font-size:14px";
    QTest::newRow("Japanese scaled") << int(LanguageJapanese) << 1.2f << "font-size:11px";
}

void TestRoleMenu::fontSize()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    uiLanguage = language;
    uiScale = scale;
    CH_Map_Button b;
    b.mChannel = 0;
    b.UpdateText();
    QTEST(b.styleSheet(), "style");
    QTEST(b.menu()->styleSheet(), "style");
}

// A refresh restyles the button only when its font size changes: every new
// sheet would polish it again.
void TestRoleMenu::restyledOnlyWhenTheSizeChanges()
{
    uiLanguage = LanguageChinese;
    CH_Map_Button b;
    b.mChannel = 0;
    b.UpdateText();
    // Counting starts after the first UpdateText(), so the initial styling is left out. The role
    // change then alters the text but not the size, and the switch to English takes 12 px to 9 px,
    // which is the one restyle expected.
    const StyleChangeCounter restyles({ &b });
    setRoleCode(0, 22);
    b.UpdateText();
    b.UpdateText();
    QCOMPARE(restyles.count(&b), 0);
    QCOMPARE(b.text(), speakerRoleNames[22]);
    QCOMPARE(b.styleSheet(), QStringLiteral("font-size:12px"));
    uiLanguage = LanguageEnglish;
    b.UpdateText();
    QCOMPARE(restyles.count(&b), 1);
    QCOMPARE(b.styleSheet(), QStringLiteral("font-size:9px"));
}

// A Q_OBJECT class declared in a .cpp file needs its moc file included after it, or the program
// does not link.
TONALYX_TEST_MAIN(TestRoleMenu)
#include "tst_rolemenu.moc"
