#pragma once
// Chooses the amplifier load mode of one unit: 4 ohm or 2 ohm PSE (the
// unit's last two outputs bridged).

#include "device/outputindex.h"

#include <QPushButton>

class QAction;
class QMenu;

class AomuMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit AomuMenu(QWidget *parent = nullptr);

    void UpdateText();
    QMenu *menu() const { return mMenu; }

    Unit mDevice = Unit::First;

signals:
    void valueChanged(Unit device);

private slots:
    void popupmenu();
    void Slot_m4amAction();
    void Slot_m2amPseAction();

private:
    void setMode(int mode);

    QMenu *mMenu;
};
