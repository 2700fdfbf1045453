/*
 * Turns a delayed click into a menu choice: the menu's triggered signal brings the chosen action
 * to the slot, which passes the group stored in it to applyGroup and then emits mouseClicked.
 * BuildMenu must run before the first click, and not from this class's constructor, because it
 * calls pure virtual functions.
 */
#include "widgets/linkmenubutton.h"

#include <QMenu>
#include <QWidgetAction>

namespace {
constexpr int clickDelayMs = 220;
}

LinkMenuButton::LinkMenuButton(QWidget *parent)
    : DelayedClickButton(clickDelayMs, parent)
{
    setCheckable(true);
}

void LinkMenuButton::BuildMenu()
{
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("QMenu_LinkBtn"));
    mEntries.clear();
    for (int i = 0; i < entryCount(); ++i) {
        auto *entry = new QWidgetAction(mMenu);
        entry->setDefaultWidget(newEntryWidget(i));
        entry->setData(entryGroup(i));
        mMenu->addAction(entry);
        mEntries.append(entry);
    }
    connect(mMenu, &QMenu::triggered, this, &LinkMenuButton::SLOT_Link_Changed);
}

void LinkMenuButton::RebuildMenu()
{
    disconnect(mMenu, &QMenu::triggered, nullptr, nullptr);
    // The menu owns its entry actions and deletes them too; BuildMenu then clears the old pointers
    // without reading them.
    delete mMenu;
    BuildMenu();
}

void LinkMenuButton::SLOT_Link_Changed(QAction *mAct)
{
    applyGroup(mAct->data().toInt());
    emit mouseClicked();
}

void LinkMenuButton::delayedClick()
{
    mMenu->exec(menuPos());
}
