/*
 * A left press moves the focus and emits sliderClicked before the slider handles the press, so
 * listeners run ahead of any value change it causes.
 */
#include "widgets/customslider.h"

#include <QMouseEvent>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
}

void CustomSlider::SetFocusWidget(QWidget *widget, bool use)
{
    mFocusWidget = widget;
    mUseFocusWidget = use;
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QWidget *target = mUseFocusWidget && mFocusWidget ? mFocusWidget : this;
        target->setFocus(Qt::OtherFocusReason);
        emit sliderClicked();
    }
    QSlider::mousePressEvent(event);
}

void CustomSlider::wheelEvent(QWheelEvent *event)
{
    // Without focus the wheel event passes on to the parent, which can scroll instead.
    if (hasFocus())
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
