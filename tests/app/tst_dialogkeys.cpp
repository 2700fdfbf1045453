// A key does what the focus shows, in every dialog and message box: Return
// and keypad Enter press the push button Tab has reached, whichever it is;
// right after opening they do what the dialog's own Return does; Tab walks
// the controls in reading order, the close button among them, every choice
// of the parameter reset takes the focus and Space, and a number field that
// opens with the focus is replaced by what is typed.

#include "app/aboutdlg.h"
#include "app/qmsgbox.h"
#include "app/spinnavigator.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/encrypwd_dlg.h"
#include "options/model/passwordlock.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/upgradedlg.h"
#include "options/zonedlg.h"
#include "presets/savedlg.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/msg_linkch_dlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Builds each dialog from a table entry, shows it, sends it synthetic keys and compares the
// outcome with an expected string. A data row names the dialog; open() looks the name up, makes
// the dialog and hands it to showActive(), which owns and shows it. The focus helpers then press
// Tab or find the widget that gets the key, and stateOf() turns visibility, result and model data
// into text such as "closed 1". The dialogs work on global model data, so that data is reset
// before each row, and a maker sets what its dialog needs before constructing it.
const QByteArray password("Qw3rty");

// One dialog as a test opens it, and what its state is after a key: "open"
// while it shows, else "accepted" or "closed", then what it holds of the
// data model.
struct KeyDialog
{
    // The lookup key: the "dialog" column of the test rows must match it exactly.
    const char *name;
    // Returns a new dialog without an owner; showActive() takes it over. Global values are set
    // inside the maker, ahead of the constructor, so that they come after init() has reset the
    // state.
    std::function<QDialog *()> make;
    // Called after the key, when the dialog may already be hidden, so the object has to outlive
    // its closing.
    std::function<QString(QDialog *)> data;
};

// For dialogs judged by their visibility and result alone: the empty string makes stateOf() leave
// out the data part, giving plain "accepted" rather than "accepted ".
QString noData(QDialog *)
{
    return QString();
}

QDialog *messageBox(MessageButtons buttons)
{
    return new QMsgBox(nullptr, QStringLiteral("text"), MessageTips, buttons, 0);
}

// What showMessage returns for the box.
QString messageResult(QDialog *d)
{
    // The cast is unchecked, so this function fits only the entries made by boxOf(). For another
    // box the property would be absent and read as 0.
    auto *box = static_cast<QMsgBox *>(d);
    const int set = box->property("buttonSet").toInt();
    // These four sets tell three answers apart, which accepted or rejected cannot express. In set
    // 5, QB_skip and QB_cancel both close the box without accepting it, yet give 0 and 1, and
    // QB_next gives 2.
    const bool threeWay = set == ButtonsClearConfirm || set == ButtonsSaveRecall
        || set == ButtonsMuteUnmute || set == ButtonsIgnoreRestore;
    // Reads as: the choice for a three-way set, otherwise 1 when accepted and 0 when not. Cancel
    // in set 1 therefore ends as "closed 0", Cancel in set 5 as "closed 1".
    const int result = threeWay ? box->choice() : box->result() == QDialog::Accepted ? 1 : 0;
    return QString::number(result);
}

// Keeps the button set on the box as a dynamic property, because messageResult() gets only the
// dialog and has to know which way to read its answer.
QDialog *boxOf(MessageButtons set)
{
    QDialog *d = messageBox(set);
    d->setProperty("buttonSet", set);
    return d;
}

// A new dialog needs an entry here before a test row can name it. The makers and readers take no
// captures, so what passes between them goes through the dialog's properties or the global data.
const KeyDialog keyDialogs[] = {
    { "set 0", [] { return boxOf(ButtonsOk); }, messageResult },
    { "set 1", [] { return boxOf(ButtonsOkCancel); }, messageResult },
    { "set 3", [] { return boxOf(ButtonsIgnoreCancelOk); }, messageResult },
    { "set 4", [] { return boxOf(ButtonsYesNo); }, messageResult },
    { "set 5", [] { return boxOf(ButtonsClearConfirm); }, messageResult },
    { "set 6", [] { return boxOf(ButtonsQuit); }, messageResult },
    { "set 7", [] { return boxOf(ButtonsNone); }, messageResult },
    { "set 8", [] { return boxOf(ButtonsTweeterProtect); },
        [](QDialog *d) {
            // Adds the model value to the box's answer, so a row shows that confirming changed it
            // ("accepted 1 off 1") and that cancelling left it alone ("closed 0 off 0").
            return messageResult(d) + QStringLiteral(" off %1").arg(systemBlock.tweeterProtectOff);
        } },
    { "set 9", [] { return boxOf(ButtonsSaveRecall); }, messageResult },
    { "set 10", [] { return boxOf(ButtonsMuteUnmute); }, messageResult },
    { "set 11", [] { return boxOf(ButtonsIgnoreRestore); }, messageResult },
    { "set 16", [] { return boxOf(ButtonsOkCancelPlain); }, messageResult },
    { "name",
        [] {
            std::strcpy(userPresets[0].header.effectName, "Club");
            auto *d = new SaveDlg;
            d->setSlot(1);
            return d;
        },
        noData },
    { "lock", [] { return new EncryPwd_Dlg; },
        [](QDialog *) { return QStringLiteral("locked %1").arg(dataLocked); } },
    { "unlock",
        [] {
            // Locks with the same password that the test later types into the field, which is why
            // the rows expect Return to end in "locked 0".
            lockData(password);
            return new EncryPwd_Dlg;
        },
        [](QDialog *) { return QStringLiteral("locked %1").arg(dataLocked); } },
    { "reset", [] { return new ResetDialog; },
        [](QDialog *d) {
            // The count comes from the signal connection made in open(). The " delay" suffix
            // appears in no expected string, so a Return that ticked checkBox_5 would fail its
            // row.
            return QStringLiteral("reset %1").arg(d->property("resets").toInt())
                + (d->findChild<QCheckBox *>("checkBox_5")->isChecked() ? " delay" : "");
        } },
    { "sensitivity",
        [] {
            cascadePresent = 1;
            return new SensitivityDialog;
        },
        [](QDialog *) {
            return QStringLiteral("unit %1 word %2")
                .arg(sensitivityMasterMode)
                .arg(systemBlock.sensitivity);
        } },
    { "noise gate", [] { return new AdvDlg; },
        [](QDialog *) { return QStringLiteral("gate %1").arg(systemBlock.noiseGate); } },
    { "amplifier", [] { return new AMPDialog; },
        [](QDialog *) { return QStringLiteral("amp %1").arg(systemBlock.ampSwitch); } },
    { "zones", [] { return new ZoneDlg; },
        [](QDialog *) { return QStringLiteral("zones %1").arg(systemBlock.multiZoneOn); } },
    { "shutdown delay",
        [] {
            // Starting at 5 leaves room both ways: the reduce button must show 4 and the add
            // button 6, so neither can be mistaken for the other or for no effect.
            systemBlock.shutdownDelay = 5;
            return new DelayOFFDlg;
        },
        [](QDialog *) { return QStringLiteral("delay %1").arg(systemBlock.shutdownDelay); } },
    { "about", [] { return new AboutDlg; }, noData },
    { "firmware update", [] { return new UpgradeDlg; }, noData },
    { "left and right copy", [] { return new Msg_LinkCH_Dlg; },
        [](QDialog *d) {
            return QStringLiteral("direction %1")
                .arg(static_cast<Msg_LinkCH_Dlg *>(d)->direction());
        } },
};

// Searches in table order and gives null for an unknown name, which open() passes on so that the
// test fails instead of dereferencing it. The pointer leads into the static table and stays valid
// throughout.
const KeyDialog *keyDialog(const QString &name)
{
    for (const KeyDialog &d : keyDialogs) {
        if (name == QLatin1String(d.name))
            return &d;
    }
    return nullptr;
}

QString stateOf(QDialog *d, const KeyDialog &kind)
{
    // Visibility is asked first because a dialog that is still open has a result of 0 too, the
    // same as a rejected one, and would otherwise be called "closed".
    const QString state = d->isVisible()   ? QStringLiteral("open")
        : d->result() == QDialog::Accepted ? QStringLiteral("accepted")
                                           : QStringLiteral("closed");
    const QString data = kind.data(d);
    return data.isEmpty() ? state : state + QLatin1Char(' ') + data;
}

// The control named name (with #n: the n-th of that name) in the dialog.
QWidget *stopIn(QDialog *d, const QString &stop)
{
    // "QBtn_LMD#0" splits into the name and index 0; a name without # also takes index 0. The
    // index counts the widgets in the order findChildren() returns them and must not be negative.
    const QStringList parts = stop.split(QLatin1Char('#'));
    const QList<QWidget *> found = d->findChildren<QWidget *>(parts.first());
    const int n = parts.size() > 1 ? parts.at(1).toInt() : 0;
    // An index past the end gives null, which the caller checks before it starts pressing Tab.
    return n < found.size() ? found.at(n) : nullptr;
}

// Key events need a receiver even when a dialog opens with no control focused, as "about" does;
// the dialog itself then gets the key. Ask again before each key, since the key before may have
// moved the focus.
QWidget *focusIn(QDialog *d)
{
    QWidget *focus = d->focusWidget();
    return focus ? focus : d;
}

// Presses Tab until the focus is on target, at most once round the dialog.
bool tabTo(QDialog *d, QWidget *target)
{
    // Presses nothing when the target already has the focus. The limit ends the loop for a control
    // that Tab never reaches; the longest round expected in these tests has 14 stops, so 30 is
    // ample.
    for (int i = 0; i < 30 && d->focusWidget() != target; ++i)
        QTest::keyClick(focusIn(d), Qt::Key_Tab);
    return d->focusWidget() == target;
}

// The object names Tab reaches from where the dialog opens, once round.
QStringList tabRound(QDialog *d)
{
    QStringList names;
    // Compares widgets, not names: the twelve QBtn_LMD buttons share one name, and a comparison by
    // name would end the round at the second of them.
    QList<QWidget *> reached;
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(focusIn(d), Qt::Key_Tab);
        QWidget *w = d->focusWidget();
        // The starting control is not recorded up front, so it comes last in the list. For set 7,
        // opened on the text, the presses give QB_CloseDlg, then QMSG_content, then QB_CloseDlg
        // again, which ends the round with two names.
        if (!w || reached.contains(w))
            break;
        reached << w;
        names << w->objectName();
    }
    return names;
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, then init() and cleanup() around every data row. A
    // function ending in _data supplies the rows for the test of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void everyResetChoiceTakesSpace();
    void typedDelayReplacesTheValue_data();
    void typedDelayReplacesTheValue();

private:
    // Opens the dialog of that name, modal and active, as its opener does;
    // null when it did not open.
    QDialog *open(const QString &name);
    // Shows the dialog modal and waits until it is active.
    QDialog *showActive(QDialog *d);

    // Declared before the navigator, which is given a pointer to it: members are destroyed in
    // reverse order, so the navigator goes first.
    std::unique_ptr<QWidget> standIn;
    std::unique_ptr<SpinNavigator> navigator;
    // Owns the dialog under test; setting a new one deletes the one before.
    std::unique_ptr<QDialog> dialog;
};

void TestDialogKeys::initTestCase()
{
    prepareShellTest();
    // The application's key filter, which swallows the keys nothing took.
    standIn = std::make_unique<QWidget>();
    navigator = std::make_unique<SpinNavigator>(standIn.get());
    // Installed on the application, the filter sees each key event before the widget it is sent
    // to, so the tests run with it in the path as the dialogs do in use.
    qApp->installEventFilter(navigator.get());
}

void TestDialogKeys::init()
{
    // Rows rely on the starting values, such as the gate of 55 in "open gate 55", so nothing a
    // former row changed may remain.
    resetTestState();
}

void TestDialogKeys::cleanup()
{
    // Also runs after a failed check has left the test early, so that no modal dialog stays up to
    // block the next row.
    dialog.reset();
}

QDialog *TestDialogKeys::open(const QString &name)
{
    const KeyDialog *kind = keyDialog(name);
    if (!kind)
        return nullptr;
    QDialog *d = kind->make();
    // Starts the count before the dialog can be used. Counting, rather than setting a flag, lets
    // "reset 1" also prove that the signal came once and not twice.
    d->setProperty("resets", 0);
    if (auto *reset = qobject_cast<ResetDialog *>(d)) {
        // The dialog is the context object as well, so the connection ends with it and the
        // captured pointer is not used afterwards.
        connect(reset, &ResetDialog::resetID, d,
            [d] { d->setProperty("resets", d->property("resets").toInt() + 1); });
    }
    return showActive(d);
}

QDialog *TestDialogKeys::showActive(QDialog *d)
{
    // Ownership is taken first, so the dialog is deleted even when it never becomes active and
    // null is returned.
    dialog.reset(d);
    // Set before show(), as a change of modality has no effect on a window already visible. show()
    // is used and not exec(), which would hold the test in its own event loop before a key could
    // be sent.
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    return QTest::qWaitForWindowActive(d, slowMachineLimitMs) ? d : nullptr;
}

void TestDialogKeys::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("stop"); // empty: where the dialog opens
    QTest::addColumn<int>("key");
    // The text stateOf() gives, followed by " asked" when the dialog opened a message box of its
    // own.
    QTest::addColumn<QString>("after");
    struct Row
    {
        const char *dialog;
        const char *stop;
        const char *after;
    };
    // What the button does when clicked, the Parts' Return where it opens.
    const Row rows[] = {
        { "set 0", "", "accepted 1" },
        { "set 0", "QB_next", "accepted 1" },
        { "set 0", "QB_CloseDlg", "closed 0" },
        { "set 1", "", "accepted 1" },
        { "set 1", "QB_cancel", "closed 0" },
        { "set 1", "QB_next", "accepted 1" },
        { "set 1", "QB_CloseDlg", "closed 0" },
        { "set 3", "QB_skip", "closed 0" },
        { "set 3", "QB_cancel", "closed 0" },
        { "set 3", "QB_next", "accepted 1" },
        { "set 3", "QB_CloseDlg", "closed 0" },
        { "set 4", "", "accepted 1" },
        { "set 4", "QB_cancel", "closed 0" },
        { "set 4", "QB_next", "accepted 1" },
        { "set 5", "", "accepted 2" },
        { "set 5", "QB_skip", "closed 0" },
        { "set 5", "QB_cancel", "closed 1" },
        { "set 5", "QB_next", "accepted 2" },
        { "set 5", "QB_CloseDlg", "closed 0" },
        // Return does the hidden confirm button's action.
        { "set 6", "", "accepted 1" },
        { "set 6", "QB_skip", "closed 0" },
        { "set 6", "QB_CloseDlg", "closed 0" },
        { "set 7", "", "accepted 1" },
        { "set 7", "QB_CloseDlg", "closed 0" },
        // Protection on at start: confirming switches it off.
        { "set 8", "", "accepted 1 off 1" },
        { "set 8", "QB_cancel", "closed 0 off 0" },
        { "set 8", "QB_next", "accepted 1 off 1" },
        { "set 8", "QB_CloseDlg", "closed 0 off 0" },
        { "set 9", "", "accepted 2" },
        { "set 9", "QB_skip", "closed 0" },
        { "set 9", "QB_cancel", "closed 1" },
        { "set 9", "QB_next", "accepted 2" },
        { "set 9", "QB_CloseDlg", "closed 0" },
        { "set 10", "", "accepted 2" },
        { "set 10", "QB_skip", "closed 0" },
        { "set 10", "QB_cancel", "closed 1" },
        { "set 10", "QB_next", "accepted 2" },
        { "set 10", "QB_CloseDlg", "closed 0" },
        { "set 11", "", "accepted 2" },
        { "set 11", "QB_cancel", "closed 1" },
        { "set 11", "QB_next", "accepted 2" },
        { "set 11", "QB_CloseDlg", "closed 0" },
        { "set 16", "", "accepted 1" },
        { "set 16", "QB_cancel", "closed 0" },
        { "set 16", "QB_CloseDlg", "closed 0" },
        { "name", "", "accepted" },
        { "name", "QB_skip", "closed" },
        { "name", "QB_next", "accepted" },
        { "name", "QB_CloseDlg", "closed" },
        { "lock", "", "accepted locked 1" },
        { "lock", "QB_skip", "closed locked 0" },
        { "lock", "QB_next", "accepted locked 1" },
        { "lock", "QB_CloseDlg", "closed locked 0" },
        { "unlock", "", "accepted locked 0" },
        { "unlock", "QB_next", "accepted locked 0" },
        { "unlock", "QB_CloseDlg", "closed locked 1" },
        // The clear asks first; the question is closed unanswered.
        { "unlock", "QB_skip", "open locked 1 asked" },
        // The reset's Return is none: on a check box nothing happens.
        { "reset", "", "open reset 0" },
        { "reset", "checkBox_5", "open reset 0" },
        { "reset", "QB_skip", "closed reset 0" },
        { "reset", "QB_next", "closed reset 1" },
        { "reset", "QB_CloseDlg", "closed reset 0" },
        { "sensitivity", "", "open unit 1 word 0" },
        { "sensitivity", "QBtn_switch_MS", "open unit 0 word 0" },
        { "sensitivity", "QBtn_LMD#0", "open unit 1 word 1" },
        { "sensitivity", "QB_CloseDlg", "closed unit 1 word 0" },
        { "noise gate", "", "open gate 55" },
        { "noise gate", "QBtn_Noise", "open gate 0" },
        { "noise gate", "QB_CloseDlg", "closed gate 55" },
        { "amplifier", "", "open amp 0" },
        { "amplifier", "QBtn_NoiseSwitch", "open amp 1" },
        { "amplifier", "QB_CloseDlg", "closed amp 0" },
        { "zones", "", "open zones 0" },
        { "zones", "QBtn_NoiseSwitch", "open zones 1" },
        { "zones", "QB_CloseDlg", "closed zones 0" },
        { "shutdown delay", "", "open delay 5" },
        { "shutdown delay", "QBtn_DelayRedu", "open delay 4" },
        { "shutdown delay", "QBtn_DelayAdd", "open delay 6" },
        { "shutdown delay", "QB_CloseDlg", "closed delay 5" },
        { "about", "", "open" },
        { "about", "QB_CloseDlg", "closed" },
        { "firmware update", "", "open" },
        { "firmware update", "QButton_Cancle", "closed" },
        { "firmware update", "QButton_Upgrade", "open asked" },
        { "firmware update", "QB_CloseDlg", "closed" },
        { "left and right copy", "", "open direction 0" },
        { "left and right copy", "QRB_RightToLeft", "open direction 1" },
        { "left and right copy", "QB_skip", "closed direction 0" },
        { "left and right copy", "QB_next", "accepted direction 0" },
        { "left and right copy", "QB_CloseDlg", "closed direction 0" },
    };
    for (const Row &r : rows) {
        // Each row runs once per key, since Qt gives the main Return and the keypad Enter
        // different key codes and a handler may know only one.
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
            // Names the row after its parts, for example "set 1 QB_cancel Enter", or "set 0 at
            // once Return" for an empty stop. The key is converted to int because the column was
            // declared with that type.
            QTest::addRow("%s %s %s", r.dialog, *r.stop ? r.stop : "at once",
                key == Qt::Key_Return ? "Return" : "Enter")
                << r.dialog << r.stop << int(key) << r.after;
        }
    }
}

void TestDialogKeys::returnPressesTheFocusedButton()
{
    QFETCH(QString, dialog);
    QFETCH(QString, stop);
    QFETCH(int, key);
    QFETCH(QString, after);
    QDialog *d = open(dialog);
    QVERIFY(d);
    // A password is typed as the user does, where the dialog opens.
    if (qobject_cast<EncryPwd_Dlg *>(d))
        QTest::keyClicks(focusIn(d), QString::fromLatin1(password));
    // With an empty stop no Tab is pressed, so the key meets the focus exactly as the dialog set
    // it on opening.
    if (!stop.isEmpty()) {
        QWidget *target = stopIn(d, stop);
        QVERIFY(target);
        QVERIFY2(tabTo(d, target), "Tab does not reach it");
    }
    // Boxes the dialog asks are noted and closed; the box tested is no
    // other box's.
    std::unique_ptr<MessageCatcher> boxes;
    if (!qobject_cast<QMsgBox *>(d))
        boxes = std::make_unique<MessageCatcher>();
    // A real keypad Enter carries the keypad modifier, and QDialog handles Key_Enter only with it.
    // The click is delivered before the call returns, so the state can be read at once.
    QTest::keyClick(
        focusIn(d), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QString state = stateOf(d, *keyDialog(dialog));
    // The catcher is null when a message box is itself under test, hence the first condition. In
    // the "unlock" row for QB_skip it turns "open locked 1" into "open locked 1 asked".
    if (boxes && !boxes->texts.isEmpty())
        state += QStringLiteral(" asked");
    QCOMPARE(state, after);
}

void TestDialogKeys::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("round"); // from the first Tab on
    // The dialog's name serves as row name and as lookup key, so each dialog can have one row
    // here.
    const auto row = [](const char *dialog, const QStringList &round) {
        QTest::newRow(dialog) << dialog << round;
    };
    // Opened on QB_next: the close button, the text, the buttons left to right.
    row("set 3", { "QB_CloseDlg", "QMSG_content", "QB_skip", "QB_cancel", "QB_next" });
    // Opened on the text: what comes after it.
    row("set 6", { "QB_skip", "QB_CloseDlg", "QMSG_content" });
    row("set 7", { "QB_CloseDlg", "QMSG_content" });
    // Opened in the field.
    row("name", { "QB_skip", "QB_next", "QB_CloseDlg", "QEdit_Name" });
    row("lock", { "QB_skip", "QB_next", "QB_CloseDlg", "QEdit_Encry" });
    row("unlock", { "QB_skip", "QB_next", "QB_CloseDlg", "QEdit_Encry" });
    row("shutdown delay", { "QBtn_DelayRedu", "QBtn_DelayAdd", "QB_CloseDlg", "QSP_DelayOff" });
    row("firmware update",
        { "m_bBrowse", "QButton_Cancle", "QButton_Upgrade", "QB_CloseDlg", "m_EHexFile" });
    // Opened on the first choice.
    row("reset",
        { "checkBox_2", "checkBox_3", "checkBox_4", "checkBox_5", "checkBox_6", "checkBox_7",
            "checkBox_8", "QB_skip", "QB_next", "QB_CloseDlg", "checkBox_all" });
    // Opened on no control: the first Tab reaches the first.
    QStringList rows { "QB_CloseDlg", "QBtn_switch_MS" };
    // Twelve equal names in a row: the comparison proves their number and their place in the
    // round, not their order among themselves.
    for (int i = 0; i < 12; ++i)
        rows << "QBtn_LMD";
    row("sensitivity", rows);
    row("noise gate", { "QB_CloseDlg", "QBtn_Noise" });
    row("amplifier", { "QB_CloseDlg", "QBtn_NoiseSwitch" });
    row("zones", { "QB_CloseDlg", "QBtn_NoiseSwitch" });
    // With a single stop the second Tab leaves the focus where it is, which already counts as
    // reached, so the round has one name.
    row("about", { "QB_CloseDlg" });
    row("left and right copy",
        { "QB_CloseDlg", "QRB_LeftToRight", "QRB_RightToLeft", "QB_skip", "QB_next" });
}

void TestDialogKeys::tabFollowsReadingOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, round);
    QDialog *d = open(dialog);
    QVERIFY(d);
    // Compares whole lists, so a missing stop, an extra one and a swapped pair all fail.
    QCOMPARE(tabRound(d), round);
}

// Each of the eight choices is reached by Tab and toggled by Space, and the
// choice is remembered as the Part stores it.
void TestDialogKeys::everyResetChoiceTakesSpace()
{
    QDialog *d = open(QStringLiteral("reset"));
    QVERIFY(d);
    const char *const groups[] = { "checkBox_2", "checkBox_3", "checkBox_4", "checkBox_5",
        "checkBox_6", "checkBox_7", "checkBox_8" };
    // One byte per group, in the order of the array above: byte g belongs to checkBox_(g+2). After
    // the third Space the stored list must be 1, 1, 1, 0, 0, 0, 0.
    QByteArray expected(7, 0);
    for (int g = 0; g < 7; ++g) {
        auto *box = d->findChild<QCheckBox *>(groups[g]);
        QVERIFY(tabTo(d, box));
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        expected[g] = 1;
        // Read back after every single toggle with the dialog still open: the choice has to be
        // stored at once, not when the dialog closes.
        QCOMPARE(
            QSettings(settingsOrganisation, settingsAppSetting).value(keyResetList).toByteArray(),
            expected);
    }
    auto *all = d->findChild<QCheckBox *>("checkBox_all");
    // Nothing pressed this box so far; it must have become checked because all seven groups are.
    QVERIFY(all->isChecked());
    // The focus is on checkBox_8, so Tab goes on over the two buttons and the close button and
    // arrives at the fourth press.
    QVERIFY(tabTo(d, all));
    // The box is checked at this point, so Space clears it, and the groups must follow.
    QTest::keyClick(all, Qt::Key_Space);
    for (const char *name : groups)
        QVERIFY(!d->findChild<QCheckBox *>(name)->isChecked());
}

void TestDialogKeys::typedDelayReplacesTheValue_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    // Text merely inserted beside the 5 would give another number, such as 125 or 512. The next
    // row starts with more digits than are typed, so leftovers would show, and the last one
    // reaches 255, the most a byte holds.
    QTest::newRow("5 s, 12 typed") << 5 << "12" << 12;
    QTest::newRow("123 s, 12 typed") << 123 << "12" << 12;
    QTest::newRow("0 s, 255 typed") << 0 << "255" << 255;
}

void TestDialogKeys::typedDelayReplacesTheValue()
{
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(int, result);
    // Set before the dialog is made, and shown through showActive() directly: open() would run the
    // table's maker, which puts the delay back to 5.
    systemBlock.shutdownDelay = uint8_t(start);
    QDialog *d = showActive(new DelayOFFDlg);
    QVERIFY(d);
    // Nothing is selected or cleared first; that the old value gives way is what is being tested.
    QTest::keyClicks(focusIn(d), typed);
    // No Return is pressed and the dialog stays open, so the value must reach the model while it
    // is typed.
    QCOMPARE(int(systemBlock.shutdownDelay), result);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for its meta-object code to be compiled.
TONALYX_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
