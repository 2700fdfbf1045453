#include "app/splashhold.h"

#include <QSplashScreen>
#include <QTimer>

SplashHold::SplashHold(QSplashScreen *splash, int holdMs, WindowBuilder build, QObject *parent)
    : QObject(parent)
    , mSplash(splash)
    , mBuild(std::move(build))
{
    QTimer::singleShot(0, this, [this] {
        mWindow = mBuild();
        showWhenDue();
    });
    // A coarse timer may end three seconds up to 150 ms late.
    QTimer::singleShot(holdMs, Qt::PreciseTimer, this, [this] {
        mHoldOver = true;
        showWhenDue();
    });
}

void SplashHold::showWhenDue()
{
    if (!mWindow || !mHoldOver || mShown)
        return;
    mShown = true;
    mWindow->show();
    if (mSplash) {
        mSplash->finish(mWindow);
        mSplash->deleteLater();
    }
    emit windowShown(mWindow);
}
