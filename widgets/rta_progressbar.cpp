/*
 * Shows a level as a bar and a peak line that jump up at once and sink on separate timers.
 * SetValue only ever raises the two levels; the timer slots lower them, and paintEvent reads them.
 */
#include "widgets/rta_progressbar.h"

#include "widgets/gaugerules.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// One unit less; the timer stops once the level is empty.
void fall(int &level, QTimer *timer)
{
    // The fall goes on to zero whatever value was last set, so a steady level has to be sent
    // repeatedly. At the default intervals, a bar at 30 is empty after 600 ms and its peak line
    // after 3 s.
    if (level > 0)
        --level;
    if (level <= 0)
        timer->stop();
}

} // namespace

RTA_ProgressBar::RTA_ProgressBar(QWidget *parent)
    : QWidget(parent)
    , mBarTimer(new QTimer(this))
    , mPeakTimer(new QTimer(this))
{
    connect(mBarTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTALine_Buffer);
    connect(mPeakTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTA_Buffer);
}

void RTA_ProgressBar::SetRange(int min, int max)
{
    mMinimum = min;
    mMaximum = max;
}

void RTA_ProgressBar::SetValue(int value)
{
    // The inner qMax keeps the bounds in order if the maximum is below the minimum.
    mValue = qBound(mMinimum, value, qMax(mMinimum, mMaximum));
    if (mValue > mBarLevel) {
        mBarLevel = mValue;
        // Restarting the timer gives a raised level a full interval before its first drop.
        if (mValue > 0)
            mBarTimer->start(mBarFallMs);
    }
    if (mValue > mPeakLevel) {
        mPeakLevel = mValue;
        if (mValue > 0)
            mPeakTimer->start(mPeakFallMs);
    }
    update();
}

void RTA_ProgressBar::RTALine_Buffer()
{
    fall(mBarLevel, mBarTimer);
    update();
}

void RTA_ProgressBar::RTA_Buffer()
{
    fall(mPeakLevel, mPeakTimer);
    update();
}

void RTA_ProgressBar::paintEvent(QPaintEvent *)
{
    const int w = width(), h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Spans the whole widget, not the bar, so a low bar shows only the green end.
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, QColor("#f80000"));
    gradient.setColorAt(0.5, QColor("#f6ff07"));
    gradient.setColorAt(1, QColor("#01ff00"));
    const int bar = meterLevelHeight(h, mBarLevel, mMaximum);
    p.fillRect(QRect(0, h - bar, w, bar), gradient);
    const int peak = meterLevelHeight(h, mPeakLevel, mMaximum);
    p.fillRect(QRect(0, h - peak, w, 2), QColor("#fff"));
}
