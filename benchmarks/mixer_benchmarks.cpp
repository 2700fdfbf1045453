// Figures of the mixer page: building the page with its 24 routes of 22 mix
// cells (528 cells, one painted matrix), then scaling every child as the main window does and
// laying the page out at its scaled size, at UI scales 1.0 and 1.35, against
// the aim of 150 ms for both together; and one full refresh of all cells.

#include "app/skin.h"
#include "device/globaldata.h"
#include "median.h"
#include "sources/mixerform.h"
#include "sources/mixmatrix.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr double aimMs = 150.0;
constexpr int pageWidth = 1250;
constexpr int pageHeight = 592;

// The main window's scaling of a page: every child's size, then position.
void scalePage(QWidget *page)
{
    const float s = uiScale;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        w->resize(int(w->width() * s), int(w->height() * s));
        w->move(int(w->x() * s), int(w->y() * s));
    }
    page->resize(int(pageWidth * s), int(pageHeight * s));
}

void buildAndScale(float scale)
{
    uiScale = scale;
    QVector<double> build, scaling, refresh;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        auto *page = new MixerForm;
        build << t.nsecsElapsed() / 1e6;
        t.restart();
        scalePage(page);
        page->show();
        QApplication::processEvents();
        scaling << t.nsecsElapsed() / 1e6;
        t.restart();
        page->InitMixData();
        refresh << t.nsecsElapsed() / 1e6;
        delete page;
    }
    const double total = median(build) + median(scaling);
    std::printf("scale %.2f: %d cells, build %.1f ms, scale and layout %.1f ms, together %.1f ms "
                "(aim %.0f ms: %s); refresh of all cells %.1f ms (medians of %d)\n",
        double(scale), MixerForm().matrix()->cellCount(), median(build), median(scaling), total,
        aimMs, total < aimMs ? "met" : "missed", median(refresh), runs);
}

} // namespace

int main(int argc, char **argv)
{
    initGlobalData();
    QApplication app(argc, argv);
    setSkinStyle(0);
    buildAndScale(1.0f);
    buildAndScale(1.35f);
    return 0;
}
