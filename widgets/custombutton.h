#pragma once
// Press-and-hold step button: a press gives one step, holding repeats it.
// Pressed from the keyboard (Space, or Return in a dialog) it gives one step.

#include <QPushButton>
#include <QTimer>

class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget *parent = nullptr);

    // Delay of the first step and interval of the repeats, in ms.
    int mFirstStepMs = 100;
    int mRepeatMs = 200;

signals:
    void mouseClicked();
    void rightButtonClicked(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void slotTimerTimeOut();
    void SLOT_PressTimeOut();

private:
    QTimer mFirstStepTimer;
    QTimer mRepeatTimer;
};
