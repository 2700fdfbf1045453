#pragma once
// A plain slider that hands the keyboard focus to a chosen widget when
// pressed and takes the wheel only while it has the focus, so that an
// unfocused slider lets a scrolling page scroll.

#include <QSlider>

class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);

    void SetValue(int value) { setValue(value); }
    void SetRange(int min, int max) { setRange(min, max); }
    void StepUp() { setValue(value() + 1); }
    void StepDown() { setValue(value() - 1); }
    void SetFocusWidget(QWidget *widget, bool use);

signals:
    void sliderClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *mFocusWidget = nullptr;
    bool mUseFocusWidget = false;
};
