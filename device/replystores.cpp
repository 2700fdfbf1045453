/*
 * Writes the device's replies into the data model. storeReply first has replyFitsTarget check the
 * header, then picks a handler by reply type; the handler copies the payload over the record's
 * bytes and returns a ReplyEffects saying what the caller should announce. The handlers use slot
 * and channel as array indices without checking them again, so they depend on that first check.
 * Output replies for the current data and system group replies also update the shadow copies, so
 * that received values are not found as edits.
 */
#include "device/replystores.h"

#include "device/globaldata.h"
#include "device/identity.h"
#include "device/logcategories.h"
#include "device/sessionstate.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int versionFamilyLength = 9;
// Of the effect name field: bytes a name reply stores, and the end of the
// bytes a reply sets (byte 15 stays the terminating 0).
constexpr int effectNameStoredBytes = 13;
constexpr int effectNameClearedEnd = effectNameBytes - 1;

SystemBlock &unitBlock(Unit unit)
{
    return unit == Unit::Cascaded ? cascadeSystemBlock : systemBlock;
}

// The shadow follows only the group that was replied: an edit made while a
// read sequence was queued must still be found as a difference.
void refreshShadowGroup(Unit unit, int offset, int length)
{
    SystemBlock &shadow = unit == Unit::Cascaded ? cascadeSystemShadow : systemShadow;
    const SystemBlock &block = unitBlock(unit);
    std::memcpy(bytesOf(shadow) + offset, bytesOf(block) + offset, size_t(length));
}

ReplyEffects cascadeDetection()
{
    ReplyEffects fx;
    // Any non-zero byte means linked: a device may report other values than 1.
    const quint8 a = lampData[StatusCascadeA] != 0;
    const quint8 b = lampData[StatusCascadeB] != 0;
    // A status reply that repeats the known link state has no effect, so effects arise on changes
    // alone.
    if (a == cascadeLinkState[0] && b == cascadeLinkState[1])
        return fx;
    cascadeLinkState[0] = a;
    cascadeLinkState[1] = b;
    qCDebug(lcLink) << "cascade link bytes" << a << b << "- second unit read:" << cascadePresent;
    // Both bytes must be set: 1 and 0 count as not linked. A new link is just reported and leaves
    // cascadePresent as it is, while a lost link clears it here at once.
    const bool linked = a && b;
    if (linked != bool(cascadePresent)) {
        if (linked) {
            fx.cascadeLinked = true;
        } else {
            cascadePresent = 0;
            fx.cascadeGone = true;
        }
    }
    return fx;
}

ReplyEffects storeVersion(const ReplyHeader &h, const uint8_t *data)
{
    ReplyEffects fx;
    const int n = std::min(int(h.length), versionTextMax);
    // The text ends at the first zero byte or, without one, after n bytes, so the device need not
    // send a terminator.
    const int end = int(std::find(data, data + n, uint8_t(0)) - data);
    mcuVersion = QString::fromLatin1(reinterpret_cast<const char *>(data), end);
    qCDebug(lcLink) << "[RevMCU_VERSION]" << mcuVersion << h.unit;
    if (versionFamilyMatches(mcuVersion)) {
        fx.version = ReplyEffects::VersionAccepted;
    } else {
        // A refused version is not kept: mcuVersion stays empty until a matching one arrives.
        mcuVersion.clear();
        fx.version = ReplyEffects::VersionRefused;
    }
    return fx;
}

} // namespace

int replyOffset(const ReplyHeader &h)
{
    return h.dataId == wholeRecordId ? 0 : h.dataId * systemGroupSize;
}

bool replyFitsTarget(const ReplyHeader &h)
{
    // Slot 0 stands for the current data and slots from 1 for the presets, so presetSlotCount
    // itself is still valid.
    if (!isUnitCode(h.unit) || h.slot > presetSlotCount)
        return false;
    if (h.dataId > lastOutputGroupId && h.dataId != wholeRecordId)
        return false;
    switch (h.type) {
    case OutputDataType:
        // The channel counts within its unit, 0 to 11, and the payload must end inside the
        // 296-byte record from whatever offset its data id gives.
        return h.channel < unitChannelCount
            && replyOffset(h) + int(h.length) <= int(sizeof(OutputRecord));
    case MusicDataType:
        return replyOffset(h) + int(h.length) <= int(sizeof(MusicRecord));
    case SystemDataType:
        // No length check is needed here, because handleSystemReply caps each copy to the size of
        // its destination.
        return true;
    default:
        return false;
    }
}

ReplyEffects storeReply(const ReplyHeader &h, const uint8_t *data)
{
    if (!replyFitsTarget(h)) {
        qCDebug(lcLink) << "dropped a reply that fits no record: unit" << h.unit << "slot" << h.slot
                        << "type" << h.type << "channel" << h.channel << "data id" << h.dataId
                        << "length" << h.length;
        return ReplyEffects();
    }
    switch (h.type) {
    case OutputDataType:
        return storeOutputReply(h, data);
    case MusicDataType:
        return storeMusicReply(h, data);
    // Only system replies get here, since replyFitsTarget has refused unknown types.
    default:
        return handleSystemReply(h, data);
    }
}

ReplyEffects storeOutputReply(const ReplyHeader &h, const uint8_t *data)
{
    ReplyEffects fx;
    const Unit unit = unitOfCode(h.unit);
    const bool whole = h.dataId == wholeRecordId;
    const int current = globalOutputIndex(unit, h.channel);
    // A group reply goes to the current data whatever its slot says; a whole record does so for
    // slot 0 alone. Current outputs are indexed across both units, preset outputs within one:
    // channel 3 of the cascaded unit is currentImage.outputs[15], but outputs[3] in
    // cascadePresets.
    const bool toCurrent = !whole || h.slot == 0;
    OutputRecord &target = toCurrent
        ? currentImage.outputs[current]
        : (unit == Unit::Cascaded ? cascadePresets : userPresets)[h.slot - 1].outputs[h.channel];
    std::memcpy(bytesOf(target) + replyOffset(h), data, h.length);
    // Channel 11 is taken as the end of a pass over a unit, which relies on replies arriving in
    // channel order. The last preset slot ends the complete read-out; earlier preset slots raise
    // no effect.
    if (h.channel == unitChannelCount - 1) {
        if (whole && h.slot == presetSlotCount)
            fx.readOutAllData = true;
        else if (toCurrent)
            fx.dataOverUnit = unit;
    }
    // outputRecordRead is set for a full 296-byte record from offset 0; a group or a shorter reply
    // leaves it at -1.
    if (toCurrent) {
        shadowImage.outputs[current] = currentImage.outputs[current];
        if (replyOffset(h) == 0 && h.length == sizeof(OutputRecord))
            fx.outputRecordRead = current;
    }
    return fx;
}

ReplyEffects storeMusicReply(const ReplyHeader &h, const uint8_t *data)
{
    // Slot 1 is userPresets[0]. A group reply goes to the current record even when it carries a
    // slot.
    MusicRecord &target = h.dataId == wholeRecordId && h.slot > 0 ? userPresets[h.slot - 1].music
                                                                  : currentImage.music;
    std::memcpy(bytesOf(target) + replyOffset(h), data, h.length);
    return ReplyEffects();
}

ReplyEffects handleSystemReply(const ReplyHeader &h, const uint8_t *data)
{
    ReplyEffects fx;
    const Unit unit = unitOfCode(h.unit);
    const int n = h.length;
    // In system replies the channel field carries the sub-id.
    switch (h.channel) {
    case SubEffectName: {
        char *name = h.slot == 0 ? currentImage.header.effectName
                                 : userPresets[h.slot - 1].header.effectName;
        // Bytes 13 and 14 are always cleared, and a short reply clears
        // what an older name left behind it.
        const int stored = std::min(n, effectNameStoredBytes);
        // A 5-byte name fills bytes 0 to 4 and clears 5 to 14; a 16-byte one is cut to 13 and
        // clears 13 and 14.
        std::memcpy(name, data, size_t(stored));
        std::memset(name + stored, 0, size_t(effectNameClearedEnd - stored));
        return fx;
    }
    case SubStatus: {
        const int count = std::min(n, statusBytesMax);
        for (int i = 0; i < count; ++i)
            lampData[i] = data[i];
        // Only the first unit's status decides about the cascade. The call replaces fx as a whole,
        // so lampUnit has to be set after it.
        if (unit == Unit::First)
            fx = cascadeDetection();
        fx.lampUnit = unit;
        return fx;
    }
    case SubVersion:
        return storeVersion(h, data);
    case SubDeviceInfo: {
        const int count = std::min(n, deviceInfoBytes);
        std::memcpy(bytesOf(unitBlock(unit)) + deviceInfoOffset, data, size_t(count));
        refreshShadowGroup(unit, deviceInfoOffset, count);
        return fx;
    }
    default:
        break;
    }
    const int offset = systemGroupOffset(h.channel);
    if (offset < 0)
        return fx; // replies to writes such as the factory reset store nothing
    // Every group goes to the block of the unit that holds it: the cascaded
    // unit's current slot and device data are its own, not the first unit's.
    const int count = std::min(n, systemGroupSize);
    // A short reply leaves the rest of the group as it was.
    std::memcpy(bytesOf(unitBlock(unit)) + offset, data, size_t(count));
    refreshShadowGroup(unit, offset, count);
    return fx;
}

bool versionFamilyMatches(const QString &version)
{
    // VOVA-RI1.07 would match. A text shorter than nine characters is compared whole and so fails,
    // as does an empty one.
    return version.left(versionFamilyLength) == expectedMcuVersion.left(versionFamilyLength);
}
