// The end of the session while a modal dialog is open: the dialog closes and
// the application's event loop returns, whichever loop the dialog runs.

#include "app/sessionendwatcher.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

namespace {

// A dialog that runs a loop of its own, as the desktop's file dialog runs
// its toolkit's: the loop ends when the dialog is hidden, never on a quit of
// Qt's loops. giveUp hides it, so that a failing test ends.
class ForeignLoopDialog : public QDialog
{
public:
    int exec() override
    {
        // Modal as QDialog::exec() makes it, before it hands over to the
        // desktop's dialog.
        setAttribute(Qt::WA_ShowModal, true);
        show();
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, this, [this] {
            gaveUp = true;
            hide();
        });
        giveUp.start(giveUpMs);
        while (isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return result();
    }

    static constexpr int giveUpMs = slowMachineLimitMs;
    bool gaveUp = false;
};

} // namespace

class TestSessionEndWatcher : public QObject
{
    Q_OBJECT
private slots:
    void modalDialogClosedAtSessionEnd_data();
    void modalDialogClosedAtSessionEnd();
};

void TestSessionEndWatcher::modalDialogClosedAtSessionEnd_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("foreignLoop");
    QTest::newRow("file dialog, SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("file dialog, SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("toolkit's own loop, SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("toolkit's own loop, SIGINT") << int(SIGINT) << true;
}

void TestSessionEndWatcher::modalDialogClosedAtSessionEnd()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, foreignLoop);
    const SessionEndWatcher watcher;
    QTemporaryDir folder;
    QFileDialog fileDialog(nullptr, QStringLiteral("Open"), folder.path());
    fileDialog.setOption(QFileDialog::DontUseNativeDialog);
    ForeignLoopDialog foreignDialog;
    QDialog *dialog = foreignLoop ? static_cast<QDialog *>(&foreignDialog) : &fileDialog;

    // The signal comes once the dialog's loop runs, as from the desktop.
    bool returned = false;
    QTimer::singleShot(0, dialog, [dialog, &returned, signalNumber] {
        QTimer::singleShot(0, dialog, [signalNumber] { ::raise(signalNumber); });
        dialog->exec();
        returned = true;
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(returned);
    QVERIFY(!foreignDialog.gaveUp);
    QVERIFY(dialog->isHidden());
}

TONALYX_TEST_MAIN(TestSessionEndWatcher)
#include "tst_sessionendwatcher.moc"
