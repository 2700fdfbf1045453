// The keys of the dialogs as a user meets them against the amplifier: Return
// on a Cancel or a close button that Tab has reached sends nothing to the
// device, in every question that would change it, while Return right after
// opening does what the question asks; and the shutdown delay typed as the
// dialog opens reaches the device as typed.

#include "app/tqm620.h"
#include "childwidgets.h"
#include "device/globaldata.h"
#include "device/wireformat.h"
#include "emulateddevice.h"
#include "frametext.h"
#include "modalanswerer.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "windowcontrols.h"
#include "windowfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

const QString password = QStringLiteral("Qw3rty");

// Presses Tab in the active modal window until the control named stop has
// the focus (none: where the window opened), then Return there. A window
// that never becomes active fails the test and is closed, so that the flow
// goes on.
void returnOn(QWidget *w, const QString &stop)
{
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, slowMachineLimitMs)) {
        QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        QFAIL(qPrintable(w->objectName() + QStringLiteral(" never became the active window")));
    }
    for (int i = 0; i < 30 && !stop.isEmpty(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->objectName() == stop)
            break;
        QTest::keyClick(focus ? focus : w, Qt::Key_Tab);
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w, Qt::Key_Return);
}

// The steps of a flow, each for the next modal window of its class: it is
// given the window once, from the event loop of the window before it. A
// modal window of another class that stays while a step waits fails the
// test and is closed, so that the flow ends rather than waiting for ever.
class ModalSteps : public QObject
{
public:
    using Step = QPair<QString, std::function<void(QWidget *)>>;
    explicit ModalSteps(const QList<Step> &steps)
        : mSteps(steps)
    {
        connect(&mPoll, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || mSteps.isEmpty())
                return;
            if (!w->inherits(qPrintable(mSteps.first().first))) {
                if (mWaiting.elapsed() > slowMachineLimitMs) {
                    mWaiting.restart();
                    QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
                    QFAIL(qPrintable(QLatin1String(w->metaObject()->className())
                        + QStringLiteral(" opened where ") + mSteps.first().first
                        + QStringLiteral(" was awaited")));
                }
                return;
            }
            const Step step = mSteps.takeFirst();
            step.second(w);
            mWaiting.restart();
        });
        mWaiting.start();
        mPoll.start(5);
    }
    bool done() const { return mSteps.isEmpty(); }

private:
    QList<Step> mSteps;
    QTimer mPoll;
    QElapsedTimer mWaiting; // since the last step was taken
};

ModalSteps::Step pressReturnOn(const char *dialog, const QString &stop)
{
    return { QLatin1String(dialog), [stop](QWidget *w) { returnOn(w, stop); } };
}

ModalSteps::Step typePasswordThenReturnOn(const QString &stop)
{
    return { QStringLiteral("EncryPwd_Dlg"), [stop](QWidget *w) {
                QTest::keyClicks(child(w, "QEdit_Encry"), password);
                returnOn(w, stop);
            } };
}

// A click from the event loop: the button may open a modal window.
ModalSteps::Step clickIn(const char *dialog, const char *button)
{
    return { QLatin1String(dialog), [button](QWidget *w) {
                QMetaObject::invokeMethod(child(w, button), "click", Qt::QueuedConnection);
            } };
}

ModalSteps::Step closeWindow(const char *dialog)
{
    return { QLatin1String(dialog),
        [](QWidget *w) { QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection); } };
}

bool isStatusRead(const LoggedFrame &f)
{
    return f.command == commandRead && f.type == SystemDataType && f.channel == SubStatus;
}

} // namespace

class TestDialogKeysEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init();
    void cleanup() { fixture.tearDown(); }
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void returnAtOnceDoesWhatTheQuestionAsks_data();
    void returnAtOnceDoesWhatTheQuestionAsks();
    void typedDelayReachesTheDevice();

private:
    // Runs the flow the opener starts, with its steps.
    bool run(const QString &opener, const QList<ModalSteps::Step> &steps);
    // Waits until the device has been polled a few times since from, and
    // returns the frames other than status reads among those since from.
    QStringList changesSince(int from);
    int framesNow() const { return fixture.device->frames().size(); }
    // Waits until the device is only polled; false on time-out.
    bool settled();

    WindowFixture fixture;
};

void TestDialogKeysEndToEnd::init()
{
    fixture.setUp();
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window, slowMachineLimitMs));
    QVERIFY(fixture.link());
    QVERIFY(settled());
}

bool TestDialogKeysEndToEnd::settled()
{
    // Two status reads in a row: the detector found nothing more to send.
    const int from = framesNow();
    return QTest::qWaitFor(
        [this, from] {
            const QList<LoggedFrame> frames = fixture.device->frames();
            return frames.size() >= from + 2 && isStatusRead(frames.last())
                && isStatusRead(frames.at(frames.size() - 2));
        },
        slowMachineLimitMs);
}

bool TestDialogKeysEndToEnd::run(const QString &opener, const QList<ModalSteps::Step> &steps)
{
    const QMap<QString, WindowControl> controls {
        { "factory reset", WindowControl::FactoryReset },
        { "tweeter protection", WindowControl::TweeterProtection },
        { "shutdown delay", WindowControl::ShutdownDelay },
        { "password", WindowControl::Password },
        { "preset slot", WindowControl::PresetSlot },
    };
    if (!controls.contains(opener))
        return false;
    ModalSteps flow(steps);
    runWindowControl(fixture.window, controls.value(opener));
    return flow.done();
}

QStringList TestDialogKeysEndToEnd::changesSince(int from)
{
    // A few status reads after the flow: the change detector has had its
    // turns, and found nothing to send when only those came.
    constexpr int polls = 3;
    const int now = framesNow();
    QStringList changes;
    if (!QTest::qWaitFor([this, now] { return framesNow() >= now + polls; }, slowMachineLimitMs))
        changes << QStringLiteral("no status read");
    const QList<LoggedFrame> frames = fixture.device->frames();
    for (int i = from; i < frames.size(); ++i) {
        if (!isStatusRead(frames.at(i)))
            changes << frameText(frames.at(i));
    }
    return changes;
}

void TestDialogKeysEndToEnd::cancelSendsNothing_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("locked"); // the device's data locked first
    const auto rows = [](const char *flow, const char *opener, bool locked) {
        for (const char *stop : { "cancel", "close" })
            QTest::addRow("%s, %s", flow, stop) << opener << stop << locked;
    };
    rows("factory reset question", "factory reset", false);
    rows("tweeter protection question", "tweeter protection", false);
    rows("preset slot question", "preset slot", false);
    rows("preset name", "preset slot", false);
    rows("lock", "password", false);
    rows("clear question", "password", true);
}

// Tab to Cancel or to the close button, then Return: the device gets
// nothing but its status reads, and keeps what it holds.
void TestDialogKeysEndToEnd::cancelSendsNothing()
{
    QFETCH(QString, opener);
    QFETCH(QString, stop);
    QFETCH(bool, locked);
    const QString flow = QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0);
    if (locked) {
        QVERIFY(run("password", { typePasswordThenReturnOn(QString()) }));
        QTRY_COMPARE_WITH_TIMEOUT(int(fixture.device->unit(1).outputs[0].lockMarker),
            int(lockedMarker), slowMachineLimitMs);
        QVERIFY(settled());
    }
    const EmulatedUnit before = fixture.device->unit(1);
    const int from = framesNow();
    // The Cancel of each: the slot question's is its skip button.
    const QString cancel = flow == "preset slot question" || flow == "preset name" || flow == "lock"
        ? QStringLiteral("QB_skip")
        : QStringLiteral("QB_cancel");
    const QString button = stop == "close" ? QStringLiteral("QB_CloseDlg") : cancel;
    QList<ModalSteps::Step> steps;
    if (flow == "preset name")
        steps = { clickIn("QMsgBox", "QB_cancel"), pressReturnOn("SaveDlg", button) };
    else if (flow == "lock")
        steps = { typePasswordThenReturnOn(button) };
    else if (flow == "clear question")
        steps = { clickIn("EncryPwd_Dlg", "QB_skip"), pressReturnOn("QMsgBox", button),
            closeWindow("EncryPwd_Dlg") };
    else
        steps = { pressReturnOn("QMsgBox", button) };
    QVERIFY(run(opener, steps));
    QCOMPARE(changesSince(from), QStringList());
    const EmulatedUnit after = fixture.device->unit(1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&after), int(sizeof after)),
        QByteArray(reinterpret_cast<const char *>(&before), int(sizeof before)));
    QCOMPARE(fixture.device->factoryResets(), 0);
}

void TestDialogKeysEndToEnd::returnAtOnceDoesWhatTheQuestionAsks_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("factory reset") << "factory reset";
    QTest::newRow("tweeter protection") << "tweeter protection";
    QTest::newRow("lock") << "password";
}

// Return as the question opens confirms it, as the Parts bind it: the
// device is reset, has its tweeters' protection switched, or is locked.
void TestDialogKeysEndToEnd::returnAtOnceDoesWhatTheQuestionAsks()
{
    QFETCH(QString, opener);
    if (opener == "password") {
        QVERIFY(run(opener, { typePasswordThenReturnOn(QString()) }));
        QTRY_COMPARE_WITH_TIMEOUT(int(fixture.device->unit(1).outputs[0].lockMarker),
            int(lockedMarker), slowMachineLimitMs);
        return;
    }
    // The protection's byte toggles: 0 (on) becomes 1, any other value 0.
    const int protectOff = fixture.device->unit(1).system.tweeterProtectOff == 0 ? 1 : 0;
    QVERIFY(run(opener, { pressReturnOn("QMsgBox", QString()) }));
    if (opener == "factory reset")
        QTRY_COMPARE_WITH_TIMEOUT(fixture.device->factoryResets(), 1, slowMachineLimitMs);
    else
        QTRY_COMPARE_WITH_TIMEOUT(
            int(fixture.device->unit(1).system.tweeterProtectOff), protectOff, slowMachineLimitMs);
}

// From 5 s, "12" typed as the dialog opens gives 12 s on the device.
void TestDialogKeysEndToEnd::typedDelayReachesTheDevice()
{
    systemBlock.shutdownDelay = 5;
    QTRY_COMPARE_WITH_TIMEOUT(
        int(fixture.device->unit(1).system.shutdownDelay), 5, slowMachineLimitMs);
    QVERIFY(run("shutdown delay", { { QStringLiteral("DelayOFFDlg"), [](QWidget *w) {
                                         typeAtFocus(w, QStringLiteral("12"));
                                         QMetaObject::invokeMethod(
                                             w, "close", Qt::QueuedConnection);
                                     } } }));
    QTRY_COMPARE_WITH_TIMEOUT(
        int(fixture.device->unit(1).system.shutdownDelay), 12, slowMachineLimitMs);
}

TONALYX_TEST_MAIN(TestDialogKeysEndToEnd)
#include "tst_dialogkeys_endtoend.moc"
