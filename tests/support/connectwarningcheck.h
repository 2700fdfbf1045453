#pragma once
// Makes Qt's warning of a connect that names nothing a test failure: a
// misspelt string-form connect, an on_<object>_<signal>() slot that
// QMetaObject::connectSlotsByName finds no signal for, a queued connection or
// a signal spy whose argument type is not registered leaves a dead wire and
// only a warning otherwise.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ConnectWarningCheck
{
public:
    // Chains to the message handler in place now and puts it back at the end.
    // While a test function of this thread runs, such a warning fails it at
    // once; any other (from another thread, or outside the test functions) is
    // counted for the end of the run.
    ConnectWarningCheck();
    ~ConnectWarningCheck();
    ConnectWarningCheck(const ConnectWarningCheck &) = delete;
    ConnectWarningCheck &operator=(const ConnectWarningCheck &) = delete;

    // Whether text is such a warning.
    static bool namesADeadWire(const QString &text);
    // The warnings no test function failed for, of every check so far.
    static QStringList unattributed();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler previous;
    ConnectWarningCheck *outer;
};
