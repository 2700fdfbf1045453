/*
 * Reads the command line before starting the application, then either runs it or prints the text
 * that the reader prepared, on stderr for an error, and returns the exit status for that action.
 */
#include "app/commandline.h"
#include "app/startup.h"

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = readCommandLine(arguments);
    if (line.action == CommandLineAction::Start) {
        // The program name and the arguments before a "--".
        int qtArgc = 1 + line.qtArgumentCount;
        return runTonalyx(qtArgc, argv);
    }
    std::fputs(line.text.toLocal8Bit().constData(),
        line.action == CommandLineAction::Error ? stderr : stdout);
    return commandLineExitStatus(line.action);
}
