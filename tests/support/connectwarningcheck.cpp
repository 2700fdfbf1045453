#include "connectwarningcheck.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

namespace {

// The innermost check, whose handler chain every message goes through.
ConnectWarningCheck *innermost = nullptr;
QThread *testThread = nullptr;
QMutex unattributedLock;
QStringList unattributedWarnings;

const char *const deadWirePrefixes[] = {
    "QObject::connect:",
    "QMetaObject::connectSlotsByName:",
    // A spy on a signal whose argument type is not registered records an
    // empty value for it.
    "QSignalSpy: Unable to handle parameter",
};

} // namespace

ConnectWarningCheck::ConnectWarningCheck()
    : previous(qInstallMessageHandler(handle))
    , outer(innermost)
{
    innermost = this;
    testThread = QThread::currentThread();
}

ConnectWarningCheck::~ConnectWarningCheck()
{
    qInstallMessageHandler(previous);
    innermost = outer;
}

bool ConnectWarningCheck::namesADeadWire(const QString &text)
{
    for (const char *prefix : deadWirePrefixes) {
        if (text.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QStringList ConnectWarningCheck::unattributed()
{
    QMutexLocker lock(&unattributedLock);
    return unattributedWarnings;
}

void ConnectWarningCheck::handle(
    QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The test log (or the default output) shows the warning first.
    innermost->previous(type, context, text);
    if (!namesADeadWire(text))
        return;
    // A failure is the running test function's when it comes from its own
    // thread; Qt Test's results are kept by that thread alone.
    if (QThread::currentThread() == testThread && QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(text), context.file ? context.file : "unknown file", context.line);
        return;
    }
    QMutexLocker lock(&unattributedLock);
    unattributedWarnings << text;
}
