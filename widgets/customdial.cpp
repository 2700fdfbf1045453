/*
 * Turns mouse movement round the centre into an angle and a value, and paints the pointer rotated
 * by that angle. A press records the starting pointer angle, and each move adds the difference
 * from the last one, so the dial does not jump to where it was pressed.
 */
#include "widgets/customdial.h"

#include <QMouseEvent>
#include <QPainter>

CustomDial::CustomDial(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CustomDial::SetBackground(const QString &path)
{
    mBackgroundPath = path;
    mBackground.load(path);
    fitSize();
}

void CustomDial::SetPointer(const QString &path)
{
    mPointerPath = path;
    mPointer.load(path);
    fitSize();
}

void CustomDial::fitSize()
{
    // The background sets the size once its path is given, even if a pointer is loaded later. A
    // picture that failed to load leaves the size alone.
    const QPixmap &shape = mBackgroundPath.isEmpty() ? mPointer : mBackground;
    if (!shape.isNull())
        setFixedSize(shape.size());
}

void CustomDial::SetAngleRange(int min, int max)
{
    mRange = withAngleRange(mRange, min, max);
}

void CustomDial::SetRange(int min, int max)
{
    mRange.valueMin = min;
    mRange.valueMax = max;
}

void CustomDial::SetValue(int v)
{
    mValue = v;
    mAngle = dialAngleOf(mRange, v);
    update();
}

int CustomDial::pointerAngle(const QPoint &pos) const
{
    return dialPointerAngle(pos.x() - width() / 2, pos.y() - height() / 2);
}

void CustomDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mPressed = true;
    mLastPointerAngle = pointerAngle(event->localPos().toPoint());
    (mFocusTarget ? mFocusTarget : this)->setFocus(Qt::OtherFocusReason);
}

void CustomDial::mouseReleaseEvent(QMouseEvent *)
{
    mPressed = false;
}

void CustomDial::mouseMoveEvent(QMouseEvent *event)
{
    if (!mPressed)
        return;
    const int a = pointerAngle(event->localPos().toPoint());
    const int b = mLastPointerAngle;
    mLastPointerAngle = a;
    // Drops a jump larger than the limit. The last pointer angle is already updated, so the next
    // move is measured from here.
    if (qAbs(a - b) > dialMaxDragStep)
        return;
    // The qMax keeps the upper bound from falling below the lower one, which qBound requires.
    mAngle = qBound(mRange.angleMin, mAngle + (a - b), qMax(mRange.angleMin, mRange.angleMax));
    const int v = dialValueOf(mRange, mAngle);
    // Several angles can share a value, so the pointer may turn without a signal.
    if (v != mValue) {
        mValue = v;
        emit valueChanged(v);
    }
    update();
}

void CustomDial::paintEvent(QPaintEvent *)
{
    const int angle = qBound(mRange.angleMin, mAngle, qMax(mRange.angleMin, mRange.angleMax));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!mBackgroundPath.isEmpty())
        p.drawPixmap(rect(), mBackground);
    // Moves the origin to the centre and back, so that the rotation turns about the middle of the
    // widget.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle);
    p.translate(-width() / 2.0, -height() / 2.0);
    if (!mPointerPath.isEmpty()) {
        p.drawPixmap(rect(), mPointer);
        return;
    }
    p.setPen(QPen(QColor("#44888b"), 0.5));
    p.setBrush(Qt::white);
    // At angle 0 the needle hangs down, from 2 pixels above the centre to 14 below.
    p.drawRoundedRect(
        QRectF(width() / 2.0 - 2, height() / 2.0 - 2, 4, 16), 120, 90, Qt::RelativeSize);
}
