#pragma once
// A frame that pulses its whole area in a dark blue while animated.

#include "widgets/indicatorrules.h"

#include <QTimer>
#include <QWidget>

class ChannelAnimationFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelAnimationFrame(QWidget *parent = nullptr);

    void SetAnimating(bool on);
    int level() const { return mPulse.level; }

    // Pulse interval, in ms.
    int mFrameMs = 120;

private slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mColour { "#053154" };
    Pulse mPulse;
    QTimer *mTimer;
};
