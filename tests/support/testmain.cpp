/*
 * Splits the run into qInit, qRun and qCleanup, so that the check lives only around the test
 * functions, then forms the exit status.
 */
#include "testmain.h"

#include <cstdio>

int runTestFunctions(QObject *testObject, int argc, char **argv)
{
    QTest::qInit(testObject, argc, argv);
    int failed;
    {
        const ConnectWarningCheck check;
        failed = QTest::qRun();
    }
    QTest::qCleanup();
    return failed;
}

int testExitStatus(int failedFunctions)
{
    const QStringList unattributed = ConnectWarningCheck::unattributed();
    for (const QString &text : unattributed)
        std::fprintf(
            stderr, "FAIL: a dead wire outside the test functions: %s\n", qPrintable(text));
    // Two failed functions and three dead wires give 3, not 5.
    return failedFunctions + (unattributed.isEmpty() ? 0 : 1);
}
