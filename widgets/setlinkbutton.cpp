/*
 * Applying a group writes it for the button's data type and channel, then rebuilds the caption
 * from what is stored.
 */
#include "widgets/setlinkbutton.h"

#include "widgets/channelrules.h"
#include "widgets/linkmenulabel.h"

#include <QLabel>

namespace {
// The entries of this menu keep their design size at every scale.
const QSize entrySize(80, 30);
} // namespace

SetLinkButton::SetLinkButton(QWidget *parent)
    : LinkMenuButton(parent)
{
    BuildMenu();
}

QWidget *SetLinkButton::newEntryWidget(int i) const
{
    const QString text = i == groupCount ? tr("取消联调") : tr("联调 ") + QString::number(i + 1);
    return newLinkMenuLabel(text, i, entrySize);
}

int SetLinkButton::entryGroup(int i) const
{
    // Entries 0 to 3 stand for groups 1 to 4; the last, entry 4, gives group 0, no link.
    return i == groupCount ? 0 : i + 1;
}

void SetLinkButton::UpdateText()
{
    setText(linkGroupText(linkGroupOf(mDataType, mChannel)));
}

void SetLinkButton::applyGroup(int group)
{
    writeLinkGroup(mDataType, mChannel, group);
    UpdateText();
}
