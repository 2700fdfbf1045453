// Figures of the link against an emulated device that answers at once:
//  1. read of everything of one unit against the protocol floor of 28
//     transactions of 30 ms;
//  2. edit-to-wire latency while idle, against two transaction periods;
//  3. CPU time of the communication thread while it polls an idle device;
//  4. what one lost reply costs the read of everything;
//  5. a bulk edit (every band gain of the 12 outputs of one unit, and of the
//     24 of two cascaded units) to the first report of the last frame it
//     needs, the device then holding the current data.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/outputindex.h"
#include "emulatedlink.h"
#include "median.h"
#include "privaterunfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int pauseMs = 30;

void readAll()
{
    const double floorMs = 28.0 * pauseMs;
    QVector<double> runs;
    for (int i = 0; i < 5; ++i) {
        EmulatedLink fx;
        QElapsedTimer t;
        t.start();
        if (!fx.start(7000, 5000, pauseMs) || !fx.waitForRead(Unit::First)) {
            std::printf("read-all: the read did not complete\n");
            return;
        }
        runs << t.nsecsElapsed() / 1e6;
    }
    const double m = median(runs);
    std::printf("read-all of one unit: median %.1f ms, best %.1f ms over %d runs; floor %.0f ms; "
                "median/floor %.3f\n",
        m, *std::min_element(runs.begin(), runs.end()), int(runs.size()), floorMs, m / floorMs);
}

// Time from one status read to the next while idle: two transactions.
double idlePollPeriodMs(EmulatedDevice &device)
{
    device.clearLog();
    for (int i = 0; i < 500 && device.frames().size() < 11; ++i)
        QTest::qWait(10);
    const QList<LoggedFrame> f = device.frames();
    if (f.size() < 11)
        return 0;
    return (f[10].firstReportNs - f[0].firstReportNs) / 10.0 / 1e6;
}

void editLatency()
{
    EmulatedLink fx;
    if (!fx.start(7000, 5000, pauseMs) || !fx.waitForRead(Unit::First))
        return;
    QTest::qWait(200);
    const double transaction = idlePollPeriodMs(fx.device) / 2;
    QVector<double> samples;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(QRandomGenerator::global()->bounded(150));
        const int band = i % 31;
        const qint64 t0 = fx.device.nowNs();
        currentImage.outputs[1].bands[band].gain ^= 1;
        qint64 wire = -1;
        for (int k = 0; k < 2000 && wire < 0; ++k) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            for (const LoggedFrame &f : fx.device.frames())
                if (f.type == 4 && f.channel == 1 && f.dataId == band && f.firstReportNs > t0)
                    wire = f.firstReportNs;
            if (wire < 0)
                QThread::usleep(200);
        }
        if (wire > 0)
            samples << (wire - t0) / 1e6;
        // The edit renames the effect; let that write go out too, so that
        // the next edit meets an idle link.
        fx.device.clearLog();
        for (int k = 0; k < 500; ++k) {
            QTest::qWait(5);
            const QList<LoggedFrame> f = fx.device.frames();
            if (!f.isEmpty() && f.last().channel == 3 && f.last().type == 9)
                break;
        }
    }
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples)
        sum += s;
    std::printf("edit-to-wire while idle: mean %.1f ms, p95 %.1f ms, max %.1f ms over %d edits; "
                "transaction period %.1f ms, two periods %.1f ms\n",
        sum / samples.size(), samples[int(samples.size() * 0.95)], samples.last(),
        int(samples.size()), transaction, 2 * transaction);
}

long threadTicks(const QString &tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name in parentheses: utime is the 14th, stime the 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLong() + fields.value(12).toLong();
}

QString commThreadId()
{
    for (const QString &tid :
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("DataCommunicat"))
            return tid;
    }
    return QString();
}

void idleCpu()
{
    EmulatedLink fx;
    if (!fx.start(7000, 5000, pauseMs) || !fx.waitForRead(Unit::First))
        return;
    QTest::qWait(200);
    const QString tid = commThreadId();
    const long before = threadTicks(tid);
    fx.device.clearLog();
    QElapsedTimer t;
    t.start();
    QTest::qWait(10000);
    const double seconds = t.nsecsElapsed() / 1e9;
    const long ticks = threadTicks(tid) - before;
    const double cpu = 100.0 * ticks / double(sysconf(_SC_CLK_TCK)) / seconds;
    std::printf(
        "idle polling: communication thread %.2f %% of a core over %.1f s (%d status reads)\n", cpu,
        seconds, int(fx.device.frames().size()));
}

// What one lost reply to the version read costs the read of everything, with
// the default time-outs: a dropped reply goes out again at once, an
// unanswered frame after a third of the report wait.
void lostReplyCost()
{
    struct Case
    {
        const char *name;
        bool badChecksum;
        bool silent;
    };
    for (const Case &c : { Case { "no fault", false, false }, Case { "bad checksum", true, false },
             Case { "no reply", false, true } }) {
        EmulatedLink fx;
        ReplyFault fault;
        fault.channel = SubVersion;
        fault.badChecksum = c.badChecksum;
        fault.silent = c.silent;
        if (c.badChecksum || c.silent)
            fx.device.addFault(fault);
        QElapsedTimer t;
        t.start();
        if (!fx.start(7000, 5000, pauseMs) || !fx.waitForRead(Unit::First)) {
            std::printf("lost reply (%s): the read did not complete\n", c.name);
            continue;
        }
        std::printf("read-all with one lost reply (%s): %.1f ms, %d frames sent\n", c.name,
            t.nsecsElapsed() / 1e6, int(fx.device.frames().size()));
    }
}

bool deviceHoldsOutputs(EmulatedDevice &device, int outputs)
{
    const EmulatedUnit units[2] = { device.unit(1), device.unit(2) };
    for (int ch = 0; ch < outputs; ++ch)
        if (std::memcmp(
                &units[ch / 12].outputs[ch % 12], &currentImage.outputs[ch], sizeof(OutputRecord))
            != 0)
            return false;
    return true;
}

void bulkGains(bool cascade)
{
    EmulatedLink fx;
    if (!fx.start(7000, 5000, pauseMs) || !fx.waitForRead(Unit::First)
        || (cascade && !fx.linkCascade())) {
        std::printf("bulk gains: the link did not come up\n");
        return;
    }
    const int outputs = channelsInUse(cascade);
    QTest::qWait(300);
    QVector<double> runs;
    int frames = 0;
    for (int run = 0; run < 3; ++run) {
        fx.device.clearLog();
        const qint64 t0 = fx.device.nowNs();
        for (int ch = 0; ch < outputs; ++ch)
            for (EqBand &b : currentImage.outputs[ch].bands)
                b.gain = uint16_t(b.gain + (run % 2 ? -1 : 1));
        QElapsedTimer waited;
        waited.start();
        while (!deviceHoldsOutputs(fx.device, outputs) && waited.elapsed() < 120000)
            QTest::qWait(2);
        qint64 last = t0;
        frames = 0;
        for (const LoggedFrame &f : fx.device.frames()) {
            if (f.command == 0xA1 && f.type == 4) {
                last = std::max(last, f.firstReportNs);
                ++frames;
            }
        }
        if (!deviceHoldsOutputs(fx.device, outputs)) {
            std::printf("bulk gains: the device did not take the edit\n");
            return;
        }
        runs << (last - t0) / 1e6;
        QTest::qWait(300);
    }
    std::printf("every band gain of %d outputs to the wire: median %.1f ms, best %.1f ms over %d "
                "runs; %d output frames\n",
        outputs, median(runs), *std::min_element(runs.begin(), runs.end()), int(runs.size()),
        frames);
}

} // namespace

int main(int argc, char **argv)
{
    const PrivateRunFolders folders;
    QCoreApplication app(argc, argv);
    readAll();
    editLatency();
    idleCpu();
    lostReplyCost();
    bulkGains(false);
    bulkGains(true);
    return 0;
}
