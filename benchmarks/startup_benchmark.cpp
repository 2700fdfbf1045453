// Start-up time of Tonalyx to its first painted main window, splash screen
// excluded, or with --splash the launch as the user sees it: the splash
// screen's three seconds included. The program starts itself as the
// application several times, with settings and runtime folders of this run
// only, and reports, per run, the time from the spawn of the process and from
// the entry of main to the first paint of the main window (and, with the
// splash screen, from the entry of main to the splash screen's first paint).
//
//   startup_benchmark [runs] [--splash]   (the platform comes from QT_QPA_PLATFORM)

#include "app/startup.h"
#include "median.h"
#include "privaterunfolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QSplashScreen>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {

QElapsedTimer sinceMain;

// Reports the first paint of the splash screen and of the main window and
// ends the application. It watches the whole application from before the
// window exists: with the splash screen, the window paints before the splash
// has finished on it.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !splashPainted
            && qobject_cast<QSplashScreen *>(watched)) {
            splashPainted = true;
            QTextStream(stdout) << "splash " << sinceMain.nsecsElapsed() / 1000 << "\n"
                                << Qt::flush;
        }
        if (event->type() == QEvent::Paint && !done && watched->inherits("TQM620")) {
            done = true;
            QTextStream(stdout) << "shown " << sinceMain.nsecsElapsed() / 1000 << "\n" << Qt::flush;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
    bool done = false;
    bool splashPainted = false;
};

int runChild(int argc, char **argv, bool splash)
{
    FirstPaint watcher;
    StartOptions options;
    if (!splash)
        options.splashMs = 0;
    options.beforeWindow = [&watcher] { qApp->installEventFilter(&watcher); };
    return runTonalyx(argc, argv, options);
}

// The time a child reported under this key ("shown", "splash") on a whole
// line, in ms; negative when it reported none.
double reportedMs(const QString &text, const QString &key)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast(); // not ended yet
    for (const QString &line : qAsConst(lines)) {
        if (line.startsWith(key + QLatin1Char(' ')))
            return line.mid(key.size() + 1).toDouble() / 1000.0;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    sinceMain.start();
    const char *const splashOption = "--splash";
    const bool splash = std::find_if(argv + 1, argv + argc, [splashOption](const char *a) {
        return std::strcmp(a, splashOption) == 0;
    }) != argv + argc;
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, splash);

    const PrivateRunFolders folders;
    QCoreApplication app(argc, argv);
    const int asked = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int runs = asked > 0 ? asked : 10;
    QStringList childArguments = { QStringLiteral("--child") };
    if (splash)
        childArguments << QLatin1String(splashOption);
    QVector<double> spawn, inMain, splashInMain;
    QTextStream out(stdout);
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), childArguments);
        const QString shownKey = QStringLiteral("shown");
        QString text;
        while (child.waitForReadyRead(20000)) {
            text += QString::fromLatin1(child.readAll());
            if (reportedMs(text, shownKey) >= 0)
                break;
        }
        const double spawnMs = clock.nsecsElapsed() / 1e6;
        child.waitForFinished(20000);
        const double mainMs = reportedMs(text, shownKey);
        if (mainMs < 0) {
            out << "run " << i << ": no window shown\n";
            return 1;
        }
        spawn << spawnMs;
        inMain << mainMs;
        out << QString("run %1: %2 ms from spawn, %3 ms from main")
                   .arg(i)
                   .arg(spawnMs, 0, 'f', 1)
                   .arg(mainMs, 0, 'f', 1);
        const double splashMs = reportedMs(text, QStringLiteral("splash"));
        if (splashMs >= 0) {
            splashInMain << splashMs;
            out << QString(", splash painted %1 ms from main").arg(splashMs, 0, 'f', 1);
        }
        out << "\n";
    }
    out << QString("median of %1 runs: %2 ms from spawn, %3 ms from main (splash %4)\n")
               .arg(runs)
               .arg(median(spawn), 0, 'f', 1)
               .arg(median(inMain), 0, 'f', 1)
               .arg(splash ? QStringLiteral("included") : QStringLiteral("excluded"));
    if (!splashInMain.isEmpty())
        out << QString("median splash paint: %1 ms from main\n")
                   .arg(median(splashInMain), 0, 'f', 1);
    return 0;
}
