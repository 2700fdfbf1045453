#pragma once
// Every test's main, in place of QTEST_MAIN, QTEST_GUILESS_MAIN and
// QTEST_APPLESS_MAIN: the same application and test object, with Qt's
// warnings of a dead wire made failures (ConnectWarningCheck). Qt Test puts
// its own message handler in place when the run starts, so the check that
// fails test functions is put in place after that, around the run.

#include "connectwarningcheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QTest>

// Runs the test functions of testObject as QTest::qExec does; the number of
// failed ones.
int runTestFunctions(QObject *testObject, int argc, char **argv);
// A test run's exit status: its failures, and one more for dead wires seen
// outside the test functions.
int testExitStatus(int failedFunctions);

template <class App, class TestObject> int runTestsIn(int argc, char **argv, const char *file)
{
    App app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject tc;
    QTest::setMainSourcePath(file);
    return runTestFunctions(&tc, argc, argv);
}

template <class TestObject> int runTestsWithoutApp(int argc, char **argv, const char *file)
{
    TestObject tc;
    QTest::setMainSourcePath(file);
    return runTestFunctions(&tc, argc, argv);
}

#define TONALYX_TEST_MAIN_RUN(run)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const ConnectWarningCheck check;                                                           \
        return testExitStatus(run(argc, argv, __FILE__));                                          \
    }

#define TONALYX_TEST_MAIN(TestObject) TONALYX_TEST_MAIN_RUN((runTestsIn<QApplication, TestObject>))
#define TONALYX_TEST_GUILESS_MAIN(TestObject)                                                      \
    TONALYX_TEST_MAIN_RUN((runTestsIn<QCoreApplication, TestObject>))
#define TONALYX_TEST_APPLESS_MAIN(TestObject) TONALYX_TEST_MAIN_RUN(runTestsWithoutApp<TestObject>)
