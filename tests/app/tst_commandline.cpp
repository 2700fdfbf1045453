/*
 * Tests the command line at two levels: the reading functions called directly with tables of
 * arguments, and the built program run as a process. Both levels share the expected texts defined
 * at the top. Help is matched by its first line, so its option list can grow; the direct tests
 * compare version and error texts whole. The process test adds what the functions cannot show:
 * which stream gets the text, and that an answer needs no display.
 */
#include "app/commandline.h"
#include "device/identity.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QProcess>
#include <QtTest>

// Lets the enum travel through the data tables, whose cells are stored as QVariant.
Q_DECLARE_METATYPE(CommandLineAction)

namespace {

// Each row puts its option in place of %1. The closing line break counts, as error texts are
// compared exactly.
const QString unknownOption = QStringLiteral("tonalyx: unknown option '%1'\n"
                                             "Try 'tonalyx --help' for more information.\n");
const QString versionLine = QStringLiteral("tonalyx 1.05\n");
const QString usageStart = QStringLiteral("Usage: tonalyx [options]\n");

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void endOfOptions_data();
    void endOfOptions();
    void exitStatus_data();
    void exitStatus();
    void versionAgreesWithTheDeviceText();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

// The rows fix a ranking that does not depend on order: an unknown option beats help, and help
// beats version. Whatever is left starts the program with an empty text.
void TestCommandLine::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLineAction>("action");
    QTest::addColumn<QString>("text");
    const auto start = CommandLineAction::Start;
    const auto help = CommandLineAction::Help;
    const auto version = CommandLineAction::Version;
    const auto error = CommandLineAction::Error;
    QTest::newRow("nothing") << QStringList {} << start << QString();
    QTest::newRow("--help") << QStringList { "--help" } << help << usageStart;
    QTest::newRow("-h") << QStringList { "-h" } << help << usageStart;
    QTest::newRow("--version") << QStringList { "--version" } << version << versionLine;
    QTest::newRow("-v") << QStringList { "-v" } << version << versionLine;
    QTest::newRow("help before version")
        << QStringList { "--version", "--help" } << help << usageStart;
    QTest::newRow("unknown long") << QStringList { "--bogus" } << error
                                  << unknownOption.arg("--bogus");
    QTest::newRow("unknown short") << QStringList { "-x" } << error << unknownOption.arg("-x");
    QTest::newRow("unknown wins over help")
        << QStringList { "--help", "--verbose" } << error << unknownOption.arg("--verbose");
    // One dash with several letters is not taken as -h with more behind it; the whole word is
    // reported as unknown.
    QTest::newRow("help spelt with one dash")
        << QStringList { "-help" } << error << unknownOption.arg("-help");
    QTest::newRow("Qt's -platform") << QStringList { "-platform", "xcb" } << start << QString();
    QTest::newRow("Qt's --platform")
        << QStringList { "--platform", "offscreen" } << start << QString();
    // Here --help is used up as the value of -platform, so it is not read as a request for help.
    QTest::newRow("a Qt option's value is no option")
        << QStringList { "-platform", "--help" } << start << QString();
    QTest::newRow("-platform=xcb, which Qt does not read")
        << QStringList { "-platform=xcb" } << error << unknownOption.arg("-platform=xcb");
    // Both spellings of -style pass, unlike -platform above, which takes its value just as a
    // separate argument.
    QTest::newRow("-style=fusion") << QStringList { "-style=fusion" } << start << QString();
    QTest::newRow("-style fusion") << QStringList { "-style", "fusion" } << start << QString();
    QTest::newRow("X11's -display and -name")
        << QStringList { "-display", ":1", "-name", "tonalyx" } << start << QString();
    // -reverse takes no value, so the argument behind it is still read as an option.
    QTest::newRow("-reverse, then --version")
        << QStringList { "-reverse", "--version" } << version << versionLine;
    // A plain word and a single dash are not options, so neither is reported as unknown.
    QTest::newRow("not an option") << QStringList { "file", "-" } << start << QString();
    QTest::newRow("--version before --")
        << QStringList { "--version", "--", "--bogus" } << version << versionLine;
    QTest::newRow("unknown before --")
        << QStringList { "--bogus", "--" } << error << unknownOption.arg("--bogus");
}

void TestCommandLine::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineAction, action);
    QFETCH(QString, text);
    const CommandLine line = readCommandLine(arguments);
    QCOMPARE(line.action, action);
    // Help is checked by its opening and by both option pairs; other texts must match to the last
    // character.
    if (action == CommandLineAction::Help) {
        QVERIFY2(line.text.startsWith(text), qPrintable(line.text));
        QVERIFY2(line.text.contains("-h, --help") && line.text.contains("-v, --version"),
            qPrintable(line.text));
    } else {
        QCOMPARE(line.text, text);
    }
}

void TestCommandLine::endOfOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // How many leading arguments go to Qt, counted up to the "--" that ends the options and
    // without it.
    QTest::addColumn<int>("qtArguments");
    QTest::newRow("-- alone") << QStringList { "--" } << 0;
    QTest::newRow("an unknown option after --") << QStringList { "--", "--bogus" } << 0;
    QTest::newRow("--help after --") << QStringList { "--", "--help", "-v" } << 0;
    // -style and its value make 2; -platform and xcb stand behind the "--" and are not counted.
    QTest::newRow("Qt's options before --, not after")
        << QStringList { "-style", "fusion", "--", "-platform", "xcb" } << 2;
    // The first "--" is the value of -platform and counts, the second ends the options: 2.
    QTest::newRow("-- as a Qt option's value") << QStringList { "-platform", "--", "--" } << 2;
    // A missing value is no error here: the option alone counts as 1 and the action stays Start.
    QTest::newRow("a Qt option's value missing") << QStringList { "-platform" } << 1;
    // Without a "--" all 3 arguments count, those that are not options included.
    QTest::newRow("no --") << QStringList { "file", "-", "-reverse" } << 3;
}

// "--" ends the options; what follows it is neither read nor handed to Qt.
void TestCommandLine::endOfOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, qtArguments);
    const CommandLine line = readCommandLine(arguments);
    QCOMPARE(line.action, CommandLineAction::Start);
    QCOMPARE(line.qtArgumentCount, qtArguments);
}

void TestCommandLine::exitStatus_data()
{
    QTest::addColumn<CommandLineAction>("action");
    QTest::addColumn<int>("status");
    QTest::newRow("help") << CommandLineAction::Help << 0;
    QTest::newRow("version") << CommandLineAction::Version << 0;
    // Status 2 tells a calling script that the options were wrong, while help and version count as
    // success.
    QTest::newRow("wrong option") << CommandLineAction::Error << 2;
}

void TestCommandLine::exitStatus()
{
    QFETCH(CommandLineAction, action);
    QFETCH(int, status);
    QCOMPARE(commandLineExitStatus(action), status);
}

// The build's version and the version text that the device and the preset
// files carry are one number.
void TestCommandLine::versionAgreesWithTheDeviceText()
{
    // With version 1.05 the joined text is ZADA-VO1.05; changing one of the two without the other
    // fails here.
    QCOMPARE(QStringLiteral("ZADA-VO") + programVersion(), softwareVersion);
}

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--help") << QStringList { "--help" } << 0 << usageStart << QString();
    QTest::newRow("--version") << QStringList { "--version" } << 0 << versionLine << QString();
    // The error goes to the error stream and leaves standard output empty, so a pipe never
    // receives it as a result.
    QTest::newRow("unknown option")
        << QStringList { "--bogus" } << 2 << QString() << unknownOption.arg("--bogus");
}

// The program itself, with the X11 platform and no display to open: Qt would
// abort at once if the program built its application object.
void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Starts from the full environment, so the program still finds its libraries; just the display
    // settings change, and for the child process alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TONALYX_PROGRAM), arguments);
    // Also false when the program could not be started; the error string tells that from a
    // timeout.
    QVERIFY2(program.waitForFinished(slowMachineLimitMs), qPrintable(program.errorString()));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    // Any text starts with an empty one, so the second condition is what catches output where none
    // is expected.
    QVERIFY2(stdOut.startsWith(out) && (out.isEmpty() == stdOut.isEmpty()), qPrintable(stdOut));
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), err);
}

TONALYX_TEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
