#pragma once
// The program's own command line, read before the application object exists
// so that --help and --version answer without a display. Qt's own options
// (-platform, -display, -style and the others) are left to Qt.

#include <QString>
#include <QStringList>

enum class CommandLineAction
{
    Start,
    Help,
    Version,
    Error
};

struct CommandLine
{
    CommandLineAction action;
    // What to print for an action other than Start: the usage, the version
    // line or the error, each ending in a line break.
    QString text;
    // For Start, how many of the arguments go on to Qt: those before a "--".
    int qtArgumentCount = 0;
};

// Reads the arguments after the program name. A wrong option wins over
// --help, and --help over --version; arguments that are not options are left
// to the start-up, as are Qt's options with their values. "--" ends the
// options: nothing after it is read as one, by this program or by Qt.
CommandLine readCommandLine(const QStringList &arguments);

// The exit status of an action other than Start: 2 for a wrong command line.
int commandLineExitStatus(CommandLineAction action);

// The version of this build ("1.05").
QString programVersion();
