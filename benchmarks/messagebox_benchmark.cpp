// What a message box costs to build: the no-permission message, whose last
// line is the command that gives access, against a message of the same kind
// and buttons without a command, at the UI scales 1.0 and 1.85. Run bare, the
// program runs itself under callgrind once per case and reports the
// instructions of the box's constructor, which do not depend on the
// machine's speed or load; each case builds its box once before, so that
// fonts and style are loaded, and counts the second.
//
//   messagebox_benchmark [language]   (1 English, 2 Chinese, 3 Japanese; default 1)
//
// It needs valgrind; the platform comes from QT_QPA_PLATFORM.

#include "app/qmsgbox.h"
#include "app/reportmessages.h"
#include "device/globaldata.h"
#include "shelltest.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The box whose constructor is counted: the only call of this function.
const char countedFunction[] = "*buildCountedBox*";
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

int runCase(int argc, char **argv, const QString &name, float scale, int language)
{
    QApplication app(argc, argv);
    prepareShellTest();
    showInLanguageAtScale(language, scale);
    const ReportMessage m = caseMessage(name);
    {
        QMsgBox first(nullptr, m.text, m.kind, m.buttons, m.autoCloseMs);
    }
    buildCountedBox(m);
    return 0;
}

// The instructions callgrind counted in one case; negative when it failed.
double countedInstructions(const QString &name, float scale, int language)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    valgrind.start(QStringLiteral("valgrind"),
        { QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
            QStringLiteral("--toggle-collect=") + QLatin1String(countedFunction),
            QCoreApplication::applicationFilePath(), QStringLiteral("--case"), name,
            QString::number(double(scale)), QString::number(language) });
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

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--case") == 0)
        return runCase(argc, argv, QString::fromLatin1(argv[2]), QByteArray(argv[3]).toFloat(),
            QByteArray(argv[4]).toInt());
    QCoreApplication app(argc, argv);
    const int language = argc > 1 ? QByteArray(argv[1]).toInt() : int(LanguageEnglish);
    QTextStream out(stdout);
    int failed = 0;
    for (float scale : scales) {
        const double command = countedInstructions(QStringLiteral("command"), scale, language);
        const double plain = countedInstructions(QStringLiteral("plain"), scale, language);
        if (command < 0 || plain < 0) {
            out << "scale " << scale << ": callgrind did not run\n";
            ++failed;
            continue;
        }
        const double ratio = command / plain;
        out << QStringLiteral("scale %1: no permission %2 M, without a command %3 M instructions: "
                              "%4 x (aim %5 x)\n")
                   .arg(double(scale), 0, 'f', 2)
                   .arg(command / 1e6, 0, 'f', 2)
                   .arg(plain / 1e6, 0, 'f', 2)
                   .arg(ratio, 0, 'f', 2)
                   .arg(aimRatio, 0, 'f', 1);
    }
    return failed;
}
