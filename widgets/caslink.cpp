/*
 * Draws a fixed picture and, over it, a ring turned by mAngle; a timer run by SetAnimating
 * advances the angle and repaints.
 */
#include "widgets/caslink.h"

#include "widgets/gaugerules.h"
#include "widgets/theme.h"

#include <QPainter>
#include <QTimer>

CasLink::CasLink(QWidget *parent)
    : QWidget(parent)
    , mTimer(new QTimer(this))
    , mCentre(scaledPixmap(themePublicDir + QStringLiteral("bridge_ico")))
    , mRing(scaledPixmap(themePublicDir + QStringLiteral("bridgeO_ico")))
{
    connect(mTimer, &QTimer::timeout, this, &CasLink::nextAnimationFrame);
}

void CasLink::SetAnimating(bool on)
{
    // mFrameMs is read only here, so a new value acts at the next SetAnimating(true); stopping
    // leaves the ring at its present angle.
    if (on)
        mTimer->start(mFrameMs);
    else
        mTimer->stop();
}

void CasLink::nextAnimationFrame()
{
    mAngle = nextBridgeAngle(mAngle);
    update();
}

void CasLink::paintEvent(QPaintEvent *)
{
    const int w = width(), h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(rect(), mCentre);
    // With the origin moved to the middle, the rotation turns the ring about its own centre
    // instead of the widget's corner.
    p.translate(w / 2.0, h / 2.0);
    p.rotate(mAngle);
    p.drawPixmap(QRectF(-w / 2.0, -h / 2.0, w, h), mRing, QRectF(mRing.rect()));
}
