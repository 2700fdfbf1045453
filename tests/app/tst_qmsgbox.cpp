/*
 * Checks the message box in two ways: by running it modally through showMessage and comparing the
 * returned number, and by building a QMsgBox directly and reading its widgets. For the modal runs
 * an answer is queued with answerNextModal first, because showMessage returns only when the box
 * ends. Widgets are looked up by object name, so those names are part of what the tests depend on.
 * Language, scale and the tweeter flag are globals read by the boxes, so they are set before a box
 * is built, and cleanup restores language and scale.
 */
#include "app/qmsgbox.h"
#include "app/reportmessages.h"
#include "app/setlanguage.h"
#include "device/globaldata.h"
#include "modalanswerer.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "textfit.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Gives null when the box has no button of that name. Callers use the result directly, so a
// renamed button crashes the test instead of failing a comparison.
QPushButton *button(QWidget *box, const char *name)
{
    return box->findChild<QPushButton *>(QLatin1String(name));
}

// Answers the next box the way the row names and returns showMessage's result.
int answer(int buttonSet, const QString &how, int autoCloseMs = 0)
{
    // Queued before showMessage below blocks. It copies how, because it runs later from the box's
    // event loop. For "wait" it does nothing, so such a row must pass a nonzero autoCloseMs or the
    // box would not end by itself.
    answerNextModal([how](QWidget *box) {
        if (how == "next" || how == "cancel" || how == "skip" || how == "close")
            button(box, how == "close" ? "QB_CloseDlg" : qPrintable("QB_" + how))->click();
        else if (how == "return" || how == "enter") {
            // Window shortcuts need the box to be the active window.
            QVERIFY(QTest::qWaitForWindowActive(box, slowMachineLimitMs));
            // Qt has separate key codes for the main Return key and the keypad's Enter, so a
            // shortcut set for one does not answer the other; the rows try both.
            if (how == "return")
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        }
        // "wait": nothing; the auto-close ends the box.
    });
    return showMessage(QStringLiteral("text"), 2, buttonSet, autoCloseMs);
}

QLabel *content(QWidget *box)
{
    return box->findChild<QLabel *>(QStringLiteral("QMSG_content"));
}

// The height the box's label needs to show its whole text at the label's
// width, as the label lays the text out; the label can no longer be shown.
int textHeight(QLabel *label)
{
    // Changes the label, so callers must read its real height before calling this.
    label->setMinimumHeight(0);
    return label->heightForWidth(label->width());
}

// The height of the design's text area at the scale in use.
int designTextHeight()
{
    // Builds a second box with a one-word text and reads its label without showing it, so the
    // result follows the current uiScale. The scale must be the one the box under test was built
    // with.
    QMsgBox box(nullptr, QStringLiteral("text"), MessageTips, ButtonsOk, 0);
    return content(&box)->height();
}

// The two button arguments differ in meaning: button is the one that changed, held those down
// afterwards. A press passes left and left, a move none and left, and a release left and none. A
// move without held would not count as a drag.
void sendMouse(
    QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestQMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void results_data();
    void results();
    void buttons_data();
    void buttons();
    void kinds_data();
    void kinds();
    void tweeterProtection_data();
    void tweeterProtection();
    void englishCancel();
    void linkIconsScaled();
    void dragBand_data();
    void dragBand();
    void longTextShownWhole_data();
    void longTextShownWhole();
    void textSelectedAndCopied();
    void keysWithTheTextFocused_data();
    void keysWithTheTextFocused();
    void commandBrokenOnlyBetweenCommands_data();
    void commandBrokenOnlyBetweenCommands();
};

void TestQMsgBox::initTestCase()
{
    prepareShellTest();
}

void TestQMsgBox::cleanup()
{
    // Runs after each data row, also a failed one, so a test that returns early cannot leave its
    // language or scale to the next.
    showInLanguageAtScale(LanguageChinese, 1.0f);
}

void TestQMsgBox::results_data()
{
    // The number returned depends on the set, so 1 does not mean confirmed everywhere. Sets 0, 1,
    // 3, 4 and 16 give 1 for next and 0 for cancel; sets 5, 9, 10 and 11 give 2 for next and 1 for
    // cancel. In set 3 skip and cancel both give 0 and can't be told apart. Closing the box or
    // letting it time out gives 0.
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    const struct
    {
        int set;
        const char *how;
        int expected;
    } rows[] = {
        { 0, "next", 1 },
        { 0, "close", 0 },
        { 0, "return", 1 },
        { 0, "enter", 1 },
        { 1, "next", 1 },
        { 1, "cancel", 0 },
        { 1, "close", 0 },
        { 1, "return", 1 },
        { 3, "skip", 0 },
        { 3, "cancel", 0 },
        { 3, "next", 1 },
        { 4, "cancel", 0 },
        { 4, "next", 1 },
        { 5, "next", 2 },
        { 5, "cancel", 1 },
        { 5, "skip", 0 },
        { 5, "close", 0 },
        { 5, "return", 2 },
        { 6, "skip", 0 },
        { 6, "return", 1 },
        { 7, "return", 1 },
        { 7, "close", 0 },
        { 7, "wait", 0 },
        { 0, "wait", 0 },
        { 9, "next", 2 },
        { 9, "cancel", 1 },
        { 9, "skip", 0 },
        { 9, "close", 0 },
        { 10, "next", 2 },
        { 10, "cancel", 1 },
        { 10, "skip", 0 },
        { 10, "return", 2 },
        { 10, "enter", 2 },
        { 16, "next", 1 },
        { 16, "cancel", 0 },
        { 11, "next", 2 },
        { 11, "return", 2 },
        { 11, "enter", 2 },
        { 11, "cancel", 1 },
        { 11, "close", 0 },
    };
    // Row names are built from set and key, so a pair should appear only once in the table. Return
    // is expected to give 1 even in sets 6 and 7, which show no next button.
    for (const auto &r : rows)
        QTest::addRow("set %d %s", r.set, r.how) << r.set << QString(r.how) << r.expected;
}

void TestQMsgBox::results()
{
    QFETCH(int, set);
    QFETCH(QString, how);
    QFETCH(int, expected);
    // "wait" leaves the box to its auto-close.
    QCOMPARE(answer(set, how, how == "wait" ? 100 : 0), expected);
}

void TestQMsgBox::buttons_data()
{
    QTest::addColumn<int>("set");
    // An empty text and "-" are different: set 7 expects a skip button that is present with no
    // text, while "-" expects it hidden.
    QTest::addColumn<QStringList>("texts"); // skip, cancel, next; "-" hidden
    const auto row = [](int set, const char *skip, const char *cancel, const char *next) {
        QTest::addRow("set %d", set) << set
                                     << QStringList { QString::fromUtf8(skip),
                                            QString::fromUtf8(cancel), QString::fromUtf8(next) };
    };
    row(0, "-", "-", "确定");
    row(1, "-", "取消", "确定");
    row(3, "忽略", "取消", "确定");
    row(4, "-", "否", "是");
    row(5, "取消", "清空", "确认");
    row(6, "退出", "-", "-");
    row(7, "", "-", "-");
    row(9, "取消", "保存", "调用");
    row(10, "取消", "一键静音", "解除静音");
    row(16, "-", "取消", "确定");
    row(11, "-", "恢复出厂", "忽略");
}

void TestQMsgBox::buttons()
{
    QFETCH(int, set);
    QFETCH(QStringList, texts);
    QMsgBox box(nullptr, QStringLiteral("text"), MessageTips, MessageButtons(set), 0);
    // The order must match that of the texts in each row: skip, cancel, next.
    const char *names[] = { "QB_skip", "QB_cancel", "QB_next" };
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = button(&box, names[i]);
        // The box is not shown here, so isVisible() would be false for all three buttons;
        // isHidden() tells whether a button was itself hidden.
        QCOMPARE(b->isHidden(), texts[i] == "-");
        if (texts[i] != "-")
            QCOMPARE(b->text(), texts[i]);
    }
    // Set 7 keeps a disabled, empty skip button that the skin makes invisible.
    QCOMPARE(button(&box, "QB_skip")->isEnabled(), set != 7);
}

void TestQMsgBox::kinds_data()
{
    // The title comes from both numbers: kind 2 reads as a tip with set 0, but as tweeter
    // protection with set 8. Kinds 0, 1 and 8 share the warning title, and they too must have a
    // picture.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("title");
    QTest::newRow("tips") << 2 << 0 << QString::fromUtf8("提示");
    QTest::newRow("tweeter protection") << 2 << 8 << QString::fromUtf8("DSP高音保护");
    QTest::newRow("error") << 3 << 7 << QString::fromUtf8("错误");
    QTest::newRow("update failed") << 4 << 0 << QString::fromUtf8("固件更新失败");
    QTest::newRow("update completed") << 5 << 0 << QString::fromUtf8("固件更新成功");
    QTest::newRow("link lost") << 6 << 7 << QString::fromUtf8("USB连接已断开");
    QTest::newRow("connection failure") << 7 << 7 << QString::fromUtf8("连接失败");
    QTest::newRow("kind 0 warns") << 0 << 1 << QString::fromUtf8("警告");
    QTest::newRow("kind 1 warns") << 1 << 1 << QString::fromUtf8("警告");
    QTest::newRow("kind 8 warns") << 8 << 1 << QString::fromUtf8("警告");
}

void TestQMsgBox::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, set);
    QFETCH(QString, title);
    QMsgBox box(nullptr, QStringLiteral("text"), MessageKind(kind), MessageButtons(set), 0);
    QCOMPARE(box.findChild<QLabel *>("QWidget_Title_Label")->text(), title);
    QCOMPARE(box.windowTitle(), title);
    QVERIFY(!box.findChild<QLabel *>("QMsg_ICON")->pixmap(Qt::ReturnByValue).isNull());
}

void TestQMsgBox::tweeterProtection_data()
{
    // The flag is 0 while protection is on. The next button names the change it would make, so 0
    // shows the release text and leaves 1. Any other value shows the protect text and leaves 0: 7
    // becomes 0, not a toggled bit.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("nextText");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("result");
    QTest::newRow("protection on, free") << 0 << "next" << QString::fromUtf8("解除") << 1 << 1;
    QTest::newRow("protection off, turn on") << 1 << "next" << QString::fromUtf8("保护") << 0 << 1;
    QTest::newRow("any other value counts as off")
        << 7 << "next" << QString::fromUtf8("保护") << 0 << 1;
    QTest::newRow("cancel keeps it") << 0 << "cancel" << QString::fromUtf8("解除") << 0 << 0;
}

void TestQMsgBox::tweeterProtection()
{
    QFETCH(int, before);
    QFETCH(QString, how);
    QFETCH(QString, nextText);
    QFETCH(int, after);
    QFETCH(int, result);
    systemBlock.tweeterProtectOff = quint8(before);
    QString shown;
    answerNextModal([&](QWidget *box) {
        // The label is read before the click, while the box still exists and the flag still has
        // its old value.
        shown = button(box, "QB_next")->text();
        button(box, qPrintable("QB_" + how))->click();
    });
    // Set 8 makes the box write systemBlock.tweeterProtectOff itself; the caller gets 1 for a
    // change and 0 for none.
    QCOMPARE(showMessage(QStringLiteral("protect"), 2, 8, 0), result);
    QCOMPARE(shown, nextText);
    QCOMPARE(int(systemBlock.tweeterProtectOff), after);
}

void TestQMsgBox::englishCancel()
{
    uiLanguage = LanguageEnglish;
    SetLanguage::instance()->ChangeLanguage(LanguageEnglish);
    QMsgBox box(nullptr, QStringLiteral("text"), MessageTips, ButtonsClearConfirm, 0);
    // In this set the word for cancel is on QB_skip, not on QB_cancel, so a lookup by name alone
    // would check the wrong button.
    QCOMPARE(button(&box, "QB_skip")->text(), QStringLiteral("Cancel"));
    QCOMPARE(button(&box, "QB_next")->text(), QStringLiteral("Confirm"));
    QMsgBox okBox(nullptr, QStringLiteral("text"), MessageTips, ButtonsOkCancelPlain, 0);
    QCOMPARE(button(&okBox, "QB_next")->text(), QStringLiteral("OK"));
    uiLanguage = LanguageChinese;
    SetLanguage::instance()->ChangeLanguage(LanguageChinese);
}

void TestQMsgBox::linkIconsScaled()
{
    uiScale = 1.5f;
    QMsgBox lost(nullptr, QStringLiteral("text"), MessageLinkLost, ButtonsNone, 0);
    QMsgBox failed(nullptr, QStringLiteral("text"), MessageConnectFailed, ButtonsNone, 0);
    // The scale can go back already, because the boxes took their sizes when they were built. The
    // checks below rely on this.
    uiScale = 1.0f;
    // The link-lost picture grows with the box as every other one.
    QCOMPARE(
        lost.findChild<QLabel *>("QMsg_ICON")->pixmap(Qt::ReturnByValue).size(), QSize(75, 75));
    QCOMPARE(
        failed.findChild<QLabel *>("QMsg_ICON")->pixmap(Qt::ReturnByValue).size(), QSize(75, 75));
    // The design size of 341 by 210 times 1.5 is 511.5 by 315, and the fraction is cut off, giving
    // 511.
    QCOMPARE(failed.size(), QSize(511, 315));
    QCOMPARE(button(&failed, "QB_skip")->size(), QSize(120, 42));
    QCOMPARE(failed.findChild<QLabel *>("QMSG_content")->geometry(), QRect(100, 52, 406, 150));
}

void TestQMsgBox::dragBand_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    // The band ends between these two rows: a press at y 24 starts a drag and one at 25 does not.
    QTest::newRow("inside the band") << 24 << true;
    QTest::newRow("below the band") << 25 << false;
}

void TestQMsgBox::dragBand()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    QMsgBox box(nullptr, QStringLiteral("text"), MessageTips, ButtonsOk, 0);
    box.move(100, 100);
    const QPoint local(50, y);
    QMouseEvent press(QEvent::MouseButtonPress, local, box.mapToGlobal(local), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    // Both global points are worked out while the box is at (100, 100), so the pointer travels
    // exactly (30, 20). A drag has to end at (130, 120).
    QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20),
        box.mapToGlobal(local) + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QCOMPARE(box.pos(), moves ? QPoint(130, 120) : QPoint(100, 100));
}

void TestQMsgBox::longTextShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");
    QTest::newRow("short") << QStringLiteral("text") << false;
    QTest::newRow("long") << QStringLiteral("The device cannot be opened because this user "
                                            "has no permission to access it. The package "
                                            "installs the rule that allows it; after an "
                                            "install from source, copy the rule into the "
                                            "folder of the system's rules, reload the rules "
                                            "and plug the amplifier in again, then link it "
                                            "from the window.")
                          << true;
}

// A long text makes the box taller, the buttons below it, its text area as
// tall as the text; a short one keeps the design size.
void TestQMsgBox::longTextShownWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, grows);
    QMsgBox box(nullptr, text, MessageTips, ButtonsOkCancel, 0);
    // Cut off to whole pixels in the same way as the box's own size, as the comparison of widths
    // is exact.
    const QSize design(int(341 * uiScale), int(210 * uiScale));
    box.show();
    auto *label = box.findChild<QLabel *>(QStringLiteral("QMSG_content"));
    QCOMPARE(box.height() > design.height(), grows);
    QCOMPARE(box.width(), design.width());
    // bottom() is the last row inside the label, so a button starting on the next row passes.
    // mapTo gives the button's place in the box even if it sits in a nested widget.
    QVERIFY(button(&box, "QB_next")->mapTo(&box, QPoint(0, 0)).y() > label->geometry().bottom());
    // The point at y = height is one row past the button's last, so it may equal the box's height.
    QVERIFY(button(&box, "QB_next")->mapTo(&box, QPoint(0, button(&box, "QB_next")->height())).y()
        <= box.height());
    const int shown = label->height();
    // The design's height is a floor: the short text needs less and keeps it, the long one needs
    // more and sets the height. shown is read first because textHeight clears the label's minimum
    // height.
    QCOMPARE(shown, qMax(designTextHeight(), textHeight(label)));
}

// The text is selected by a drag or by the keyboard, and Ctrl+C copies what
// is selected; Tab reaches it after the close button, in reading order, the
// box opening on its confirm button.
void TestQMsgBox::textSelectedAndCopied()
{
    const QString text = QStringLiteral("sudo udevadm trigger");
    QMsgBox box(nullptr, text, MessageTips, ButtonsOkCancel, 0);
    box.show();
    // Focus and key presses reach the text only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&box, slowMachineLimitMs));
    QLabel *label = content(&box);
    QCOMPARE(box.focusWidget(), button(&box, "QB_next"));
    const QPoint middle = label->rect().center();
    sendMouse(
        label, QEvent::MouseButtonPress, QPoint(0, middle.y()), Qt::LeftButton, Qt::LeftButton);
    sendMouse(
        label, QEvent::MouseMove, QPoint(middle.x(), middle.y()), Qt::NoButton, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, QPoint(middle.x(), middle.y()), Qt::LeftButton,
        Qt::NoButton);
    // Must come before the next check, since every string starts with an empty one and an empty
    // selection would pass it.
    QVERIFY(label->hasSelectedText());
    QVERIFY(text.startsWith(label->selectedText()));
    // Cleared so that text left from an earlier copy can't pass for this one.
    QApplication::clipboard()->clear();
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), label->selectedText());

    // From the close button Tab goes to the text, which the keyboard selects.
    button(&box, "QB_CloseDlg")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(&box, "QB_CloseDlg"), Qt::Key_Tab);
    QCOMPARE(box.focusWidget(), label);
    // Home and Shift+End select one line, which is the whole text only because this text fits on
    // one line.
    QTest::keyClick(label, Qt::Key_Home);
    QTest::keyClick(label, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(label->selectedText(), text);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    QTest::keyClick(label, Qt::Key_Tab);
    QCOMPARE(box.focusWidget(), button(&box, "QB_cancel"));
}

void TestQMsgBox::keysWithTheTextFocused_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("return confirms") << int(Qt::Key_Return) << 1;
    QTest::newRow("escape cancels") << int(Qt::Key_Escape) << 0;
}

// Clicked into, the text takes the focus and keeps the box's keys.
void TestQMsgBox::keysWithTheTextFocused()
{
    QFETCH(int, key);
    QFETCH(int, expected);
    QString focused;
    answerNextModal([key, &focused](QWidget *box) {
        QVERIFY(QTest::qWaitForWindowActive(box, slowMachineLimitMs));
        QLabel *label = content(box);
        QTest::mouseClick(label, Qt::LeftButton);
        // Stored before the key is sent, because the key ends the box. It is compared after
        // showMessage returns, as proof that the click had moved the focus from the confirm button
        // to the text.
        focused = box->focusWidget()->objectName();
        QTest::keyClick(label, Qt::Key(key));
    });
    QCOMPARE(showMessage(QStringLiteral("text"), MessageTips, ButtonsOkCancel, 0), expected);
    QCOMPARE(focused, QStringLiteral("QMSG_content"));
}

void TestQMsgBox::commandBrokenOnlyBetweenCommands_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<float>("scale");
    // Adds rows that fill exactly the two columns above, so their order and types must stay in
    // step with the helper.
    addLanguageScaleRows();
}

// The message of a device this user may not open ends in the commands that
// give access, on a line of their own; its lines break only before or after
// the "&&" that chains them, so that each "sudo ..." reads as it is typed,
// and the box shows it whole.
void TestQMsgBox::commandBrokenOnlyBetweenCommands()
{
    QFETCH(int, language);
    QFETCH(float, scale);
    // Has to come before reportMessage and the box, which take their text and sizes from the
    // language and scale in use.
    showInLanguageAtScale(language, scale);
    const ReportMessage m
        = reportMessage(DeviceLink::Report::AccessDenied, QStringLiteral("/dev/hidraw12"));
    QMsgBox box(nullptr, m.text, m.kind, m.buttons, m.autoCloseMs);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, slowMachineLimitMs));
    QLabel *label = content(&box);
    // Takes the part after the last newline. A newline starts a new line anyway, so the command
    // can be wrapped by itself and breaks as it does within the full text.
    const QString command = m.text.section(QLatin1Char('\n'), -1);
    QVERIFY(command.startsWith(QLatin1String("sudo cp ")));
    // In "sudo a && sudo b" a line may start at 7, where the rest begins with "&& ", or at 10,
    // where the part before ends with it. A start at 5 would split "sudo a" and fail. The width is
    // the label's contents width, the room the text really has.
    for (int at : wrappedLineStarts(command, label->font(), label->contentsRect().width()))
        QVERIFY2(command.left(at).endsWith(QLatin1String("&& "))
                || command.mid(at).startsWith(QLatin1String("&& ")),
            qPrintable(command.left(at) + QStringLiteral(" | ") + command.mid(at)));
    const QRect inBox(QPoint(0, 0), box.size());
    // Only direct children, because geometry() is relative to the parent and would not be in the
    // box's coordinates for deeper widgets.
    for (QWidget *w : box.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(inBox.contains(w->geometry()), qPrintable(w->objectName()));
    // The text area is as tall as the whole text, or the design's where that is taller.
    const int shown = label->height();
    QCOMPARE(shown, qMax(designTextHeight(), textHeight(label)));
}

TONALYX_TEST_MAIN(TestQMsgBox)
#include "tst_qmsgbox.moc"
