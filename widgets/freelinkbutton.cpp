#include "widgets/freelinkbutton.h"

#include "device/globaldata.h"
#include "widgets/channelrules.h"
#include "widgets/linkmenulabel.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

FreeLinkButton::FreeLinkButton(QWidget *parent)
    : DelayedClickButton(220, parent)
{
    setCheckable(true);
    BuildMenu();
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
        entry->setData(cancel ? 0 : n);
        mMenu->addAction(entry);
        mEntries[i] = entry;
    }
    connect(mMenu, &QMenu::triggered, this, &FreeLinkButton::SLOT_Link_Changed);
}

void FreeLinkButton::UpdateActionVisibility()
{
    for (int i = 6; i < 12; ++i)
        mEntries[i]->setVisible(cascadePresent != 0);
}

void FreeLinkButton::UpdateText()
{
    setText(linkGroupText(linkGroupOf(mDataType, mChannel)));
}

void FreeLinkButton::RebuildMenu()
{
    disconnect(mMenu, &QMenu::triggered, nullptr, nullptr);
    delete mMenu;
    BuildMenu();
    UpdateActionVisibility();
    UpdateText();
}

void FreeLinkButton::SLOT_Link_Changed(QAction *mAct)
{
    writeLinkGroup(mDataType, mChannel, mAct->data().toInt());
    UpdateText();
    emit mouseClicked();
}

void FreeLinkButton::delayedClick()
{
    mMenu->exec(mapToGlobal(QPoint(width(), 0)));
}
