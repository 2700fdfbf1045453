#include "presets/checknetworkonline.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

const QString pingProgram = QStringLiteral("ping");
// Two echo requests, a reply time-out of one second each.
const QStringList pingOptions
    = { QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-W"), QStringLiteral("1") };
// Time between the end of one probe and the start of the next.
constexpr int probeIntervalMs = 2000;
// A ping that hangs is abandoned and counts as down.
constexpr int pingLimitMs = 30000;
// The loop looks at its running flag this often while it waits.
constexpr int stopCheckMs = 50;

} // namespace

CheckNetworkOnline::CheckNetworkOnline(const QString &host)
    : mHost(host)
{
}

void CheckNetworkOnline::stop()
{
    mRunning = 0;
    wait();
}

bool CheckNetworkOnline::isReply(const QString &output)
{
    return output.contains(QLatin1String("TTL=")) || output.contains(QLatin1String("ttl="));
}

bool CheckNetworkOnline::ping(QProcess &process)
{
    // "--" ends the options: a host from the settings is never read as one.
    process.start(pingProgram, pingOptions + QStringList { QStringLiteral("--"), mHost });
    if (!process.waitForStarted())
        return false;
    QElapsedTimer t;
    t.start();
    while (mRunning && !process.waitForFinished(stopCheckMs) && t.elapsed() < pingLimitMs) { }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    const QByteArray out = process.readAllStandardOutput();
    return isReply(
        QString::fromLocal8Bit(out.constData(), int(qstrnlen(out.constData(), uint(out.size())))));
}

void CheckNetworkOnline::pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (mRunning && t.elapsed() < ms)
        msleep(stopCheckMs);
}

void CheckNetworkOnline::run()
{
    QProcess process;
    while (mRunning) {
        const bool up = ping(process);
        if (!mRunning)
            break;
        emit sig_netStatusChanged(up);
        pause(probeIntervalMs);
    }
}
