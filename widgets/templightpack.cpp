/*
 * Paints the gauge in three layers: the track, the fill for the clamped value, and the dark lines
 * that cut both into segments. SetRange neither clamps the stored value again nor repaints, so it
 * belongs before SetValue.
 */
#include "widgets/templightpack.h"

#include "widgets/indicatorrules.h"

#include <QLinearGradient>
#include <QPainter>

TempLightPack::TempLightPack(QWidget *parent)
    : QWidget(parent)
{
}

void TempLightPack::SetValue(int v)
{
    mValue = v;
    if (mValue > mMaximum)
        mValue = mMaximum;
    if (mValue < mMinimum)
        mValue = mMinimum;
    update();
}

void TempLightPack::SetRange(int min, int max)
{
    mMinimum = min;
    mMaximum = max;
}

void TempLightPack::paintEvent(QPaintEvent *)
{
    const int w = width(), h = height();
    {
        // Each block ends its painter before the next one opens, as a widget takes only one active
        // painter at a time.
        QPainter track(this);
        track.setPen(Qt::NoPen);
        track.fillRect(QRect(0, 0, w, h), QColor("#2c333b"));
    }
    {
        QPainter fill(this);
        fill.setRenderHint(QPainter::Antialiasing);
        // Spans the whole widget, not the filled part, so a given spot keeps its colour whatever
        // the value.
        QLinearGradient gradient(0, 0, w, h);
        gradient.setColorAt(0.0, QColor("#01ff00"));
        gradient.setColorAt(0.5, QColor("#f6ff07"));
        gradient.setColorAt(1.0, QColor("#f80000"));
        fill.setPen(Qt::NoPen);
        fill.fillRect(QRect(0, 0, gaugeFillWidth(w, mValue, mMaximum), h), gradient);
    }
    QPainter segments(this);
    segments.setPen(QColor("#171d24"));
    // Integer half, inclusive: an odd width ends on a segment line.
    for (int i = 0; i <= w / 2; ++i)
        segments.drawLine(2 * i, 0, 2 * i, h);
}
