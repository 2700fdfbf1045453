#include "widgets/freelinkbutton.h"

#include "device/globaldata.h"
#include "widgets/channelrules.h"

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
        auto *label = new QLabel(cancel ? tr("取消联调") : tr("联调 ") + QString::number(n));
        const QString name = QStringLiteral("LinkActLabel") + QString::number(n);
        label->setObjectName(name);
        label->setFixedSize(int(80 * uiScale), int(30 * uiScale));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QStringLiteral("QLabel#%1{color:#010001;background:#c7cdd1;%2}"
                           "QLabel#%1:hover{background:#58646e;color:#fff;}")
                .arg(name, i > 0 ? QStringLiteral("border-top:1px solid #8b969d;") : QString()));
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
