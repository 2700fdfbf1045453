// Every dialog and message box the main window opens belongs to it: its
// window is a transient of the main window (so that a task bar lists only
// the main window and a window manager keeps the dialog above it), and it
// stays frameless and modal. Qt's file dialog opened by a dialog belongs
// to that dialog.

#include "app/tqm620.h"
#include "childwidgets.h"
#include "device/globaldata.h"
#include "emulatedupgrade.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QFileDialog>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {

// Notes each modal window as it comes to the front, as "Class>owner": the
// owner is "window" for the main window, the class of the application's
// window its window is a transient of, or "none". Each one is then
// answered with the next step (a button of that object name or text is
// clicked) or, without a step, closed.
class ModalOwners : public QObject
{
public:
    ModalOwners(const QWidget *mainWindow, const QStringList &steps)
        : mMainWindow(mainWindow)
        , mSteps(steps)
    {
        connect(&mPoll, &QTimer::timeout, this, [this] { look(); });
        mPoll.start(5);
    }
    QStringList seen;
    // Any modal window that lost its frame or its modality.
    QStringList looks;

private:
    QString ownerOf(const QWidget *w) const
    {
        const QWindow *parent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        if (!parent)
            return QStringLiteral("none");
        if (parent == mMainWindow->windowHandle())
            return QStringLiteral("window");
        for (const QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() == parent)
                return QLatin1String(top->metaObject()->className());
        }
        return QStringLiteral("another window");
    }

    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == mLast)
            return;
        mLast = w;
        const QString name = QLatin1String(w->metaObject()->className());
        seen << name + QLatin1Char('>') + ownerOf(w);
        const bool qtDialog = qobject_cast<QFileDialog *>(w);
        if (!w->isModal() || (!qtDialog && !(w->windowFlags() & Qt::FramelessWindowHint)))
            looks << name;
        const QString step = mSteps.isEmpty() ? QString() : mSteps.takeFirst();
        // Queued: a button that opens a modal window must not hold up the poll.
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!step.isEmpty() && b->isVisible()
                && (b->objectName() == step || b->text() == step)) {
                QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
                return;
            }
        }
        QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
    }

    const QWidget *mMainWindow;
    QStringList mSteps;
    QTimer mPoll;
    QPointer<QWidget> mLast;
};

} // namespace

class TestDialogsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetTestState();
        prepareShellTest();
        setEmulatedUpgradeConstants();
    }
    void dialogsBelongToTheWindow_data();
    void dialogsBelongToTheWindow();
};

void TestDialogsEndToEnd::dialogsBelongToTheWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("seen");
    const auto row = [](const char *opener, const QStringList &steps, const QStringList &seen) {
        QTest::newRow(opener) << QString::fromLatin1(opener) << steps << seen;
    };
    row("sensitivity", {}, { "SensitivityDialog>window" });
    row("tweeter protection", {}, { "QMsgBox>window" });
    row("firmware update", {}, { "UpgradeDlg>window" });
    row("firmware file", { "m_bBrowse" },
        { "UpgradeDlg>window", "QFileDialog>UpgradeDlg", "UpgradeDlg>window" });
    row("upgrade progress", {}, { "UpgradeProcessDlg>window" });
    row("noise gate", {}, { "AdvDlg>window" });
    row("built-in amplifier", {}, { "AMPDialog>window" });
    row("second zone", {}, { "ZoneDlg>window" });
    row("parameter reset", {}, { "ResetDialog>window" });
    row("factory reset", {}, { "QMsgBox>window" });
    row("shutdown delay", {}, { "DelayOFFDlg>window" });
    row("about", {}, { "AboutDlg>window" });
    row("password", {}, { "EncryPwd_Dlg>window" });
    // Confirmed empty, the password dialog says so in a box of the window.
    row("password, none typed", { "QB_next" },
        { "EncryPwd_Dlg>window", "QMsgBox>window", "EncryPwd_Dlg>window" });
    row("preset slot saved", { "保存" }, { "QMsgBox>window", "SaveDlg>window" });
    row("scene file", {}, { "QFileDialog>window" });
}

void TestDialogsEndToEnd::dialogsBelongToTheWindow()
{
    QFETCH(QString, opener);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, seen);
    TQM620 window;
    window.upgradeOpenDelayMs = 600000; // the progress opens no device here
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, slowMachineLimitMs));
    const QMap<QString, WindowControl> controls {
        { "sensitivity", WindowControl::Sensitivity },
        { "tweeter protection", WindowControl::TweeterProtection },
        { "firmware update", WindowControl::FirmwareUpdate },
        { "firmware file", WindowControl::FirmwareUpdate },
        { "noise gate", WindowControl::NoiseGate },
        { "built-in amplifier", WindowControl::BuiltInAmplifier },
        { "second zone", WindowControl::SecondZone },
        { "parameter reset", WindowControl::ParameterReset },
        { "factory reset", WindowControl::FactoryReset },
        { "shutdown delay", WindowControl::ShutdownDelay },
        { "about", WindowControl::About },
        { "password", WindowControl::Password },
        { "password, none typed", WindowControl::Password },
        { "preset slot saved", WindowControl::PresetSlot },
        { "scene file", WindowControl::SceneFile },
    };
    QVERIFY(opener == QLatin1String("upgrade progress") || controls.contains(opener));
    // The slot asks only with a device.
    if (opener == QLatin1String("preset slot saved"))
        deviceSession = 1;
    ModalOwners owners(&window, steps);
    if (opener == QLatin1String("upgrade progress"))
        window.startFirmwareUpgrade();
    else
        runWindowControl(&window, controls.value(opener));
    QCOMPARE(owners.seen, seen);
    QCOMPARE(owners.looks, QStringList());
}

TONALYX_TEST_MAIN(TestDialogsEndToEnd)
#include "tst_dialogs_endtoend.moc"
