#include "app/startup.h"

#include "app/qmsgbox.h"
#include "app/sessionendwatcher.h"
#include "app/setlanguage.h"
#include "app/skin.h"
#include "app/splashhold.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

constexpr int designWidth = 1280;
constexpr int designHeight = 730;

// The splash caption spans the picture's width less the margin that the
// picture's wordmark keeps from its right edge, so that both end together.
constexpr int splashCaptionWidth = 630;
constexpr int splashTextRightMargin = 136;

// Variables through which the desktop or the user asks Qt to scale on its own;
// Qt honours them even with its high-dpi scaling switched off.
const char *const toolkitScalingVariables[] = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_DEVICE_PIXEL_RATIO",
};

// uiScale is the only scale factor of the program: Qt must not scale again.
void disableToolkitScaling()
{
    for (const char *name : toolkitScalingVariables)
        qunsetenv(name);
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
}

// Qt's X11 platform sets up GLX for every window unless told otherwise.
const char *const xcbGlIntegrationVariable = "QT_XCB_GL_INTEGRATION";

// Where the build puts the icon's pictures, one per size.
const QString builtInIconDir = QStringLiteral(":/Icon/");

} // namespace

const QString desktopEntryId = QStringLiteral("io.github.tonalyx.Tonalyx");

QIcon builtInApplicationIcon()
{
    QIcon icon;
    for (const QString &picture : QDir(builtInIconDir).entryList(QDir::Files))
        icon.addFile(builtInIconDir + picture);
    return icon;
}

QIcon applicationIcon()
{
    return QIcon::fromTheme(desktopEntryId, builtInApplicationIcon());
}

QByteArray startupGlIntegration(bool userSet, const QByteArray &userValue)
{
    return userSet ? userValue : QByteArrayLiteral("none");
}

float computeUiScale(qreal logicalDpi, int availableWidth, int availableHeight)
{
    // X11 reports fractional dpi (119.954 for 120): the steps are meant for
    // the whole numbers.
    const float r = float(std::lround(logicalDpi)) / 96.0f;
    float scale = 1.0f;
    if (r > 1.25f)
        scale = r - 0.15f;
    else if (r == 1.25f)
        scale = 1.2f;
    const bool tooWide = scale * designWidth > availableWidth;
    const bool tooHigh = scale * designHeight > availableHeight;
    const float a = float(availableWidth) / designWidth;
    const float b = float(availableHeight) / designHeight;
    if (tooWide && tooHigh)
        scale = qMin(a, b);
    else if (tooWide)
        scale = a;
    else if (tooHigh)
        scale = b;
    return scale;
}

int startupLanguage(const QVariant &stored, QLocale::Language systemLanguage)
{
    bool ok = false;
    const int lang = stored.toInt(&ok);
    if (ok && lang >= LanguageEnglish && lang <= LanguageJapanese)
        return lang;
    if (systemLanguage == QLocale::Chinese)
        return LanguageChinese;
    if (systemLanguage == QLocale::Japanese)
        return LanguageJapanese;
    return LanguageEnglish;
}

void applyStartupLanguage()
{
    const QSettings settings(settingsOrganisation, settingsAppSetting);
    uiLanguage = startupLanguage(settings.value(keyLang), QLocale::system().language());
    // Chinese too: the application's own texts need no catalogue then, but
    // Qt's dialogs and buttons need theirs.
    SetLanguage::instance()->ChangeLanguage(uiLanguage);
}

SplashLabelStyle splashLabelStyle(float scale)
{
    if (scale == 1.25f)
        return { "color:#fff;font-weight:bold;font-family:'Arial';font-size:22px;", 215 };
    if (scale == 1.5f)
        return { "color:#fff;font-weight:bold;font-family:'Arial';font-size:26px;", 215 };
    return { "color:#fff;font-weight:bold;font-family:'Arial';font-size:17px;", 214 };
}

QString splashCaption()
{
    // The version text ends in the number after its family letters
    // ("ZADA-VO1.05"); the caption shows "V" and that number.
    return QStringLiteral("Tonalyx V") + softwareVersion.right(4);
}

QSplashScreen *showSplashScreen()
{
    const SplashLabelStyle look = splashLabelStyle(uiScale);
    const QPixmap picture(themePublicDir + QStringLiteral("Start_Pic"));
    const QPixmap scaled = picture.scaled(int(picture.width() * uiScale),
        int(picture.height() * uiScale), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto *splash = new QSplashScreen(scaled);
    auto *label = new QLabel(splash);
    label->setGeometry(0, int(scaled.height() - look.bottomOffset * uiScale),
        int((splashCaptionWidth - splashTextRightMargin) * uiScale), int(50 * uiScale));
    label->setText(splashCaption());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QString::fromLatin1(look.style));
    splash->show();
    label->show();
    return splash;
}

int runTonalyx(int argc, char **argv, const StartOptions &options)
{
    initGlobalData();
    disableToolkitScaling();
    const QByteArray glIntegration = qgetenv(xcbGlIntegrationVariable);
    qputenv(xcbGlIntegrationVariable,
        startupGlIntegration(qEnvironmentVariableIsSet(xcbGlIntegrationVariable), glIntegration));
    // On Wayland the desktop entry's name is the windows' app id; on X11 the
    // entry's StartupWMClass names their class, the application name.
    QGuiApplication::setDesktopFileName(desktopEntryId);
    QApplication app(argc, argv);
    installApplicationMessageBox();
    // The end of the session quits as the close button does.
    const SessionEndWatcher sessionEnd;
    if (options.beforeWindow)
        options.beforeWindow();

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    uiScale = computeUiScale(screen->logicalDotsPerInch(), area.width(), area.height());

    // The network library uses the system's TLS libraries, and the process
    // keeps the locale's text codec: file names stay intact.
    QCoreApplication::setOrganizationName(makerShortName);
    QCoreApplication::setApplicationName(modelName);
    setSkinStyle(skinId);
    applyStartupLanguage();

    QSplashScreen *splash = nullptr;
    if (options.splashMs > 0) {
        splash = showSplashScreen();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TQM620> window;
    const SplashHold hold(splash, qMax(options.splashMs, 0), [&window] {
        // The icon theme is searched only once the splash is up: under X11
        // that search is a noticeable part of the start.
        QApplication::setWindowIcon(applicationIcon());
        window.reset(new TQM620(nullptr));
        return window.get();
    });
    QObject::connect(&hold, &SplashHold::windowShown, [&window, &options] {
        if (options.afterShow)
            options.afterShow(window.get());
        QTimer::singleShot(options.autoLinkDelayMs, window.get(), &TQM620::SLOT_AutoConnectUSB);
    });
    return app.exec();
}
