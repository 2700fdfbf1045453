// The keyboard focus can be seen in the application's dialogs and message
// boxes: each Tab moves it to another control, and the dialog's picture
// changes there, on the control it left and the one it reached, at the
// smallest and the largest scale, in the skin as the application applies it.
// The skin's rules that show it name the dialogs' controls, so that the
// widgets of the main window's pages are never tried against them.

#include "app/aboutdlg.h"
#include "app/qmsgbox.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/encrypwd_dlg.h"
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

#include <QCursor>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using DialogMaker = std::function<QDialog *()>;

struct FocusDialog
{
    const char *name;
    int controls; // that Tab reaches in turn
    DialogMaker make;
};

QDialog *messageBox(MessageKind kind, MessageButtons buttons)
{
    return new QMsgBox(nullptr, QStringLiteral("text"), kind, buttons, 0);
}

// Every dialog that Tab moves the focus in: those of the options menu, the
// About box, the password dialog in both lock states, the preset name
// dialog, the left and right copy and the message box with each set of
// buttons it shows.
const FocusDialog focusDialogs[] = {
    { "sensitivity", 14,
        [] {
            cascadePresent = 1;
            return new SensitivityDialog;
        } },
    { "tweeter protection", 4, [] { return messageBox(MessageTips, ButtonsTweeterProtect); } },
    { "firmware update", 5, [] { return new UpgradeDlg; } },
    { "noise gate", 2, [] { return new AdvDlg; } },
    { "amplifier", 2, [] { return new AMPDialog; } },
    { "zones", 2, [] { return new ZoneDlg; } },
    { "parameter reset", 11, [] { return new ResetDialog; } },
    { "factory reset", 4, [] { return messageBox(MessageWarning, ButtonsOkCancel); } },
    { "shutdown delay", 4, [] { return new DelayOFFDlg; } },
    { "lock", 4, [] { return new EncryPwd_Dlg; } },
    { "unlock", 4,
        [] {
            dataLocked = 1;
            return new EncryPwd_Dlg;
        } },
    { "preset name", 4,
        [] {
            auto *d = new SaveDlg;
            d->setSlot(1);
            return d;
        } },
    { "left and right copy", 5, [] { return new Msg_LinkCH_Dlg; } },
    { "about", 1, [] { return new AboutDlg; } },
    { "message ok", 3, [] { return messageBox(MessageTips, ButtonsOk); } },
    { "message three buttons", 5,
        [] { return messageBox(MessageWarning, ButtonsIgnoreCancelOk); } },
    { "message clear", 5, [] { return messageBox(MessageWarning, ButtonsClearConfirm); } },
    { "message quit", 3, [] { return messageBox(MessageWarning, ButtonsQuit); } },
};

QRect inDialog(const QWidget *w, const QDialog *d)
{
    return QRect(w->mapTo(d, QPoint(0, 0)), w->size());
}

// What is wrong with the change between two pictures of a dialog that the
// focus made, moving from one control to another (or leaving one): nothing
// changed, or something changed outside both controls. Empty when right.
QString focusChangeFault(const QImage &before, const QImage &after, const QDialog *d,
    const QWidget *from, const QWidget *to)
{
    const QString move = from->objectName() + QStringLiteral(" to ")
        + (to ? to->objectName() : QStringLiteral("none"));
    if (before.size() != after.size())
        return move + QStringLiteral(": the dialog changed its size");
    const QRect left = inDialog(from, d);
    const QRect reached = to ? inDialog(to, d) : QRect();
    bool changed = false;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            if (!left.contains(x, y) && !reached.contains(x, y))
                return move + QStringLiteral(": changed at %1,%2").arg(x).arg(y);
            changed = true;
        }
    }
    return changed ? QString() : move + QStringLiteral(": no change");
}

// The selectors of a style sheet, each as written between its commas.
QStringList selectorsOf(QString sheet)
{
    sheet.remove(QRegularExpression(
        QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QStringList selectors;
    for (const QString &rule : sheet.split(QLatin1Char('}'))) {
        if (!rule.contains(QLatin1Char('{')))
            continue;
        for (const QString &selector : rule.section(QLatin1Char('{'), 0, 0).split(QLatin1Char(',')))
            selectors << selector.simplified();
    }
    return selectors;
}

// The class a compound selector names ("QPushButton" of
// "QPushButton#QB_next:focus").
QString classNamed(const QString &compound)
{
    return compound.section(QRegularExpression(QStringLiteral("[#:.\\[]")), 0, 0);
}

// A widget's class and the classes it derives from.
QStringList classesOf(const QObject *o)
{
    QStringList classes;
    for (const QMetaObject *m = o->metaObject(); m; m = m->superClass())
        classes << QLatin1String(m->className());
    return classes;
}

} // namespace

class TestDialogFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void focusShownAfterEachTab_data();
    void focusShownAfterEachTab();
    void switchRingStandsApart_data();
    void switchRingStandsApart();
    void focusRulesLeaveThePagesAlone();
};

void TestDialogFocus::initTestCase()
{
    prepareShellTest();
    // A steady text cursor: a picture shows the focus, not the blink's phase.
    QApplication::setCursorFlashTime(0);
    // Nothing under the pointer shows its hover look.
    QCursor::setPos(0, 0);
}

void TestDialogFocus::init()
{
    resetTestState();
}

void TestDialogFocus::cleanup()
{
    showInLanguageAtScale(LanguageChinese, 1.0f);
}

void TestDialogFocus::focusShownAfterEachTab_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("backwards");
    for (float scale : { 1.0f, 1.85f })
        for (int i = 0; i < int(std::size(focusDialogs)); ++i)
            for (bool backwards : { false, true })
                QTest::addRow(
                    "%s %.2f%s", focusDialogs[i].name, double(scale), backwards ? " backwards" : "")
                    << i << scale << backwards;
}

// The control the dialog opens on shows the focus (a dialog that opens on no
// control, from the first Tab on); each Tab (or Shift+Tab) takes it to the
// next control, both pictures change there, and the round of the dialog's
// controls ends where it began.
void TestDialogFocus::focusShownAfterEachTab()
{
    QFETCH(int, dialog);
    QFETCH(float, scale);
    QFETCH(bool, backwards);
    showInLanguageAtScale(LanguageChinese, scale);
    std::unique_ptr<QDialog> d(focusDialogs[dialog].make());
    d->move(100, 100);
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get(), slowMachineLimitMs));
    QWidget *focus = d->focusWidget();
    QVERIFY(focus);
    if (focus == d.get()) {
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = d->focusWidget();
        QVERIFY(focus && focus != d.get());
    }
    QImage picture = d->grab().toImage();
    focus->clearFocus();
    QString fault = focusChangeFault(picture, d->grab().toImage(), d.get(), focus, nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    focus->setFocus(Qt::TabFocusReason);

    QList<QWidget *> reached { focus };
    for (;;) {
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *next = d->focusWidget();
        QVERIFY(next);
        if (next == focus)
            break; // the only control
        const QImage after = d->grab().toImage();
        fault = focusChangeFault(picture, after, d.get(), focus, next);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        focus = next;
        picture = after;
        if (reached.contains(focus))
            break;
        reached << focus;
    }
    QCOMPARE(focus, reached.constFirst());
    QCOMPARE(reached.size(), focusDialogs[dialog].controls);
}

void TestDialogFocus::switchRingStandsApart_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<float>("scale");
    for (float scale : { 1.0f, 1.85f }) {
        QTest::addRow("noise gate %.2f", double(scale)) << 0 << "QBtn_Noise" << scale;
        QTest::addRow("amplifier %.2f", double(scale)) << 1 << "QBtn_NoiseSwitch" << scale;
        QTest::addRow("zones %.2f", double(scale)) << 2 << "QBtn_NoiseSwitch" << scale;
    }
}

// A round switch shows the focus as plainly as a button: a ring that leaves
// the switch's picture as it is and goes round it with room between, not a
// rim on the picture's own edge.
void TestDialogFocus::switchRingStandsApart()
{
    QFETCH(int, dialog);
    QFETCH(QString, switchName);
    QFETCH(float, scale);
    showInLanguageAtScale(LanguageChinese, scale);
    const DialogMaker makers[]
        = { [] { return new AdvDlg; }, [] { return new AMPDialog; }, [] { return new ZoneDlg; } };
    std::unique_ptr<QDialog> d(makers[dialog]());
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get(), slowMachineLimitMs));
    QWidget *button = d->findChild<QWidget *>(switchName);
    QVERIFY(button);
    const QRect around = inDialog(button, d.get()).adjusted(-10, -10, 10, 10);
    button->clearFocus();
    button->hide();
    const QImage empty = d->grab(around).toImage();
    button->show();
    const QImage unfocused = d->grab(around).toImage();
    button->setFocus(Qt::TabFocusReason);
    const QImage focused = d->grab(around).toImage();
    const auto isPicture = [&](int x, int y) {
        return empty.valid(x, y) && empty.pixel(x, y) != unfocused.pixel(x, y);
    };
    // At least two pixels of the ground between the picture and the ring.
    constexpr int room = 2;
    int ring = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            if (unfocused.pixel(x, y) == focused.pixel(x, y))
                continue;
            ++ring;
            for (int dy = -room; dy <= room; ++dy) {
                for (int dx = -room; dx <= room; ++dx)
                    QVERIFY2(!isPicture(x + dx, y + dy),
                        qPrintable(
                            QStringLiteral("the ring at %1,%2 touches the picture").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(ring > 0);
}

// Qt tries a rule on every widget of the class its selector ends in, and
// walks up from each to its top looking for the dialog it names: a focus
// rule of the dialogs that ends in a class alone (QWidget, QPushButton)
// costs every such widget of the pages, at start-up and on every polish.
// Each one names its control by object name, or a class no page holds.
void TestDialogFocus::focusRulesLeaveThePagesAlone()
{
    QSet<QString> dialogClasses;
    for (const FocusDialog &d : focusDialogs) {
        const std::unique_ptr<QDialog> dialog(d.make());
        for (const QString &c : classesOf(dialog.get())) {
            if (c == QLatin1String(QDialog::staticMetaObject.className()))
                break;
            dialogClasses << c;
        }
    }
    const TQM620 window;
    QSet<QString> pageClasses;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        for (const QString &c : classesOf(w))
            pageClasses << c;
    }
    QStringList reaching;
    int examined = 0;
    for (const QString &selector : selectorsOf(qApp->styleSheet())) {
        const QStringList compounds
            = selector.split(QRegularExpression(QStringLiteral("[\\s>]+")), Qt::SkipEmptyParts);
        if (compounds.size() < 2 || !compounds.last().contains(QLatin1String(":focus"))
            || !dialogClasses.contains(classNamed(compounds.first())))
            continue;
        ++examined;
        const QString &control = compounds.last();
        if (!control.contains(QLatin1Char('#')) && pageClasses.contains(classNamed(control)))
            reaching << selector;
    }
    QVERIFY(dialogClasses.contains(QStringLiteral("OptionDialog")));
    // The skin's dialog focus rules were read, not a sheet without them.
    QVERIFY(examined > 0);
    QVERIFY2(reaching.isEmpty(), qPrintable(reaching.join(QLatin1Char('\n'))));
}

TONALYX_TEST_MAIN(TestDialogFocus)
#include "tst_dialogfocus.moc"
