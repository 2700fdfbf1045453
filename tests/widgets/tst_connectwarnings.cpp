// A connect that names nothing, or a spy or queued connection that cannot
// carry its argument, makes the test that made it red: the check every
// test's main puts in place, seen from outside in a child run of this test.

#include "slowmachine.h"
#include "testmain.h"

#include <QProcess>
#include <QtTest>
#include <thread>

namespace {

// Carries the case name from the parent run to its child. It is set only in the child's
// environment, so in a plain run childCase() is empty and child() skips.
const char *const childCaseVariable = "TONALYX_DEAD_WIRE_CASE";

QString childCase()
{
    return qEnvironmentVariable(childCaseVariable);
}

// An argument type that is not registered, and a signal that carries it.
struct Unregistered
{
};

class Sender : public QObject
{
    Q_OBJECT
signals:
    void sent(Unregistered value);
};

// Wires the child's objects as the case says.
void wire(const QString &how)
{
    // The objects live on the stack, so every connection made here is gone on return and only the
    // printed warning is left to judge by.
    QObject sender;
    QObject receiver;
    Sender unregistered;
    if (how == "spy") {
        // Constructing the spy is enough to draw the warning; nothing has to be emitted.
        const QSignalSpy spy(&unregistered, &Sender::sent);
        return;
    }
    if (how == "queued") {
        QObject::connect(
            &unregistered, &Sender::sent, &receiver, [](Unregistered) {}, Qt::QueuedConnection);
        // The signal is emitted too, so that an Unregistered value really has to be queued.
        emit unregistered.sent({});
        return;
    }
    // The string form of connect looks its names up at run time, so a misspelling still compiles:
    // objectNameChange lacks its last d and deleteLatr an e.
    if (how == "signal")
        QObject::connect(
            &sender, SIGNAL(objectNameChange(QString)), &receiver, SLOT(deleteLater()));
    else if (how == "slot" || how == "other thread" || how == "test object")
        QObject::connect(
            &sender, SIGNAL(objectNameChanged(QString)), &receiver, SLOT(deleteLatr()));
    else if (how == "sound")
        QObject::connect(
            &sender, SIGNAL(objectNameChanged(QString)), &receiver, SLOT(deleteLater()));
}

} // namespace

// An automatic slot whose object does not exist.
class AutoWired : public QObject
{
    Q_OBJECT
public slots:
    // connectSlotsByName reads this name as the signal clicked of a child object called missing,
    // and AutoWired has no children.
    void on_missing_clicked() { }
};

class TestConnectWarnings : public QObject
{
    Q_OBJECT
public:
    TestConnectWarnings()
    {
        // Wires while the test object is being built, before any test function runs, so the row
        // for this case expects the failure text for warnings outside the functions.
        if (childCase() == "test object")
            wire(childCase());
    }

private slots:
    void deadWireMakesTheTestRed_data();
    void deadWireMakesTheTestRed();
    void child();
};

void TestConnectWarnings::deadWireMakesTheTestRed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("warning");
    const QString inFunction = "FAIL!  : TestConnectWarnings::child()";
    const QString outside = "FAIL: a dead wire outside the test functions";
    QTest::newRow("misspelt signal")
        << "signal" << true << inFunction << "QObject::connect: No such signal";
    QTest::newRow("misspelt slot")
        << "slot" << true << inFunction << "QObject::connect: No such slot";
    QTest::newRow("automatic slot without its signal")
        << "auto" << true << inFunction
        << "QMetaObject::connectSlotsByName: No matching signal for on_missing_clicked()";
    QTest::newRow("misspelt slot in another thread")
        << "other thread" << true << outside << "QObject::connect: No such slot";
    QTest::newRow("spy on an argument of a type not registered")
        << "spy" << true << inFunction << "QSignalSpy: Unable to handle parameter";
    QTest::newRow("queued argument of a type not registered")
        << "queued" << true << inFunction << "QObject::connect: Cannot queue arguments";
    QTest::newRow("misspelt slot before the run")
        << "test object" << true << outside << "QObject::connect: No such slot";
    QTest::newRow("sound wire") << "sound" << false << QString() << QString();
}

void TestConnectWarnings::deadWireMakesTheTestRed()
{
    QFETCH(QString, how);
    QFETCH(bool, red);
    QFETCH(QString, failure);
    QFETCH(QString, warning);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Starts from a copy of the parent's environment, so the child keeps the settings this run
    // depends on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(childCaseVariable, how);
    run.setProcessEnvironment(env);
    // The program starts itself, limited to child(). Without that argument the child would run
    // this function as well and start children of its own.
    run.start(QCoreApplication::applicationFilePath(), { "child" });
    QVERIFY2(run.waitForFinished(slowMachineLimitMs), qPrintable(run.errorString()));
    const QString output = QString::fromUtf8(run.readAll());
    // A crash is ruled out first, as it could pass for the non-zero exit code a red row expects.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2((run.exitCode() != 0) == red, qPrintable(output));
    QVERIFY2(output.contains(failure), qPrintable(output));
    QVERIFY2(output.contains(warning), qPrintable(output));
    // The sound row names no message to look for, so it asks instead that no connect warning was
    // printed.
    if (!red)
        QVERIFY2(!output.contains("QObject::connect:"), qPrintable(output));
}

void TestConnectWarnings::child()
{
    const QString how = childCase();
    if (how.isEmpty())
        QSKIP("run as a child by deadWireMakesTheTestRed");
    if (how == "auto") {
        AutoWired wired;
        QMetaObject::connectSlotsByName(&wired);
    } else if (how == "other thread") {
        // The thread is joined before child() returns, yet its row expects the outside text: a
        // warning from another thread is not charged to the running function.
        std::thread elsewhere([how] { wire(how); });
        elsewhere.join();
    } else if (how != "test object") {
        wire(how);
    }
}

TONALYX_TEST_MAIN(TestConnectWarnings)
#include "tst_connectwarnings.moc"
