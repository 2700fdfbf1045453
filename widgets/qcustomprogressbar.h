#pragma once
// Circular progress indicator of the loading overlay: a pie of the front
// picture grows clockwise from twelve o'clock; in busy mode it sweeps back
// and forth under a caption of the caller's choice.

#include "widgets/indicatorrules.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QCustomProgressbar : public QWidget
{
    Q_OBJECT
public:
    explicit QCustomProgressbar(QWidget *parent = nullptr);

    void SetPercent(int value);
    void SetMaximum(int maximum) { mMaximum = maximum; }
    void StartAnimation();
    void StopAnimation();
    void SetText(const QString &text);
    int angle() const { return mSweep.angle; }
    int value() const { return mValue; }
    bool isBusy() const { return mBusy; }

    // Busy-mode frame interval and the pause before a full circle empties, in ms.
    int mFrameMs = 50;
    int mResetMs = 300;

public slots:
    void ResetPersent();
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Sweep mSweep;
    int mValue = 0;
    int mMaximum = 100;
    QString mCaption;
    bool mBusy = false;
    QTimer *mAnimationTimer;
    QPixmap mBack;
    QPixmap mFront;
    QPixmap mFrontBrush; // mFront at the size of the drawn square
};
