/*
 * Holds a value and an angle side by side: SetValue derives the angle from the value, a drag
 * derives the value from the angle, and the drag alone emits valueChanged.
 */
#pragma once
// A rotary dial drawn from a background and a pointer picture, or with a
// painted needle; dragging round the centre turns it.

#include "widgets/gaugerules.h"

#include <QPixmap>
#include <QWidget>

class CustomDial : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDial(QWidget *parent = nullptr);

    void SetBackground(const QString &path);
    void SetPointer(const QString &path);
    void SetAngleRange(int min, int max);
    void SetRange(int min, int max);
    // Set the ranges first, since changing them later does not recompute the angle.
    void SetValue(int v);
    // The widget that gets the focus on a left press, or the dial itself if null. It is not owned
    // and must outlive its use here.
    void SetFocusTarget(QWidget *w) { mFocusTarget = w; }

    int value() const { return mValue; }
    int angle() const { return mAngle; }
    DialRange range() const { return mRange; }

signals:
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int pointerAngle(const QPoint &pos) const;
    void fitSize();

    bool mPressed = false;
    DialRange mRange;
    int mValue = 0;
    int mAngle = 0;
    int mLastPointerAngle = 0;
    QString mBackgroundPath;
    QString mPointerPath;
    QPixmap mBackground;
    QPixmap mPointer;
    QWidget *mFocusTarget = nullptr;
};
