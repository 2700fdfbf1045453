// Figures of the EQ page (platform from QT_QPA_PLATFORM, offscreen if unset):
//  1. construction of the page with its 24 selectors and 31 band columns;
//  2. one full refresh from the data model (refreshAllPages with the
//     cascaded unit present) after every gain and mute has changed, with the
//     roles kept and with every role new, against one 60 Hz frame: with the
//     EQ page shown, then with each other page of the window in view;
//  3. a band-gain key press in a column to the first report of its frame on
//     the emulated device, against two transaction periods;
//  4. keys typed 87 ms apart into a band-gain field, each key to the first
//     report of a frame carrying its gain;
//  5. "Reset EQ" of a channel whose every band the device holds otherwise,
//     from the confirmation to the first report of the last frame it needs.
//
//   eqpage_benchmarks [refresh [eq|home|delay|mixer [kept|new]]]
//
// With "refresh" it makes the refresh figures only, of one page and one case
// where they are named. Instructions are counted by callgrind, for the
// refreshes alone:
//   valgrind --tool=callgrind --toggle-collect='TQM620::refreshAllPages(bool)'
//       eqpage_benchmarks refresh home kept    (one command line)
// divided by the runs the figure names.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "modalanswerer.h"
#include "privaterunfolders.h"
#include "tuning/eqform.h"
#include "tuning/outeqcontrols.h"
#include "widgets/numspin.h"
#include "windowfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr double frameMs = 1000.0 / 60;

struct Figures
{
    double median = 0;
    double p95 = 0;
    double max = 0;
};

Figures figuresOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return {};
    return { v[v.size() / 2], v[int(v.size() * 0.95)], v.last() };
}

void construction()
{
    QVector<double> runs;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        auto *page = new EQForm;
        runs << t.nsecsElapsed() / 1e6;
        delete page;
    }
    const Figures f = figuresOf(runs);
    std::printf("EQ page construction: median %.2f ms, p95 %.2f ms, max %.2f ms over %d runs\n",
        f.median, f.p95, f.max, int(runs.size()));
}

// A page of the window and the navigation button that shows it.
struct Page
{
    const char *name;
    const char *button;
};
const Page pages[] = {
    { "eq", "QBtn_eq_gui" },
    { "home", "QBtn_home_gui" },
    { "delay", "QBtn_delay_gui" },
    { "mixer", "QBtn_mixer_gui" },
};

void fullRefresh(const Page &page, bool newRoles)
{
    WindowFixture fx;
    fx.setUp();
    fx.window->show();
    cascadePresent = 1;
    fx.window->updateCascadeUi();
    fx.window->findChild<QPushButton *>(QLatin1String(page.button))->click();
    QTest::qWait(200);
    QVector<double> runs;
    for (int i = 0; i < 100; ++i) {
        // New data as after a read-all: every gain and mute differs, and
        // with newRoles every role.
        for (int ch = 0; ch < outputChannelCount; ++ch) {
            OutputRecord &r = currentImage.outputs[ch];
            for (int b = 0; b < outputBandCount; ++b)
                r.bands[b].gain = quint16(600 + ((i + ch + b) % 2 ? 30 : -30));
            r.soundOn = quint8((i + ch) % 2);
            r.gain = quint16(500 + i % 2);
            if (newRoles)
                setRoleCode(ch, (i + ch) % 2 ? 2 : 8);
        }
        QElapsedTimer t;
        t.start();
        fx.window->refreshAllPages(false);
        runs << t.nsecsElapsed() / 1e6;
    }
    const Figures f = figuresOf(runs);
    std::printf("full refresh with the %s page shown, %s: median %.2f ms, p95 %.2f ms, max %.2f ms "
                "over %d runs; one 60 Hz frame %.1f ms\n",
        page.name, newRoles ? "every role new" : "roles kept", f.median, f.p95, f.max,
        int(runs.size()), frameMs);
}

// The refresh figures of every page, or of the page and the case named.
void fullRefreshes(const char *onlyPage, const char *onlyRoles)
{
    for (const Page &page : pages) {
        if (onlyPage && std::strcmp(onlyPage, page.name) != 0)
            continue;
        for (bool newRoles : { false, true }) {
            if (!onlyRoles || std::strcmp(onlyRoles, newRoles ? "new" : "kept") == 0)
                fullRefresh(page, newRoles);
        }
    }
}

// Mean time between the status reads of an idle link: two transactions (the
// link's own benchmark counts them the same way).
double statusPeriodMs(EmulatedDevice &device)
{
    device.clearLog();
    QTest::qWait(1000);
    QVector<qint64> reads;
    for (const LoggedFrame &f : device.frames())
        reads << f.firstReportNs;
    if (reads.size() < 2)
        return 0;
    return (reads.last() - reads.first()) / double(reads.size() - 1) / 1e6;
}

// The linked window with the EQ page shown and its two-transaction period.
bool linkedEqPage(WindowFixture &fx, double *twoTransactions)
{
    fx.setUp();
    fx.window->show();
    if (!fx.link(60000))
        return false;
    fx.window->findChild<QPushButton *>("QBtn_eq_gui")->click();
    QTest::qWait(300);
    *twoTransactions = statusPeriodMs(*fx.device);
    return true;
}

void keyToWire()
{
    WindowFixture fx;
    double twoTransactions = 0;
    if (!linkedEqPage(fx, &twoTransactions)) {
        std::printf("key to wire: the link did not come up\n");
        return;
    }
    QVector<double> samples;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(QRandomGenerator::global()->bounded(150));
        const int band = i % 31;
        NumSpin *gain = eqFormInstance->bandColumns[band]->findChild<NumSpin *>("QSpin_EQDB");
        if (!gain->isEnabled()) // an all-pass band has no gain to edit
            continue;
        gain->setFocus();
        const qint64 t0 = fx.device->nowNs();
        QTest::keyClick(gain, Qt::Key_Up);
        qint64 wire = -1;
        for (int k = 0; k < 2000 && wire < 0; ++k) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            for (const LoggedFrame &f : fx.device->frames())
                if (f.type == 4 && f.channel == 0 && f.dataId == band && f.firstReportNs > t0)
                    wire = f.firstReportNs;
            if (wire < 0)
                QThread::usleep(200);
        }
        if (wire > 0)
            samples << (wire - t0) / 1e6;
        QTest::qWait(100);
        fx.device->clearLog();
    }
    const Figures f = figuresOf(samples);
    std::printf("band-gain key to wire: median %.1f ms, p95 %.1f ms, max %.1f ms over %d keys; "
                "two transaction periods %.1f ms\n",
        f.median, f.p95, f.max, int(samples.size()), twoTransactions);
}

// Spins the event loop for ms, as the application does between keys.
void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void typedKeysToWire()
{
    constexpr int keyGapMs = 87;
    constexpr int band = 12;
    WindowFixture fx;
    double twoTransactions = 0;
    if (!linkedEqPage(fx, &twoTransactions)) {
        std::printf("typed keys: the link did not come up\n");
        return;
    }
    NumSpin *gain = eqFormInstance->bandColumns[band]->findChild<NumSpin *>("QSpin_EQDB");
    gain->setFocus();
    QVector<double> samples;
    for (int burst = 0; burst < 6; ++burst) {
        // Bursts of keys up and down in turn, so the gain stays in range and
        // moves one way within a burst: a frame carries a key's gain once
        // its gain has got as far.
        const bool up = burst % 2 == 0;
        QVector<qint64> sent;
        QVector<int> values;
        fx.device->clearLog();
        for (int i = 0; i < 20; ++i) {
            sent << fx.device->nowNs();
            QTest::keyClick(gain, up ? Qt::Key_Up : Qt::Key_Down);
            values << currentImage.outputs[0].bands[band].gain;
            spin(keyGapMs);
        }
        spin(300);
        const QList<LoggedFrame> frames = fx.device->frames();
        for (int i = 0; i < sent.size(); ++i) {
            for (const LoggedFrame &f : frames) {
                if (f.type != 4 || f.channel != 0 || f.dataId != band || f.firstReportNs < sent[i]
                    || f.data.size() != int(sizeof(EqBand)))
                    continue;
                const int sentGain = reinterpret_cast<const EqBand *>(f.data.constData())->gain;
                if (up ? sentGain >= values[i] : sentGain <= values[i]) {
                    samples << (f.firstReportNs - sent[i]) / 1e6;
                    break;
                }
            }
        }
    }
    const Figures f = figuresOf(samples);
    std::printf("keys typed %d ms apart into a band gain, key to wire: median %.1f ms, p95 %.1f "
                "ms, max %.1f ms over %d keys; two transaction periods %.1f ms\n",
        keyGapMs, f.median, f.p95, f.max, int(samples.size()), twoTransactions);
}

bool deviceHolds(EmulatedDevice &device, int ch)
{
    const OutputRecord held = device.unit(1).outputs[ch];
    return std::memcmp(&held, &currentImage.outputs[ch], sizeof held) == 0;
}

void resetEqToWire()
{
    WindowFixture fx;
    double twoTransactions = 0;
    if (!linkedEqPage(fx, &twoTransactions)) {
        std::printf("reset EQ: the link did not come up\n");
        return;
    }
    // What the device was read with: every band of channel 1 differs from
    // the defaults in frequency, gain and bandwidth.
    const OutputRecord seeded = currentImage.outputs[0];
    QVector<double> runs;
    for (int run = 0; run < 5; ++run) {
        currentImage.outputs[0] = seeded;
        eqFormInstance->UpdateData(true);
        if (!waitFor([&] { return deviceHolds(*fx.device, 0); }, 120000))
            break;
        spin(300);
        fx.device->clearLog();
        qint64 t0 = 0;
        answerNextModal([&](QWidget *box) {
            t0 = fx.device->nowNs();
            box->findChild<QPushButton *>("QB_next")->click();
        });
        eqFormInstance->findChild<QPushButton *>("QBtn_EQ_Reset")->click();
        if (!waitFor([&] { return t0 && deviceHolds(*fx.device, 0); }, 120000)) {
            std::printf("reset EQ: the device did not take the reset\n");
            return;
        }
        qint64 last = t0;
        for (const LoggedFrame &f : fx.device->frames())
            if (f.command == 0xA1 && f.type == 4)
                last = std::max(last, f.firstReportNs);
        runs << (last - t0) / 1e6;
    }
    const Figures f = figuresOf(runs);
    std::printf("\"Reset EQ\" of a seeded channel to the wire: median %.1f ms, max %.1f ms over %d "
                "runs; two transaction periods %.1f ms\n",
        f.median, f.max, int(runs.size()), twoTransactions);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateRunFolders folders;
    QApplication app(argc, argv);
    prepareShellTest();
    if (argc > 1 && std::strcmp(argv[1], "refresh") == 0) {
        fullRefreshes(argc > 2 ? argv[2] : nullptr, argc > 3 ? argv[3] : nullptr);
        return 0;
    }
    construction();
    fullRefreshes(nullptr, nullptr);
    keyToWire();
    typedKeysToWire();
    resetEqToWire();
    return 0;
}
