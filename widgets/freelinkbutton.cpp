/*
 * Opens a menu of link groups on a delayed left click and writes the chosen group for mDataType
 * and mChannel. The menu is built on first use and dropped by RebuildMenu(), so mCascadeEntries
 * remembers which entries to show while no menu exists. UpdateText() reads the stored group back
 * rather than keeping a copy.
 */
#include "widgets/freelinkbutton.h"

#include "device/globaldata.h"
#include "widgets/channelrules.h"
#include "widgets/linkmenulabel.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>
#include <utility>

FreeLinkButton::FreeLinkButton(QWidget *parent)
    : DelayedClickButton(220, parent)
{
    setCheckable(true);
}

QMenu *FreeLinkButton::menu()
{
    if (!mMenu)
        BuildMenu();
    return mMenu;
}

QWidgetAction *FreeLinkButton::entry(int i)
{
    // Builds the menu if needed, so mEntries is filled before it is read; i must lie within 0 to
    // 12.
    menu();
    return mEntries[i];
}

void FreeLinkButton::BuildMenu()
{
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("QMenu_LinkBtn"));
    for (int i = 0; i < entryCount; ++i) {
        const int n = i + 1;
        const bool cancel = i == entryCount - 1;
        auto *entry = new QWidgetAction(mMenu);
        QLabel *label = newLinkMenuLabel(cancel ? tr("取消联调") : tr("联调 ") + QString::number(n),
            i, QSize(int(80 * uiScale), int(30 * uiScale)));
        entry->setDefaultWidget(label);
        // Entries 0 to 11 carry groups 1 to 12, and the last carries 0, which cancels the link.
        entry->setData(cancel ? 0 : n);
        mMenu->addAction(entry);
        mEntries[i] = entry;
    }
    connect(mMenu, &QMenu::triggered, this, &FreeLinkButton::SLOT_Link_Changed);
    showCascadeEntries();
}

void FreeLinkButton::UpdateActionVisibility()
{
    mCascadeEntries = cascadePresent != 0;
    showCascadeEntries();
}

void FreeLinkButton::showCascadeEntries()
{
    if (!mMenu)
        return;
    // Groups 7 to 12 are shown only while a cascade is present.
    for (int i = 6; i < 12; ++i)
        mEntries[i]->setVisible(mCascadeEntries);
}

void FreeLinkButton::UpdateText()
{
    setText(linkGroupText(linkGroupOf(mDataType, mChannel)));
}

// The next opening builds the menu again, in the language and scale of then.
void FreeLinkButton::RebuildMenu()
{
    // Deleting the menu also deletes its entries, leaving mEntries stale; the null mMenu keeps the
    // other methods from using them until the next build.
    delete std::exchange(mMenu, nullptr);
    UpdateActionVisibility();
    UpdateText();
}

void FreeLinkButton::SLOT_Link_Changed(QAction *mAct)
{
    // Written before the text is refreshed and the signal sent, so listeners find the new group in
    // place.
    writeLinkGroup(mDataType, mChannel, mAct->data().toInt());
    UpdateText();
    emit mouseClicked();
}

void FreeLinkButton::delayedClick()
{
    menu()->exec(mapToGlobal(QPoint(width(), 0)));
}
