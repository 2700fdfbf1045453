#pragma once
// A level meter: a gradient bar that falls one unit every 20 ms and a peak
// line that falls one unit every 100 ms after the level that raised them.

#include <QTimer>
#include <QWidget>

class RTA_ProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTA_ProgressBar(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetValue(int value);
    int barLevel() const { return mBarLevel; }
    int peakLevel() const { return mPeakLevel; }

    // Fall intervals of the bar and the peak line, in ms.
    int mBarFallMs = 20;
    int mPeakFallMs = 100;

private slots:
    void RTALine_Buffer();
    void RTA_Buffer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mValue = 0;
    int mMinimum = 0;
    int mMaximum = 60;
    int mBarLevel = 0;
    int mPeakLevel = 0;
    QTimer *mBarTimer;
    QTimer *mPeakTimer;
};
