#pragma once
// The start-up rules of the application: the UI scale factor, the UI
// language chosen at start and the splash screen.

#include <QByteArray>
#include <QIcon>
#include <QLocale>
#include <QVariant>
#include <functional>

class QSplashScreen;
class TQM620;

// The desktop entry's name without ".desktop", which is also the icon's
// name: the desktop ties the windows to the entry by it.
extern const QString desktopEntryId;

// The icon the desktop shows for the entry, from the installed icon theme;
// the icon built into the program where none is installed.
QIcon applicationIcon();
// The built-in icon alone.
QIcon builtInApplicationIcon();

// The GL integration that Qt's X11 platform starts with: the one the user set
// in QT_XCB_GL_INTEGRATION (userSet), else none. Nothing here draws with
// OpenGL, and setting up GLX for each window costs tens of megabytes.
QByteArray startupGlIntegration(bool userSet, const QByteArray &userValue);

// The scale factor for a primary screen of the given logical dpi whose
// available area is width x height: the dpi step rule, then limited so that
// the 1280 x 730 design fits the area.
float computeUiScale(qreal logicalDpi, int availableWidth, int availableHeight);

// The language code (1 English, 2 Chinese, 3 Japanese) from the stored "Lang"
// value, or from the system locale's language when none valid is stored.
int startupLanguage(const QVariant &stored, QLocale::Language systemLanguage);

// Reads "Lang" and installs the translation of the chosen language.
void applyStartupLanguage();

// The splash caption's style and its offset from the picture's bottom.
struct SplashLabelStyle
{
    const char *style;
    int bottomOffset;
};
SplashLabelStyle splashLabelStyle(float scale);
// "Tonalyx V" and the version number of softwareVersion ("1.05").
QString splashCaption();

// Builds and shows the splash screen; the caller finishes it.
QSplashScreen *showSplashScreen();

// How runTonalyx brings the application up.
struct StartOptions
{
    int splashMs = 3000; // 0 shows no splash screen; the window is built meanwhile
    int autoLinkDelayMs = 1000;
    // Runs once the application object exists, before the main window.
    std::function<void()> beforeWindow;
    // Runs right after the main window was shown.
    std::function<void(TQM620 *)> afterShow;
};

// The whole start-up sequence, then the event loop; returns its exit code.
int runTonalyx(int argc, char **argv, const StartOptions &options = StartOptions());
