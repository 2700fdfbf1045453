/*
 * Supplies the delay groups' entries, colours and storage to the menu button it derives from. The
 * chosen group lives in the shared delayLinkGroups array, not in the button, so UpdateStyle()
 * reads it back from there and must be called again when something else changes the array or
 * mChannel.
 */
#include "widgets/delaylinkbutton.h"

#include "device/globaldata.h"
#include "widgets/delayrules.h"
#include "widgets/linkmenuitem.h"

#include <QLabel>

namespace {
const QPoint menuOffset(-2, 2);

bool validChannel(int ch)
{
    return ch >= 0 && ch < outputChannelCount;
}
} // namespace

DelayLinkButton::DelayLinkButton(QWidget *parent)
    : LinkMenuButton(parent)
{
    // The skin's style sheet and UpdateStyle() address the button by it.
    setObjectName(QStringLiteral("QBtn_CH_DelayBTN"));
    // Virtual calls made from this constructor reach this class's overrides, which they would not
    // during the base constructor.
    BuildMenu();
}

int DelayLinkButton::entryCount() const
{
    return delayGroupEntries;
}

QWidget *DelayLinkButton::newEntryWidget(int i) const
{
    auto *row = new LinkMenuItem;
    auto *label = new QLabel(i == 0 ? tr("取消联调") : tr("联调") + QString::number(i), row);
    // No layout manages the label; it takes the size the row has now.
    label->setGeometry(row->rect());
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("padding-top:-2px;color:") + delayGroupColour(i));
    return row;
}

void DelayLinkButton::UpdateStyle()
{
    // A channel out of range is coloured like the cancel entry instead of indexing the array.
    const QString c = delayGroupColour(validChannel(mChannel) ? delayLinkGroups[mChannel] : 0);
    setStyleSheet(QStringLiteral("QPushButton#QBtn_CH_DelayBTN:checked{border:1px solid ") + c
        + QStringLiteral(";color:") + c + QStringLiteral(";}"));
}

void DelayLinkButton::applyGroup(int group)
{
    // A bad channel or group leaves the array as it was.
    if (validChannel(mChannel) && group >= 0 && group < delayGroupEntries)
        delayLinkGroups[mChannel] = group;
    UpdateStyle();
}

QPoint DelayLinkButton::menuPos() const
{
    return mapToGlobal(QPoint(menuOffset.x(), height() + menuOffset.y()));
}
