/*
 * Fixed tables and small functions that supply the channel widgets with menu rows, texts and
 * rectangles. Both table lookups stop at the first row that matches. Link groups and load modes
 * live in the device globals, while the name plate functions work from their arguments and fixed
 * constants alone.
 */
#include "widgets/channelrules.h"

#include "device/globaldata.h"
#include "device/roles.h"
#include "widgets/buttonrules.h"

// A role added to a submenu flagged true needs an entry in bandNames too, or roleBandName returns
// null for it.
const QVector<RoleSubmenu> roleSubmenus = {
    { QT_TRANSLATE_NOOP("CH_Map_Button", "前置"), true,
        { RowLeftTitle, 1, 2, 5, 3, 6, RowRightTitle, 7, 8, 11, 9, 12 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "后置"), true,
        { RowLeftTitle, 13, 25, 30, 14, 15, RowRightTitle, 16, 26, 31, 17, 18 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "中置"), false, { 19, 20, 21, 29 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "顶置"), false, { 32, 33, 34, 35 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "超低"), false, { 22, 23, 24 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "环绕"), false, { 27, 28 } },
    { QT_TRANSLATE_NOOP("CH_Map_Button", "备用"), false, { 36, 37 } },
};

namespace {

struct BandName
{
    QVector<int> roles;
    const char *name;
};

// "中高频" (the mid-high roles 4 and 10) has no place in the menu.
const BandName bandNames[] = {
    { { 1, 7, 13, 16 }, QT_TRANSLATE_NOOP("CH_Map_Button", "高频") },
    { { 2, 8, 25, 26 }, QT_TRANSLATE_NOOP("CH_Map_Button", "中频") },
    { { 3, 9, 14, 17 }, QT_TRANSLATE_NOOP("CH_Map_Button", "低频") },
    { { 4, 10 }, QT_TRANSLATE_NOOP("CH_Map_Button", "中高频") },
    { { 5, 11, 30, 31 }, QT_TRANSLATE_NOOP("CH_Map_Button", "中低频") },
    { { 6, 12, 15, 18 }, QT_TRANSLATE_NOOP("CH_Map_Button", "全频") },
};

struct PowerRow
{
    int firstPosition;
    const char *watts;
};

// Sorted by falling firstPosition, because channelPowerText takes the first row its position
// reaches: position 7 fails 10, passes 6 and gives 25W. The 0 row must stay last.
const PowerRow powerRows[] = { { 10, "100W" }, { 6, "25W" }, { 0, "50W" } };

} // namespace

const char *roleBandName(int role)
{
    for (const BandName &b : bandNames) {
        if (b.roles.contains(role))
            return b.name;
    }
    return nullptr;
}

QSet<int> takenRoles(bool cascade)
{
    // Only channels that exist: the cascaded unit's roles are stale without it.
    const int count = channelsInUse(cascade);
    QSet<int> seen, taken;
    for (int ch = 0; ch < count; ++ch) {
        const int role = roleCode(ch);
        if (role == 0)
            continue;
        // Test before inserting, so a role counts as taken only at its second sighting: roles 1,
        // 7, 1 give {1}.
        if (seen.contains(role))
            taken.insert(role);
        seen.insert(role);
    }
    return taken;
}

int linkGroupOf(int dataType, int channel)
{
    if (dataType != OutputDataType)
        return musicLinkGroup;
    // An index outside the table yields 0, which linkGroupText shows as empty.
    return channel >= 0 && channel < outputChannelCount ? outputLinkGroups[channel] : 0;
}

void writeLinkGroup(int dataType, int channel, int group)
{
    if (dataType != OutputDataType) {
        musicLinkGroup = group;
        currentImage.music.linkGroup = quint8(group);
        return;
    }
    if (channel < 0 || channel >= outputChannelCount)
        return;
    // The working table and the device image are written together so that they agree. The image
    // holds one byte, so a group has to fit in 0 to 255.
    outputLinkGroups[channel] = group;
    currentImage.outputs[channel].linkGroup = quint8(group);
}

QString linkGroupText(int group)
{
    return group == 0 ? QString() : QString::number(group);
}

quint8 &loadModeByte(Unit device)
{
    // Returns a reference into the chosen unit's block, so assigning to the result changes that
    // block.
    return (device == Unit::Cascaded ? cascadeSystemBlock : systemBlock).loadMode;
}

QString loadModeText(int mode)
{
    switch (mode) {
    case Load2Ohm:
        return QStringLiteral("2Ω");
    case Load2OhmPse:
        return QStringLiteral("2Ω PSE");
    default:
        return QStringLiteral("4Ω");
    }
}

QString channelName(int ch)
{
    return QStringLiteral("CH-") + QString::number(ch + 1);
}

QString channelPowerText(int ch)
{
    // Positions restart at 0 in the second unit, so its first channel looks up position 0 and
    // reads "(1-50W)".
    const int p = ch < unitChannelCount ? ch : ch - unitChannelCount;
    const char *watts = "";
    for (const PowerRow &row : powerRows) {
        if (p >= row.firstPosition) {
            watts = row.watts;
            break;
        }
    }
    if (ch < unitChannelCount)
        return QStringLiteral("(%1)").arg(QLatin1String(watts));
    return QStringLiteral("(%1-%2)").arg(p + 1).arg(QLatin1String(watts));
}

int channelPowerFontSize(int ch, double scale)
{
    const int design = ch < unitChannelCount ? 10 : ch < 22 ? 9 : 8;
    return nearest(design * scale);
}

QRect channelPowerRect(int ch, const QSize &widget, int iconWidth, double scale, int lineHeight)
{
    // Below the integer half of the height, the same half the name's
    // rectangle ends at; raised where a line of the font needs more room.
    const int w = widget.width(), h = widget.height();
    // With h = 41 and a 12-pixel line, top is min(21, 29) = 21; a 24-pixel line lifts it to 17, so
    // the whole line still fits.
    const int top = qMin(h / 2 + 1, h - lineHeight);
    QRect r(iconWidth, top, w - iconWidth, h - top);
    if (ch >= unitChannelCount) {
        const int ten = nearest(10 * scale);
        // Widens the rectangle by about 10 scaled pixels on both sides, which keeps its centre
        // under the name. setLeft also alters the width, so setWidth has to follow it.
        r.setLeft(iconWidth - ten);
        r.setWidth(w - iconWidth + nearest(20 * scale));
    }
    return r;
}

QRect channelNameRect(const QSize &widget, int iconWidth)
{
    return QRect(iconWidth, 0, widget.width() - iconWidth, widget.height() / 2);
}
