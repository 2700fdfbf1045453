#pragma once
// The slider of every page: a groove of two skin pictures (empty and fill,
// revealed up to the thumb) and a thumb picture; clicks and drags map to an
// integer value. The orientation follows the groove picture's shape.

#include "widgets/sliderrules.h"

#include <QPixmap>
#include <QWidget>

class PixmapSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapSlider(QWidget *parent = nullptr);

    void SetGroovePixmaps(const QString &background, const QString &fill);
    void SetThumbPixmaps(const QString &normal, const QString &focus);
    void SetMargins(int left, int top, int right, int bottom);
    void SetRange(int minimum, int maximum);
    void SetValue(int value, bool notify);
    void SetFocusWidget(QWidget *widget, bool use);
    void StepUp();
    void StepDown();
    int value() const { return mValue; }

    // The next StepDown re-applies the value instead of stepping.
    bool mSnapNextStepDown = false;

signals:
    void sliderClicked();
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int axisOf(const QPoint &p) const;
    int thumbCentre() const;

    SliderGeometry mGeometry;
    int mValue = 0;
    static constexpr int mStep = 1;
    QPixmap mBackground;
    QPixmap mFill;
    QPixmap mThumb;
    QPixmap mFocusThumb;
    bool mFocused = false;
    bool mDragging = false;
    int mGrabOffset = 0;
    QWidget *mFocusWidget = nullptr;
    bool mUseFocusWidget = false;
};
