#pragma once
// Turns the signals that end a desktop session or a terminal (SIGTERM,
// SIGHUP, SIGINT) into a normal quit of the event loop, so that the device
// link is shut down as when the window is closed; a modal dialog open at that
// moment is closed, whatever loop it runs.

#include <QObject>

class QSocketNotifier;

class SessionEndWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject *parent = nullptr);
    ~SessionEndWatcher() override;

private:
    static void onSignal(int number);
    void onWake();

    QSocketNotifier *notifier = nullptr;
};
