// Figures of the EQ response graph:
//  1. the totals of all 24 output channels on the frequency grid with the
//     initial settings (before and after the first painting) and with every
//     band boosted or cut and both crossover filters at 48 dB/oct (the worst
//     case), against the aim of 2 ms;
//  2. one full repaint of the graph with the 23 other channels' curves shown,
//     with the initial settings and with the worst case of 1.

#include "device/globaldata.h"
#include "device/wireformat.h"
#include "median.h"
#include "tuning/ccfstatic.h"
#include "tuning/model/eqfilter.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 200;
constexpr double totalsAimMs = 2.0;
constexpr int graphWidth = 954;
constexpr int graphHeight = 279;

// Every band away from 0 dB, crossovers on: no row is skipped as flat.
void fillWorstCase()
{
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        OutputRecord &r = currentImage.outputs[ch];
        for (int b = 0; b < outputBandCount; ++b)
            r.bands[b].gain = uint16_t(b % 2 ? 630 : 570);
        r.crossover = { 80, FamilyBessel, 7, 12000, FamilyButterworth, 7 };
    }
}

void allTotals(const char *settings)
{
    const QRect plot = plotRectForWidget(graphWidth, graphHeight, uiScale);
    EQFilter models[outputChannelCount];
    QVector<double> times;
    double sink = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        for (int ch = 0; ch < outputChannelCount; ++ch) {
            models[ch].setGeometryAndChannel(plot, ch);
            sink += models[ch].total()[120];
        }
        times << t.nsecsElapsed() / 1e6;
    }
    const double m = median(times);
    std::printf("totals of 24 channels, %s: median %.3f ms, best %.3f ms over %d runs; aim %.1f ms "
                "(%.2f of it) [%g]\n",
        settings, m, *std::min_element(times.begin(), times.end()), runs, totalsAimMs,
        m / totalsAimMs, sink);
}

void fullRepaint(const char *settings)
{
    cascadePresent = 1;
    for (int ch = 0; ch < outputChannelCount; ++ch)
        curveShown[ch] = 1;
    CCFStatic graph;
    graph.resize(graphWidth, graphHeight);
    graph.InitGeometry(QRect(0, 0, graphWidth, graphHeight), OutputDataType, 0);
    graph.SetSelectedBand(EQFilter::lowPassRow);
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    QVector<double> times;
    for (int i = 0; i < runs / 4; ++i) {
        image.fill(Qt::black);
        QElapsedTimer t;
        t.start();
        graph.render(&image);
        times << t.nsecsElapsed() / 1e6;
    }
    std::printf("repaint with 23 other curves, %s: median %.3f ms, best %.3f ms over %d runs\n",
        settings, median(times), *std::min_element(times.begin(), times.end()), int(times.size()));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    initGlobalData();
    QApplication app(argc, argv);
    themeOutputDir = QStringLiteral(":/Theme/Default/Output/");
    allTotals("initial settings, before any painting");
    fullRepaint("initial settings");
    allTotals("initial settings");
    fillWorstCase();
    allTotals("worst case");
    fullRepaint("worst case");
    return 0;
}
