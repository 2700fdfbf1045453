#pragma once
// A push button that acts on a delayed left click: a press starts a timer
// whose end is the click, and a double click within that time cancels it.
// The button is never pressed down, so it never emits clicked().

#include <QPushButton>
#include <QTimer>

class DelayedClickButton : public QPushButton
{
    Q_OBJECT
public:
    DelayedClickButton(int delayMs, QWidget *parent);

    // Delay from a left press to the click, in ms.
    int mClickDelayMs;

signals:
    void doubleClicked();
    void rightButtonClicked(QPoint pos);

protected:
    virtual void delayedClick() = 0;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void slotTimerTimeOut();

private:
    QTimer mClickTimer;
};
