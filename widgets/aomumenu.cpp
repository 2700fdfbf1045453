/*
 * Offers a unit's two load modes in a popup menu and stores the choice in that unit's load mode
 * byte. The owner sets mDevice and then calls UpdateText, as the constructor gives the button no
 * text.
 */
#include "widgets/aomumenu.h"

#include "device/records.h"
#include "widgets/channelrules.h"
#include "widgets/showmessage.h"

#include <QMenu>

AomuMenu::AomuMenu(QWidget *parent)
    : QPushButton(parent)
    , mMenu(new QMenu(this))
{
    auto *four = new QAction(loadModeText(Load4Ohm), this);
    auto *pse = new QAction(loadModeText(Load2OhmPse), this);
    mMenu->addAction(four);
    mMenu->addAction(pse);
    connect(four, &QAction::triggered, this, &AomuMenu::Slot_m4amAction);
    connect(pse, &QAction::triggered, this, &AomuMenu::Slot_m2amPseAction);
    connect(this, &QPushButton::clicked, this, &AomuMenu::popupmenu);
}

void AomuMenu::UpdateText()
{
    setText(loadModeText(loadModeByte(mDevice)));
}

void AomuMenu::popupmenu()
{
    mMenu->exec(mapToGlobal(QPoint(width(), 0)));
}

void AomuMenu::setMode(int mode)
{
    loadModeByte(mDevice) = quint8(mode);
    UpdateText();
    emit valueChanged(mDevice);
}

void AomuMenu::Slot_m4amAction()
{
    setMode(Load4Ohm);
}

void AomuMenu::Slot_m2amPseAction()
{
    // Only a change to PSE asks first, and any answer other than 1 leaves the mode alone; choosing
    // PSE again skips the question but still stores and signals.
    if (loadModeByte(mDevice) != Load2OhmPse
        && showMessage(tr("切换模式将清空已设置的数据，为确保数据不丢失，请先进行保存"),
               MessageTips, ButtonsOkCancel, 0)
            != 1)
        return;
    setMode(Load2OhmPse);
}
