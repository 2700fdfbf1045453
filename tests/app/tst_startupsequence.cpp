// The start-up sequence as the program runs it: runTonalyx makes the
// application object itself, so this test runs without one of its own.

#include "app/startup.h"
#include "app/tqm620.h"
#include "runtimefolder.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QSplashScreen>
#include <QTimer>
#include <QtTest>

namespace {

// Notes the application's icon when the splash screen is first painted.
class SplashPaintWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted && qobject_cast<QSplashScreen *>(watched)) {
            painted = true;
            iconAtPaint = QGuiApplication::windowIcon();
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    QIcon iconAtPaint;
};

} // namespace

class TestStartupSequence : public QObject
{
    Q_OBJECT
private slots:
    void iconAfterTheSplash();
};

// The icon theme is not searched before the splash screen is painted; the
// window still shows the application's icon.
void TestStartupSequence::iconAfterTheSplash()
{
    makeRuntimeFolder();
    QDir().mkpath(QDir::homePath());
    SplashPaintWatch watch;
    QIcon windowIcon;
    StartOptions options;
    options.splashMs = 1;
    options.beforeWindow = [&watch] { qApp->installEventFilter(&watch); };
    // Ended before the silent link is due: no device is looked for.
    options.afterShow = [&windowIcon](TQM620 *window) {
        windowIcon = window->windowIcon();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    char name[] = "tonalyx";
    char *argv[] = { name, nullptr };
    QCOMPARE(runTonalyx(1, argv, options), 0);
    QVERIFY(watch.painted);
    QVERIFY(watch.iconAtPaint.isNull());
    QVERIFY(!windowIcon.isNull());
}

TONALYX_TEST_APPLESS_MAIN(TestStartupSequence)
#include "tst_startupsequence.moc"
