/*
 * Tells single, double and right clicks apart with one timer. A left press starts it, its timeout
 * calls the subclass's delayedClick(), and a double click stops it first.
 */
#include "widgets/delayedclickbutton.h"

#include <QMouseEvent>

DelayedClickButton::DelayedClickButton(int delayMs, QWidget *parent)
    : QPushButton(parent)
    , mClickDelayMs(delayMs)
{
    connect(&mClickTimer, &QTimer::timeout, this, &DelayedClickButton::slotTimerTimeOut);
}

void DelayedClickButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mClickTimer.start(mClickDelayMs);
}

void DelayedClickButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
}

void DelayedClickButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base widget hands the second press to mousePressEvent first.
    QWidget::mouseDoubleClickEvent(event);
    // The base call above has just restarted the timer through mousePressEvent, so the stop must
    // follow it.
    if (event->button() == Qt::LeftButton) {
        mClickTimer.stop();
        emit doubleClicked();
    }
}

void DelayedClickButton::slotTimerTimeOut()
{
    // The timer repeats by default; stopping it before delayedClick() prevents further timeouts
    // while that call runs, even if it opens a menu with its own event loop.
    mClickTimer.stop();
    delayedClick();
}
