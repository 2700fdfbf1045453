#pragma once
// The splash screen's time on screen without blocking the event loop: the
// main window is built on the loop meanwhile and shown once the time is over,
// or as soon as it is built when building takes longer.

#include <QObject>
#include <QPointer>
#include <functional>

class QSplashScreen;
class QWidget;

class SplashHold : public QObject
{
    Q_OBJECT
public:
    // Builds the window from the event loop; the caller owns what it returns.
    using WindowBuilder = std::function<QWidget *()>;

    // splash may be null (no splash screen): the window is then shown when
    // built. The hold starts now.
    SplashHold(QSplashScreen *splash, int holdMs, WindowBuilder build, QObject *parent = nullptr);

signals:
    // The window was shown; the splash screen finishes on it.
    void windowShown(QWidget *window);

private:
    void showWhenDue();

    QPointer<QSplashScreen> mSplash;
    WindowBuilder mBuild;
    QWidget *mWindow = nullptr;
    bool mHoldOver = false;
    bool mShown = false;
};
