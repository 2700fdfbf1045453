/*
 * While the timer runs, each tick advances the pulse one step through nextPulse and requests a
 * repaint; stopping it leaves the pulse at its last level.
 */
#include "widgets/channelanimationframe.h"

#include <QPainter>

ChannelAnimationFrame::ChannelAnimationFrame(QWidget *parent)
    : QWidget(parent)
    , mTimer(new QTimer(this))
{
    connect(mTimer, &QTimer::timeout, this, &ChannelAnimationFrame::nextAnimationFrame);
}

void ChannelAnimationFrame::SetAnimating(bool on)
{
    if (on)
        mTimer->start(mFrameMs);
    else
        mTimer->stop();
}

void ChannelAnimationFrame::nextAnimationFrame()
{
    mPulse = nextPulse(mPulse);
    update();
}

void ChannelAnimationFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Each level adds a tenth of opacity: level 3 paints at 30 %.
    p.setOpacity(mPulse.level * 0.1);
    p.fillRect(rect(), mColour);
}
