// Figures of the preset files, median of 20 runs each:
//  1. writing an all-presets file of two units (JSON, scramble, save file);
//  2. reading it back (unscramble, parse, every check, staging, commit);
//  3. applying a single-scene file to the data model;
//  4. refusing a downloaded body of 3.9 MB that is no preset file, as the
//     online presets check it on the check's thread: random bytes, and the
//     scrambled text of a JSON object (which only the whole reading refuses);
//  5. that JSON object downloaded by the online button from a local server
//     (platform from QT_QPA_PLATFORM, offscreen if unset): how long the end
//     of the reply holds the GUI thread, the check posted, and the longest
//     the GUI thread is held from the choice to the verdict.
// The aim is each under 50 ms, the GUI thread held within a frame (16 ms).

#include "device/globaldata.h"
#include "median.h"
#include "presets/model/onlinepresets.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scrambler.h"
#include "presets/pg_online.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int runs = 20;

double medianMs(const std::function<bool()> &step)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!step()) {
            std::printf("a step failed\n");
            return -1;
        }
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void randomise()
{
    QRandomGenerator rng(7);
    auto fill = [&](void *p, size_t n) {
        auto *b = static_cast<quint8 *>(p);
        for (size_t i = 0; i < n; ++i)
            b[i] = quint8(rng.bounded(256));
    };
    fill(&currentImage, sizeof currentImage);
    fill(userPresets, sizeof userPresets);
    fill(cascadePresets, sizeof cascadePresets);
    fill(&systemBlock, sizeof systemBlock);
    fill(&cascadeSystemShadow, sizeof cascadeSystemShadow);
}

// Answers count requests on 127.0.0.1 with body, on a thread of its own, so
// that its work is not counted as the GUI thread's.
class BodyServer
{
public:
    BodyServer(const QByteArray &body, int count)
        : thread(QThread::create([this, body, count] { serve(body, count); }))
    {
        thread->start();
        listening.acquire();
    }
    ~BodyServer() { thread->wait(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/down-5-1").arg(port); }

private:
    void serve(const QByteArray &body, int count)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port = server.serverPort();
        listening.release();
        for (int i = 0; i < count && server.waitForNewConnection(-1); ++i) {
            std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
            s->waitForReadyRead();
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
            if (s->state() != QAbstractSocket::UnconnectedState)
                s->waitForDisconnected();
        }
    }
    QSemaphore listening;
    quint16 port = 0;
    const std::unique_ptr<QThread> thread;
};

// Downloads body with the online button, runs times, and prints the medians
// of the hold at the reply's end and of the longest hold of each run.
void downloadHold(const QByteArray &body)
{
    const BodyServer server(body, runs);
    QAction choice;
    choice.setData(presetActionData("Bench", "bench.jsah", server.url()));
    QVector<double> atEnd, longest;
    for (int i = 0; i < runs; ++i) {
        PG_Online button;
        // The longest time between two turns of the event loop.
        QElapsedTimer turn;
        double longestMs = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestMs = std::max(longestMs, turn.nsecsElapsed() / 1e6);
            turn.start();
        });
        QEventLoop loop;
        QObject::connect(&button, &PG_Online::downfail, &loop, &QEventLoop::quit);
        QObject::connect(&button, &PG_Online::downloadOver, &loop, &QEventLoop::quit);
        ticks.start(0);
        turn.start();
        button.Slot_PG_Map_Changed(&choice);
        // The manager reports the reply's end just before the button's own
        // handling of it runs; the reply's signal, connected after the
        // button's, comes just after it (the button cuts only its own).
        QNetworkReply *reply = button.findChild<QNetworkReply *>();
        QElapsedTimer end;
        double endMs = -1;
        QObject::connect(
            reply->manager(), &QNetworkAccessManager::finished, &loop, [&] { end.start(); });
        QObject::connect(
            reply, &QNetworkReply::finished, &loop, [&] { endMs = end.nsecsElapsed() / 1e6; });
        loop.exec();
        atEnd << endMs;
        longest << longestMs;
    }
    std::printf("3.9 MB JSON object downloaded: the reply's end holds the GUI thread %.2f ms, "
                "its longest hold from the choice to the verdict %.2f ms\n",
        median(atEnd), median(longest));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings and Documents folders of this run only: the download
    // lands in no user's folder and reads no user's settings.
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QApplication app(argc, argv);
    initGlobalData();
    cascadePresent = 1;
    randomise();
    QTemporaryDir dir;
    const QString all = dir.filePath("all.jsah");
    const QString single = dir.filePath("single.jsah");
    PresetFileInfo record;
    const double write = medianMs([&] { return record.save(all, false); });
    const double read = medianMs([&] { return record.load(all, false); });
    record.save(single, true);
    const double apply = medianMs([&] { return record.load(single, true); });
    std::printf("all-presets file of two units: write %.2f ms, read %.2f ms\n", write, read);
    std::printf("single-scene file applied: %.2f ms (aim: each under 50 ms)\n", apply);

    constexpr int wrongBodyBytes = 3900000;
    QByteArray noise(wrongBodyBytes, Qt::Uninitialized);
    QRandomGenerator rng(11);
    for (char &c : noise)
        c = char(rng.bounded(256));
    // A first byte that no lead of white space or '{' unscrambles to.
    noise[0] = 'x';
    QByteArray object = "{\"data\":[";
    while (object.size() < wrongBodyBytes)
        object += "12345678,";
    object += "0]}";
    object = scrambleBlocks(object, presetBlockLength);
    const double noiseMs
        = medianMs([&] { return downloadRefusal(noise) == DownloadRefusal::NotJsonObject; });
    const double objectMs
        = medianMs([&] { return downloadRefusal(object) == DownloadRefusal::NotPresetFile; });
    // What the random bytes cost when they are read whole, with no first check.
    const double wholeMs = medianMs([&] { return !PresetFileInfo::isLoadable(noise, false); });
    std::printf("3.9 MB download refused: random bytes %.2f ms (read whole: %.2f ms), a JSON "
                "object %.2f ms\n",
        noiseMs, wholeMs, objectMs);
    downloadHold(object);
    return 0;
}
