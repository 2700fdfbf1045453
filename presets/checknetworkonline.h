#pragma once
// The network probe of the online presets: pings a host every 2 s with the
// system's ping (the host passed as one argument, no shell) and reports
// whether a reply came. It runs until stopped; its owner stops it.

#include <QAtomicInteger>
#include <QString>
#include <QThread>

class QProcess;

class CheckNetworkOnline : public QThread
{
    Q_OBJECT
public:
    explicit CheckNetworkOnline(const QString &host);
    // Ends the loop at its next check and waits for the thread.
    void stop();

    // Whether ping's output shows a reply.
    static bool isReply(const QString &output);

signals:
    void sig_netStatusChanged(bool state);

protected:
    void run() override;

private:
    bool ping(QProcess &process);
    void pause(int ms);

    QString mHost;
    QAtomicInteger<int> mRunning { 1 };
};
