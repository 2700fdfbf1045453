// What the turning cascade icon costs while a cascade is linked: the whole
// application against the emulated device with its cascaded unit, measured
// once the read-all of both units has been shown and the pages have settled.
// Over a few seconds of the icon turning it reports the paint events of every
// widget class, the pixels they cover and the CPU time of the process, per
// second.
//
//   cascadeicon_benchmark [seconds]   (the platform comes from QT_QPA_PLATFORM)

#include "app/tqm620.h"
#include "readallrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QTextStream>
#include <QTimer>
#include <ctime>
#include <map>

namespace {

constexpr int defaultSeconds = 5;

// Sums the paint events of every widget class and the pixels of their regions.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (counting && event->type() == QEvent::Paint && watched->isWidgetType()) {
            long area = 0;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                area += long(r.width()) * r.height();
            Sum &s = byClass[QString::fromLatin1(watched->metaObject()->className())];
            ++s.events;
            s.pixels += area;
        }
        return QObject::eventFilter(watched, event);
    }
    struct Sum
    {
        long events = 0;
        long pixels = 0;
    };
    std::map<QString, Sum> byClass;
    bool counting = false;
};

double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void report(const PaintCounter &counter, double seconds, double cpuMs, const QWidget *icon)
{
    QTextStream out(stdout);
    long events = 0, pixels = 0;
    for (const auto &entry : counter.byClass) {
        events += entry.second.events;
        pixels += entry.second.pixels;
        out << QString("  %1 %2 paint events/s, %3 pixels/s\n")
                   .arg(entry.first, -24)
                   .arg(entry.second.events / seconds, 0, 'f', 1)
                   .arg(entry.second.pixels / seconds, 0, 'f', 0);
    }
    const QSize size = icon ? icon->size() : QSize();
    out << QString("icon %1 x %2; all widgets: %3 paint events/s, %4 pixels/s; CPU %5 ms/s\n")
               .arg(size.width())
               .arg(size.height())
               .arg(events / seconds, 0, 'f', 1)
               .arg(pixels / seconds, 0, 'f', 0)
               .arg(cpuMs / seconds, 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    const int asked = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int seconds = asked > 0 ? asked : defaultSeconds;
    PaintCounter counter;
    ReadAllRun run;
    run.cascade = true;
    run.beforeWindow = [&counter] { qApp->installEventFilter(&counter); };
    run.settled = [&counter, seconds](TQM620 *window) {
        if (counter.counting)
            return;
        counter.counting = true;
        const double cpuStart = processCpuMs();
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(seconds * 1000, qApp, [&counter, window, cpuStart, clock] {
            counter.counting = false;
            report(counter, clock.nsecsElapsed() / 1e9, processCpuMs() - cpuStart,
                window->findChild<QWidget *>(QStringLiteral("label_bridge_ico")));
            endReadAllRun(window);
        });
    };
    return runAfterReadAll(argc, argv, run);
}
