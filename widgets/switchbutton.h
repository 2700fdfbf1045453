#pragma once
// Two-sided switch: two checkable halves of which exactly one is checked,
// the checked half drawn on a blue rounded background.

#include <QWidget>

class QPushButton;

class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    void UpdateTexts();
    void SetMode(int mode);
    void SetCornerRadius(int radius);
    void SetState(bool right);
    bool state() const { return mState; }
    QPushButton *leftButton() const { return mLeft; }
    QPushButton *rightButton() const { return mRight; }

signals:
    void changeType(int type);

public slots:
    void Slot_PGCall_func();
    void Slot_PGSave_func();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *mLeft;
    QPushButton *mRight;
    bool mState = false;
    quint8 mMode = 1;
    int mRadius = 6;
};
