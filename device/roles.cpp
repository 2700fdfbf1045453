/*
 * Keeps the speaker role of each output and derives channel rules from it. A role byte holds a
 * role code plus flag bits and sits in the system block of the unit that owns the channel; the
 * accessors turn an output index of 0 to 23 into that byte. Tweeter protection and the subwoofer
 * test work from the bare code, whereas the mid-focus choice searches the raw bytes. Bridging
 * depends on each unit's load mode instead of on roles.
 */
#include "device/roles.h"

#include "device/globaldata.h"

#include <QCoreApplication>
#include <algorithm>

// Marked for the translation catalogues, context "TQM620".
const char *const speakerRoleSourceNames[speakerRoleCount] = {
    QT_TRANSLATE_NOOP("TQM620", "空"),
    QT_TRANSLATE_NOOP("TQM620", "前左高频"),
    QT_TRANSLATE_NOOP("TQM620", "前左中频"),
    QT_TRANSLATE_NOOP("TQM620", "前左低频"),
    QT_TRANSLATE_NOOP("TQM620", "前左中高"),
    QT_TRANSLATE_NOOP("TQM620", "前左中低"),
    QT_TRANSLATE_NOOP("TQM620", "前左全频"),
    QT_TRANSLATE_NOOP("TQM620", "前右高频"),
    QT_TRANSLATE_NOOP("TQM620", "前右中频"),
    QT_TRANSLATE_NOOP("TQM620", "前右低频"),
    QT_TRANSLATE_NOOP("TQM620", "前右中高"),
    QT_TRANSLATE_NOOP("TQM620", "前右中低"),
    QT_TRANSLATE_NOOP("TQM620", "前右全频"),
    QT_TRANSLATE_NOOP("TQM620", "后左高频"),
    QT_TRANSLATE_NOOP("TQM620", "后左低频"),
    QT_TRANSLATE_NOOP("TQM620", "后左全频"),
    QT_TRANSLATE_NOOP("TQM620", "后右高频"),
    QT_TRANSLATE_NOOP("TQM620", "后右低频"),
    QT_TRANSLATE_NOOP("TQM620", "后右全频"),
    QT_TRANSLATE_NOOP("TQM620", "前中置高频"),
    QT_TRANSLATE_NOOP("TQM620", "前中置中频"),
    QT_TRANSLATE_NOOP("TQM620", "后中置高频"),
    QT_TRANSLATE_NOOP("TQM620", "左超低频"),
    QT_TRANSLATE_NOOP("TQM620", "右超低频"),
    QT_TRANSLATE_NOOP("TQM620", "超低频"),
    QT_TRANSLATE_NOOP("TQM620", "后左中频"),
    QT_TRANSLATE_NOOP("TQM620", "后右中频"),
    QT_TRANSLATE_NOOP("TQM620", "左环绕"),
    QT_TRANSLATE_NOOP("TQM620", "右环绕"),
    QT_TRANSLATE_NOOP("TQM620", "后中置中频"),
    QT_TRANSLATE_NOOP("TQM620", "后左中低"),
    QT_TRANSLATE_NOOP("TQM620", "后右中低"),
    QT_TRANSLATE_NOOP("TQM620", "前左顶置"),
    QT_TRANSLATE_NOOP("TQM620", "前右顶置"),
    QT_TRANSLATE_NOOP("TQM620", "后左顶置"),
    QT_TRANSLATE_NOOP("TQM620", "后右顶置"),
    QT_TRANSLATE_NOOP("TQM620", "备用通道1"),
    QT_TRANSLATE_NOOP("TQM620", "备用通道2"),
};

// Indexed by role code. The strings start out empty, and roleName returns them so until they are
// filled.
QString speakerRoleNames[speakerRoleCount];

// The left and right high-frequency roles, front and rear. The two centre ones, 19 and 21, are not
// listed; needsHighProtect adds them itself.
const QVector<int> tweeterRoles = { 1, 7, 13, 16 };
// clang-format off
const QVector<QVector<int>> speakerImageGroups = {
    {1, 4, 13}, {2, 3, 5, 6, 14, 15, 25, 27, 30}, {7, 10, 16}, {8, 9, 11, 12, 17, 18, 26, 28, 31},
    {19},       {20, 32, 33},                     {22},        {23},
    {24},       {29, 34, 35},                     {21},        {36, 37},
};
// clang-format on
// clang-format off
const QVector<RolePair> leftRightRolePairs = {
    {1, 7},   {2, 8},   {3, 9},   {4, 10},  {5, 11},  {6, 12},  {13, 16},
    {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31},
};
// clang-format on
// clang-format off
const QVector<RolePair> midFocusRolePairs = {
    {20, 29}, {19, 21}, {2, 8}, {25, 26}, {6, 12}, {15, 18}, {1, 7}, {13, 16}, {5, 11}, {30, 31},
};
// clang-format on
const QVector<int> bridgedChannels = { 10, 11, 22, 23 };
// Indexed by channel within a unit: channel 0 gets the front left tweeter, channels 10 and 11 the
// left and right subwoofers.
const int defaultRoles[12] = { 1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23 };

namespace {

bool validChannel(int ch)
{
    return ch >= 0 && ch < outputChannelCount;
}

SystemBlock &unitBlock(int ch)
{
    return ch < unitChannelCount ? systemBlock : cascadeSystemBlock;
}

quint8 &roleByte(int ch)
{
    // Output 15 is roles[3] of the cascaded unit's block. There is no range check, so callers test
    // validChannel first. The result is a reference, and writing to it changes the block.
    return unitBlock(ch).roles[ch % unitChannelCount];
}

} // namespace

QString roleName(int code)
{
    return code >= 0 && code < speakerRoleCount ? speakerRoleNames[code] : QString();
}

int speakerImageGroupOf(int role)
{
    for (int row = 0; row < speakerImageGroups.size(); ++row) {
        if (speakerImageGroups[row].contains(role))
            return row;
    }
    // Role 0, an unassigned channel, is in no group and ends here.
    return -1;
}

int roleCode(int ch)
{
    // An invalid channel reads as role 0, the same as an unassigned one.
    return validChannel(ch) ? roleByte(ch) & roleCodeMask : 0;
}

void setRoleCode(int ch, int code)
{
    if (!validChannel(ch))
        return;
    quint8 &byte = roleByte(ch);
    // Of the old byte just the zone-2 flag survives, so giving a channel another role does not
    // move it out of its zone.
    byte = quint8((code & roleCodeMask) | (byte & zone2Flag));
}

bool isZone2Channel(int ch)
{
    // Bit 6 set and bit 7 clear: the byte read as signed is above 63.
    return validChannel(ch) && (roleByte(ch) & roleFlagBits) == zone2Flag;
}

bool isSubwooferRole(int ch)
{
    const int role = roleCode(ch);
    return role == 22 || role == 23 || role == 24;
}

void applyDefaultRoles()
{
    // Both units get the same twelve roles, so outputs 0 and 12 each become role 1.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, defaultRoles[ch % unitChannelCount]);
}

bool isBridgedChannel(int ch, bool leading)
{
    // Channels 10 and 22 lead the pairs 10/11 and 22/23. A pair is bridged by the load mode of its
    // own unit, so one unit may be bridged while the other is not.
    if (leading && ch == 10)
        return systemBlock.loadMode == Load2OhmPse;
    if (leading && ch == 22)
        return cascadeSystemBlock.loadMode == Load2OhmPse;
    if (!leading && ch == 11)
        return systemBlock.loadMode == Load2OhmPse;
    if (!leading && ch == 23)
        return cascadeSystemBlock.loadMode == Load2OhmPse;
    return false;
}

void copyToBridgePartner(int ch)
{
    // The copy runs one way, from the leading channel to the next, and takes the whole record,
    // including gain, mix levels and lock marker. For any other channel nothing happens.
    if (isBridgedChannel(ch, true))
        currentImage.outputs[ch + 1] = currentImage.outputs[ch];
}

bool needsHighProtect(int ch)
{
    const int role = roleCode(ch);
    // The first unit's switch governs the outputs of both units, and zero means protection is on.
    return systemBlock.tweeterProtectOff == 0
        && (tweeterRoles.contains(role) || role == 19 || role == 21);
}

void applyHighProtect()
{
    if (systemBlock.tweeterProtectOff != 0)
        return;
    constexpr quint16 protectedMinimum = 1000;
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        if (!needsHighProtect(ch))
            continue;
        Crossover &x = currentImage.outputs[ch].crossover;
        // Frequencies are raised, never lowered: a high-pass of 20, which means off, becomes 1000,
        // while 2500 stays. Running this again changes nothing more.
        x.hpFrequency = std::max(x.hpFrequency, protectedMinimum);
        // The low-pass gets the same floor, so it cannot stay below the raised high-pass minimum.
        x.lpFrequency = std::max(x.lpFrequency, protectedMinimum);
    }
}

namespace {

// Compares whole role bytes, so a zone-2 channel never matches a plain role.
void pickMidFocusChannels(SystemBlock &block)
{
    const quint8 *roles = block.roles;
    const quint8 *end = roles + unitChannelCount;
    // The order of the pairs is their priority: the first pair with both roles in this unit wins.
    // With the default roles neither 20/29 nor 19/21 is present, so 2/8 is taken and channels 2
    // and 3 are stored.
    for (const RolePair &pair : midFocusRolePairs) {
        const quint8 *a = std::find(roles, end, pair.first);
        const quint8 *b = std::find(roles, end, pair.second);
        if (a != end && b != end) {
            // These are channel indices within the unit, 0 to 11, not outputs of the data model.
            block.midFocusChannels[0] = quint8(a - roles);
            block.midFocusChannels[1] = quint8(b - roles);
            return;
        }
    }
    // Without a complete pair, the channels that hold roles 2 and 8 by default are used.
    block.midFocusChannels[0] = 2;
    block.midFocusChannels[1] = 3;
}

} // namespace

void updateMidFocusChannels()
{
    // The first unit's setting decides for both units; while it is off, the channels chosen
    // earlier stay stored.
    if (systemBlock.smartMidrange == 0)
        return;
    pickMidFocusChannels(systemBlock);
    pickMidFocusChannels(cascadeSystemBlock);
}
