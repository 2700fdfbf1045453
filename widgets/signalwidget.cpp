/*
 * Paints a green ellipse whose opacity follows a pulse that one timer advances, while a second
 * timer stops both and hides the widget.
 */
#include "widgets/signalwidget.h"

#include <QPainter>

SignalWidget::SignalWidget(QWidget *parent)
    : QWidget(parent)
    , mBlinkTimer(new QTimer(this))
    , mAutoOffTimer(new QTimer(this))
{
    connect(mBlinkTimer, &QTimer::timeout, this, &SignalWidget::nextAnimationFrame);
    connect(mAutoOffTimer, &QTimer::timeout, this, &SignalWidget::CloseSingle_Buffer);
}

void SignalWidget::StartAutoOff()
{
    // Starting a running timer begins its interval again, so each call puts off the hiding by the
    // full mAutoOffMs.
    mAutoOffTimer->start(mAutoOffMs);
}

void SignalWidget::SetBlink(bool on)
{
    if (on)
        mBlinkTimer->start(mBlinkMs);
    else
        mBlinkTimer->stop();
}

void SignalWidget::nextAnimationFrame()
{
    mPulse = nextPulse(mPulse);
    update();
}

void SignalWidget::CloseSingle_Buffer()
{
    mBlinkTimer->stop();
    mAutoOffTimer->stop();
    hide();
}

void SignalWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#05ff01"));
    // Level 3 paints at opacity 0.3, level 10 is opaque.
    p.setOpacity(mPulse.level * 0.1);
    p.drawEllipse(rect());
}
