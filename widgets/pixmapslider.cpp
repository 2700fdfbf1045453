/*
 * Paints a slider from skin pictures and turns presses and drags into an integer value. Picture
 * sizes, margins and range are gathered in mGeometry, from which both painting and hit testing
 * take the thumb's place, so the two agree. Steps, clicks and drags all change the value through
 * SetValue, which limits it, signals on request and repaints.
 */
#include "widgets/pixmapslider.h"

#include "device/globaldata.h"
#include "widgets/buttonrules.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>

PixmapSlider::PixmapSlider(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

void PixmapSlider::SetGroovePixmaps(const QString &background, const QString &fill)
{
    mBackground = scaledPixmap(background);
    // The fill gets the background's size because paintEvent cuts it with the same rectangle it
    // draws to.
    mFill = loadScaledTo(fill, mBackground.size());
    mGeometry.groove = mBackground.size();
    // A square groove counts as vertical.
    mGeometry.vertical = mBackground.width() <= mBackground.height();
    setFixedSize(mGeometry.groove);
}

void PixmapSlider::SetThumbPixmaps(const QString &normal, const QString &focus)
{
    mThumb = scaledPixmap(normal);
    // Equal sizes keep the thumb in place when the focus picture replaces the normal one.
    mFocusThumb = loadScaledTo(focus, mThumb.size());
    mGeometry.thumb = mThumb.size();
}

// Margins come in unscaled skin units: at a uiScale of 1.5, 10 becomes 15.
void PixmapSlider::SetMargins(int left, int top, int right, int bottom)
{
    mGeometry.left = nearest(left * uiScale);
    mGeometry.top = nearest(top * uiScale);
    mGeometry.right = nearest(right * uiScale);
    mGeometry.bottom = nearest(bottom * uiScale);
}

// The current value is not limited to the new range until the next SetValue.
void PixmapSlider::SetRange(int minimum, int maximum)
{
    mGeometry.minimum = minimum;
    mGeometry.maximum = maximum;
}

void PixmapSlider::SetValue(int value, bool notify)
{
    // The minimum is applied last and so wins in an inverted range.
    mValue = qMax(qMin(value, mGeometry.maximum), mGeometry.minimum);
    // Sent even if the value did not change; slots already read the new one from value().
    if (notify)
        emit valueChanged(mValue);
    update();
}

// The widget is not owned and is held by a plain pointer, so replace it here before it is
// destroyed.
void PixmapSlider::SetFocusWidget(QWidget *widget, bool use)
{
    mFocusWidget = widget;
    mUseFocusWidget = use;
}

void PixmapSlider::StepUp()
{
    SetValue(qMin(mGeometry.maximum, mValue + mStep), true);
}

void PixmapSlider::StepDown()
{
    if (mSnapNextStepDown) {
        // Cleared before the signal goes out, so a slot may set it again.
        mSnapNextStepDown = false;
        SetValue(qMax(mGeometry.minimum, mValue), true);
        return;
    }
    SetValue(qMax(mGeometry.minimum, mValue - mStep), true);
}

int PixmapSlider::axisOf(const QPoint &p) const
{
    return mGeometry.vertical ? p.y() : p.x();
}

int PixmapSlider::thumbCentre() const
{
    return sliderPos(mGeometry, sliderDrawnValue(mGeometry, mValue));
}

void PixmapSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int c = thumbCentre();
    const QRect fill = sliderFillRect(mGeometry, c);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawPixmap(QRect(QPoint(0, 0), mGeometry.groove), mBackground);
    // Source and target are the same rectangle, so the fill picture is uncovered in place, not
    // stretched.
    p.drawPixmap(fill, mFill, fill);
    p.drawPixmap(sliderThumbRect(mGeometry, c), mFocused ? mFocusThumb : mThumb);
}

void PixmapSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->localPos().toPoint();
    const int c = thumbCentre();
    mDragging = sliderThumbRect(mGeometry, c).contains(point);
    const int p = axisOf(point);
    const int half = (mGeometry.vertical ? mGeometry.thumb.height() : mGeometry.thumb.width()) / 2;
    // Keeps the thumb from jumping to the pointer: with the centre at 100, a press at 104 stores
    // 4, and a drag to 114 asks for 110.
    mGrabOffset = qAbs(p - c) <= half ? p - c : 0;
    const int direction
        = sliderClickDirection(mGeometry, sliderLimit(mGeometry, p - mGrabOffset), c);
    // A press beside the thumb moves the value by one step; it does not jump to the pointer.
    if (direction != 0)
        SetValue(mValue + direction * mStep, true);
    mFocused = true;
    if (mUseFocusWidget && mFocusWidget) {
        if (!mFocusWidget->hasFocus())
            mFocusWidget->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::MouseFocusReason);
    }
    update();
    emit sliderClicked();
    QWidget::mousePressEvent(event);
}

void PixmapSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (mDragging && sliderMaps(mGeometry)) {
        const int q = sliderLimit(mGeometry, axisOf(event->localPos().toPoint()) - mGrabOffset);
        // Moves that leave the thumb where it is send no signal.
        if (q != thumbCentre())
            SetValue(sliderDrawnValue(mGeometry, sliderValueAt(mGeometry, q)), true);
    }
    QWidget::mouseMoveEvent(event);
}

void PixmapSlider::mouseReleaseEvent(QMouseEvent *event)
{
    mDragging = false;
    QWidget::mouseReleaseEvent(event);
}

void PixmapSlider::focusOutEvent(QFocusEvent *event)
{
    mFocused = false;
    update();
    QWidget::focusOutEvent(event);
}
