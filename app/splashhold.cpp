#include "app/splashhold.h"

#include <QLayout>
#include <QSplashScreen>
#include <QTimer>

SplashHold::SplashHold(QSplashScreen *splash, int holdMs, WindowBuilder build, QObject *parent)
    : QObject(parent)
    , mSplash(splash)
    , mBuild(std::move(build))
{
    QTimer::singleShot(0, this, [this] {
        mWindow = mBuild();
        // A hidden window's layouts wait for it to be shown. They are worked
        // out while the splash is still up (Qt polishes a new window on its
        // own), so that showing the window leaves little but its painting.
        if (!mHoldOver) {
            if (QLayout *layout = mWindow->layout())
                layout->activate();
        }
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
