#pragma once
// The round input-signal lamp: pulses while shown and hides itself when no
// status reply has re-armed it for a while.

#include "widgets/indicatorrules.h"

#include <QTimer>
#include <QWidget>

class SignalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SignalWidget(QWidget *parent = nullptr);

    void StartAutoOff();
    void SetBlink(bool on);
    int level() const { return mPulse.level; }

    // Pulse interval and auto-off time, in ms.
    int mBlinkMs = 160;
    int mAutoOffMs = 3000;

public slots:
    void nextAnimationFrame();
    void CloseSingle_Buffer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Pulse mPulse;
    QTimer *mBlinkTimer;
    QTimer *mAutoOffTimer;
};
