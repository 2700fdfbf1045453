#pragma once
// Rules of the channel widgets: the role menu's layout and the roles already
// taken, where a link group lives, the load-mode texts and the name plate.

#include "device/outputindex.h"
#include "device/wireformat.h"

#include <QRect>
#include <QSet>
#include <QString>
#include <QVector>

// Role menu. A row is a side title (left / right) or a role; Front and Rear
// rows show short band names, the other submenus the full role names.
enum RoleMenuRow
{
    RowLeftTitle = -1,
    RowRightTitle = -2
};
struct RoleSubmenu
{
    const char *title; // translated in the context CH_Map_Button
    bool bandNames;
    QVector<int> rows; // role codes or RoleMenuRow titles
};
extern const QVector<RoleSubmenu> roleSubmenus;
// Band name (untranslated) of a Front or Rear role, or null.
const char *roleBandName(int role);
// Roles that two or more existing channels carry (0 excluded).
QSet<int> takenRoles(bool cascade);

// Link groups: dataType OutputDataType is an output channel, any other the
// music record.
int linkGroupOf(int dataType, int channel);
void writeLinkGroup(int dataType, int channel, int group);
// Button text of a group: the number, empty for none.
QString linkGroupText(int group);

// Amplifier load mode of a unit.
quint8 &loadModeByte(Unit device);
QString loadModeText(int mode);

// Channel name plate.
QString channelName(int ch);
QString channelPowerText(int ch);
int channelPowerFontSize(int ch, double scale);
// The power line under the name: it ends at the plate's lower edge and is at
// least a line of its font (lineHeight) tall, so that its foot stays inside.
QRect channelPowerRect(int ch, const QSize &widget, int iconWidth, double scale, int lineHeight);
QRect channelNameRect(const QSize &widget, int iconWidth);
