#pragma once
// Horizontal bar gauge of the device temperature: a dark track filling from
// the left with a green-yellow-red gradient, cut into 2-pixel segments.

#include <QWidget>

class TempLightPack : public QWidget
{
    Q_OBJECT
public:
    explicit TempLightPack(QWidget *parent = nullptr);

    void SetValue(int v);
    void SetRange(int min, int max);
    int value() const { return mValue; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mValue = 0;
    int mMinimum = 0;
    int mMaximum = 100;
};
