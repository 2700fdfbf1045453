/*
 * Sorts the arguments in one pass into the program's own options, Qt's options with their values,
 * and the rest, then returns an action and its text; nothing is printed here. The table of Qt
 * options lets the loop step over a value instead of judging it as an option. An unknown option
 * returns at once, while help and version are only noted until the loop ends.
 */
#include "app/commandline.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitUsageError = 2;

struct QtOption
{
    const char *name;
    bool takesValue;
    // Also read whole as "-name=value".
    bool joinedValue;
};

// What Qt 5.15 itself reads from the command line (QGuiApplication,
// QApplication and the X11 platform), with one dash or two.
const QtOption qtOptions[] = {
    { "platform", true, false },
    { "platformpluginpath", true, false },
    { "platformtheme", true, false },
    { "plugin", true, false },
    { "qwindowgeometry", true, false },
    { "qwindowtitle", true, false },
    { "qwindowicon", true, false },
    { "geometry", true, false },
    { "title", true, false },
    { "icon", true, false },
    { "session", true, false },
    { "style", true, true },
    { "stylesheet", true, true },
    { "qmljsdebugger", true, true },
    { "display", true, false },
    { "name", true, false },
    { "visual", true, false },
    { "reverse", false, false },
    { "testability", false, false },
    { "widgetcount", false, false },
    { "nograb", false, false },
    { "dograb", false, false },
};

const char usage[]
    = "Usage: tonalyx [options]\n"
      "Tunes a car-audio amplifier with a built-in DSP over USB.\n"
      "\n"
      "Options:\n"
      "  -h, --help     Shows this help and exits.\n"
      "  -v, --version  Shows the version and exits.\n"
      "  --             Ends the options.\n"
      "\n"
      "Qt's own options, such as -platform, -display and -style, are passed on to Qt.\n";

// The Qt option an argument names, without its dashes; null for none.
const QtOption *qtOptionOf(const QString &argument)
{
    constexpr int longDashes = 2; // "--platform" as well as "-platform"
    constexpr int shortDashes = 1;
    const QString name
        = argument.mid(argument.startsWith(QLatin1String("--")) ? longDashes : shortDashes);
    for (const QtOption &option : qtOptions) {
        const QLatin1String optionName(option.name);
        if (name == optionName)
            return &option;
        // The '=' is part of the comparison: "style=fusion" matches style, while
        // "stylesheet=a.qss" does not and goes on to its own entry.
        if (option.joinedValue && name.startsWith(optionName + QLatin1Char('=')))
            return &option;
    }
    return nullptr;
}

const QLatin1String endOfOptions("--");

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    bool help = false;
    bool version = false;
    int i = 0;
    // The index outlives the loop because it becomes the count of arguments for Qt. A "--" at
    // index 2 gives 2. A lone "-title" also leaves it at 2, one past the end of a list of one, so
    // the result is limited to the list's size.
    for (; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == endOfOptions)
            break;
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            continue;
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            help = true;
        } else if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            version = true;
        } else if (const QtOption *option = qtOptionOf(argument)) {
            // Steps over the value, so that in "-title -v" the "-v" is the title and not a request
            // for the version. "-style=fusion" carries its value and skips nothing.
            if (option->takesValue && !argument.contains(QLatin1Char('=')))
                ++i;
        } else {
            return { CommandLineAction::Error,
                QStringLiteral("tonalyx: unknown option '%1'\n"
                               "Try 'tonalyx --help' for more information.\n")
                    .arg(argument) };
        }
    }
    if (help)
        return { CommandLineAction::Help, QLatin1String(usage) };
    if (version)
        return { CommandLineAction::Version, QStringLiteral("tonalyx %1\n").arg(programVersion()) };
    // A Qt option's missing value counts past the end of the list.
    return { CommandLineAction::Start, QString(), qMin(i, arguments.size()) };
}

int commandLineExitStatus(CommandLineAction action)
{
    return action == CommandLineAction::Error ? exitUsageError : exitSuccess;
}

QString programVersion()
{
    return QStringLiteral(TONALYX_VERSION);
}
