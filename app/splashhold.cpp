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
    QTimer::singleShot(holdMs, this, [this] {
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
