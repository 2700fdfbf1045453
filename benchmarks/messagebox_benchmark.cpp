// What a message box costs to build and to show: the no-permission message,
// whose last line is the command that gives access, against a message of the
// same kind and buttons without a command, at the UI scales 1.0 and 1.85.
// Run bare, the program runs itself under callgrind once per case and
// reports the instructions of the box's constructor, and of the whole way
// from the call to the first paint of the box's text (what the user waits
// for), which do not depend on the machine's speed or load; each case builds
// and shows a box once before, so that fonts and style are loaded, and
// counts the second. Then it runs itself without callgrind and reports the
// median time from the call to that first paint, which does.
//
//   messagebox_benchmark [language]   (1 English, 2 Chinese, 3 Japanese; default 1)
//
// It needs valgrind; the platform comes from QT_QPA_PLATFORM.

#include "app/qmsgbox.h"
#include "app/reportmessages.h"
#include "device/globaldata.h"
#include "median.h"
#include "shelltest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// What a case counts or times, the argument that names it.
enum class Measure
{
    Built, // the constructor, counted
    Shown, // from the call to the first paint of the text, counted
    Timed, // the same, timed
};
const char *const measureNames[] = { "built", "shown", "timed" };

// The boxes whose constructor, and whose way to the first paint, are
// counted: the only calls of these functions.
const char *const countedFunctions[] = { "*buildCountedBox*", "*showCountedBox*" };
// Boxes shown one after the other for the time to the first paint.
constexpr int timedRuns = 15;
// The constructor of the no-permission box may take this many times the
// instructions of the other one.
constexpr double aimRatio = 1.5;
const float scales[] = { 1.0f, 1.85f };

ReportMessage caseMessage(const QString &name)
{
    const QString device = QStringLiteral("/dev/hidraw12");
    return reportMessage(name == QLatin1String("command") ? DeviceLink::Report::AccessDenied
                                                          : DeviceLink::Report::FirmwareRefused,
        device);
}

Q_NEVER_INLINE void buildCountedBox(const ReportMessage &m)
{
    QMsgBox box(nullptr, m.text, m.kind, m.buttons, m.autoCloseMs);
}

// Notes the first paint of the box's text: the paint event reaches the
// filter before the label paints, and the label has painted once the event
// loop returns.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};

// The box as the user meets it: built, shown, and its text painted.
std::unique_ptr<QMsgBox> shownBox(const ReportMessage &m)
{
    auto box = std::make_unique<QMsgBox>(nullptr, m.text, m.kind, m.buttons, m.autoCloseMs);
    FirstPaint watcher;
    box->findChild<QLabel *>(QStringLiteral("QMSG_content"))->installEventFilter(&watcher);
    box->show();
    while (!watcher.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return box;
}

Q_NEVER_INLINE std::unique_ptr<QMsgBox> showCountedBox(const ReportMessage &m)
{
    return shownBox(m);
}

// The median milliseconds from the call to the first paint of the text.
double medianShownMs(const ReportMessage &m)
{
    QVector<double> ms;
    for (int run = 0; run < timedRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        const std::unique_ptr<QMsgBox> box = shownBox(m);
        ms << clock.nsecsElapsed() / 1e6;
    }
    return median(ms);
}

int runCase(int argc, char **argv, const QString &name, float scale, int language, Measure measure)
{
    QApplication app(argc, argv);
    prepareShellTest();
    showInLanguageAtScale(language, scale);
    const ReportMessage m = caseMessage(name);
    shownBox(m);
    if (measure == Measure::Built)
        buildCountedBox(m);
    else if (measure == Measure::Shown)
        showCountedBox(m);
    else
        QTextStream(stdout) << medianShownMs(m) << '\n';
    return 0;
}

QStringList caseArguments(const QString &name, float scale, int language, Measure measure)
{
    return { QStringLiteral("--case"), name, QString::number(double(scale)),
        QString::number(language), QLatin1String(measureNames[int(measure)]) };
}

// The instructions callgrind counted in one case; negative when it failed.
double countedInstructions(const QString &name, float scale, int language, Measure measure)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    valgrind.start(QStringLiteral("valgrind"),
        QStringList { QStringLiteral("--tool=callgrind"),
            QStringLiteral("--callgrind-out-file=") + out,
            QStringLiteral("--toggle-collect=") + QLatin1String(countedFunctions[int(measure)]),
            QCoreApplication::applicationFilePath() }
            + caseArguments(name, scale, language, measure));
    if (!valgrind.waitForFinished(-1) || valgrind.exitCode() != 0) {
        QTextStream(stderr) << valgrind.readAllStandardError();
        return -1;
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression summary(
        QStringLiteral("^summary: (\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = summary.match(QString::fromLatin1(file.readAll()));
    return found.hasMatch() ? found.captured(1).toDouble() : -1;
}

// The median milliseconds to the first paint in one case; negative when it failed.
double shownMs(const QString &name, float scale, int language)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        caseArguments(name, scale, language, Measure::Timed));
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        QTextStream(stderr) << child.readAllStandardError();
        return -1;
    }
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 6 && qstrcmp(argv[1], "--case") == 0) {
        const auto named = std::find_if(std::begin(measureNames), std::end(measureNames),
            [&](const char *n) { return qstrcmp(n, argv[5]) == 0; });
        if (named == std::end(measureNames))
            return 2;
        return runCase(argc, argv, QString::fromLatin1(argv[2]), QByteArray(argv[3]).toFloat(),
            QByteArray(argv[4]).toInt(), Measure(named - std::begin(measureNames)));
    }
    QCoreApplication app(argc, argv);
    const int language = argc > 1 ? QByteArray(argv[1]).toInt() : int(LanguageEnglish);
    QTextStream out(stdout);
    int failed = 0;
    const QString command = QStringLiteral("command");
    const QString plain = QStringLiteral("plain");
    for (float scale : scales) {
        const QString at = QStringLiteral("scale %1: ").arg(double(scale), 0, 'f', 2);
        const double built = countedInstructions(command, scale, language, Measure::Built);
        const double builtPlain = countedInstructions(plain, scale, language, Measure::Built);
        const double shown = countedInstructions(command, scale, language, Measure::Shown);
        const double shownPlain = countedInstructions(plain, scale, language, Measure::Shown);
        const double ms = shownMs(command, scale, language);
        const double msPlain = shownMs(plain, scale, language);
        if (std::min({ built, builtPlain, shown, shownPlain, ms, msPlain }) < 0) {
            out << at << "a case did not run\n";
            ++failed;
            continue;
        }
        out << at
            << QStringLiteral("constructor: no permission %1 M, without a command %2 M "
                              "instructions: %3 x (aim %4 x)\n")
                   .arg(built / 1e6, 0, 'f', 2)
                   .arg(builtPlain / 1e6, 0, 'f', 2)
                   .arg(built / builtPlain, 0, 'f', 2)
                   .arg(aimRatio, 0, 'f', 1)
            << at
            << QStringLiteral("to the text's first paint: no permission %1 M, without a "
                              "command %2 M instructions; %3 ms, %4 ms (median of %5)\n")
                   .arg(shown / 1e6, 0, 'f', 2)
                   .arg(shownPlain / 1e6, 0, 'f', 2)
                   .arg(ms, 0, 'f', 2)
                   .arg(msPlain, 0, 'f', 2)
                   .arg(timedRuns);
    }
    return failed;
}
