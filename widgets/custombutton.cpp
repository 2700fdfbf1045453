#include "widgets/custombutton.h"

#include <QGuiApplication>
#include <QMouseEvent>

CustomButton::CustomButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(&mFirstStepTimer, &QTimer::timeout, this, &CustomButton::slotTimerTimeOut);
    connect(&mRepeatTimer, &QTimer::timeout, this, &CustomButton::SLOT_PressTimeOut);
    // Only a key clicks the button: the mouse's press never reaches the push
    // button's own handling.
    connect(this, &QAbstractButton::clicked, this, &CustomButton::mouseClicked);
}

void CustomButton::mousePressEvent(QMouseEvent *event)
{
    // The push button's own handling is skipped: the button never looks
    // pressed and the mouse never makes it emit clicked().
    if (event->button() != Qt::LeftButton)
        return;
    mFirstStepTimer.start(mFirstStepMs);
    mRepeatTimer.start(mRepeatMs);
}

void CustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(mapToGlobal(event->localPos().toPoint()));
    mRepeatTimer.stop();
}

// While held the button keeps the mouse and Qt holds back its leave event
// until the release, so a hold that wanders off the button ends here.
void CustomButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!rect().contains(event->localPos().toPoint()))
        mRepeatTimer.stop();
    QPushButton::mouseMoveEvent(event);
}

// A hold ends also when its release never reaches the button.
void CustomButton::leaveEvent(QEvent *event)
{
    mRepeatTimer.stop();
    QPushButton::leaveEvent(event);
}

void CustomButton::hideEvent(QHideEvent *event)
{
    mRepeatTimer.stop();
    QPushButton::hideEvent(event);
}

void CustomButton::changeEvent(QEvent *event)
{
    if ((event->type() == QEvent::EnabledChange && !isEnabled())
        || (event->type() == QEvent::ActivationChange && !isActiveWindow()))
        mRepeatTimer.stop();
    QPushButton::changeEvent(event);
}

void CustomButton::slotTimerTimeOut()
{
    mFirstStepTimer.stop();
    emit mouseClicked();
}

void CustomButton::SLOT_PressTimeOut()
{
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !isVisible() || !isEnabled()) {
        mRepeatTimer.stop();
        return;
    }
    emit mouseClicked();
}
