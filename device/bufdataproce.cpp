#include "device/bufdataproce.h"

#include "device/frames.h"
#include "device/globaldata.h"
#include "device/outputindex.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Copies the bytes of [offset, offset + length) that differ from `from` into
// `into`, or only the first differing one; true when any differed.
bool syncBytes(const uint8_t *from, uint8_t *into, int offset, int length, bool firstByteOnly)
{
    bool differed = false;
    for (int i = offset; i < offset + length; ++i) {
        if (from[i] != into[i]) {
            into[i] = from[i];
            differed = true;
            if (firstByteOnly)
                break;
        }
    }
    return differed;
}

struct SystemRule
{
    const SystemBlock *from;
    SystemBlock *into;
    bool firstByteOnly;
    int subId; // the group it carries
    std::optional<Unit> unit; // where the group goes
};

// First unit, groups 0-31.
const SystemRule firstUnitRules[] = {
    { &systemBlock, &systemShadow, false, SubSources, everyLinkedUnit },
    { &systemBlock, &systemShadow, false, SubMaster, everyLinkedUnit },
    { &systemBlock, &systemShadow, false, SubRolesLow, Unit::First },
    { &systemBlock, &systemShadow, false, SubRolesHigh, Unit::First },
};
// Cascaded unit: it follows the first unit's sources, volumes and master
// settings, and has roles, modes and effects of its own. The first two rules
// bring a unit read or loaded with other values to the first unit's; a
// group both units were sent is held already (holdSentToCascade).
const SystemRule cascadeRules[] = {
    { &systemShadow, &cascadeSystemBlock, false, SubSources, Unit::Cascaded },
    { &systemShadow, &cascadeSystemBlock, false, SubMaster, Unit::Cascaded },
    { &cascadeSystemBlock, &cascadeSystemShadow, false, SubRolesLow, Unit::Cascaded },
    { &cascadeSystemBlock, &cascadeSystemShadow, false, SubRolesHigh, Unit::Cascaded },
    { &cascadeSystemBlock, &cascadeSystemShadow, false, SubModes, Unit::Cascaded },
    { &cascadeSystemBlock, &cascadeSystemShadow, false, SubEffects, Unit::Cascaded },
};
// First unit, the current preset (one byte a pass), modes and effects.
const SystemRule laterFirstUnitRules[] = {
    { &systemBlock, &systemShadow, true, SubCurrentPreset, everyLinkedUnit },
    { &systemBlock, &systemShadow, false, SubModes, Unit::First },
    { &systemBlock, &systemShadow, false, SubEffects, Unit::First },
};

// The groups the cascaded unit is sent from the first unit's shadow.
constexpr int followedGroups[] = { SubSources, SubMaster, SubCurrentPreset };

bool isFollowedGroup(int subId)
{
    return std::find(std::begin(followedGroups), std::end(followedGroups), subId)
        != std::end(followedGroups);
}

// What the program holds of the cascaded unit takes the bytes a write of a
// followed group sent it, so that neither a later all-presets file nor a
// look at the unit finds the values it held before, and the detector does
// not send the unit the same group again.
void holdSentToCascade(int subId, const uint8_t *sent)
{
    const int offset = systemGroupOffset(subId);
    std::memcpy(bytesOf(cascadeSystemShadow) + offset, sent, systemGroupSize);
    std::memcpy(bytesOf(cascadeSystemBlock) + offset, sent, systemGroupSize);
}

struct OutputRule
{
    int offset;
    int length;
    bool soundEdit; // counts as an edit of the sound setting
};

// The groups of an output record after its bands; a group's data id is its
// offset in 8-byte groups.
constexpr int settingsGroup = offsetof(OutputRecord, soundOn);
constexpr int crossoverGroup = offsetof(OutputRecord, crossover);
constexpr int mixLowGroup = offsetof(OutputRecord, mix); // inputs 0 to 7
constexpr int mixMidGroup = mixLowGroup + systemGroupSize; // inputs 8 to 15
constexpr int mixHighGroup = mixMidGroup + systemGroupSize; // inputs 16 to 21, reserved
constexpr int lockGroup = offsetof(OutputRecord, lockMarker);

constexpr int groupIdAt(int offset)
{
    return offset / systemGroupSize;
}

// The groups after the bands, in the order they are looked at; the mix levels
// go one byte a pass, interleaving the first two mix groups.
constexpr auto outputRules = [] {
    std::array<OutputRule, 4 + 2 * systemGroupSize> rules {};
    size_t i = 0;
    rules[i++] = { settingsGroup, systemGroupSize, false };
    rules[i++] = { crossoverGroup, systemGroupSize, true };
    for (int k = 0; k < systemGroupSize; ++k) {
        rules[i++] = { mixLowGroup + k, 1, true };
        rules[i++] = { mixMidGroup + k, 1, true };
    }
    rules[i++] = { lockGroup, systemGroupSize, false };
    rules[i++] = { mixHighGroup, systemGroupSize, true };
    return rules;
}();

// A whole record is one transaction like a group, only four reports longer:
// against the pause after every transaction those take a few milliseconds,
// so a record whose differences take more passes than this is on the
// device sooner in one frame.
constexpr int wholeRecordWriteTransactions = 1;

bool differs(const uint8_t *a, const uint8_t *b, int offset, int length)
{
    return std::memcmp(a + offset, b + offset, size_t(length)) != 0;
}

// The data of a write of an effect name: bytes 0 to 14 of the field, then 0.
QByteArray effectNameData(const char *name)
{
    QByteArray data(effectNameFrameBytes, '\0');
    std::memcpy(data.data(), name, effectNameFrameBytes - 1);
    return data;
}

// The bytes a write frame carries, taken from the copies of what the device
// holds; nullptr = zero data.
const uint8_t *writeSource(const uint8_t *h, int n)
{
    const Unit unit = unitOfCode(h[HeaderUnit]);
    const int slot = h[HeaderSlot];
    const int channel = h[HeaderChannel];
    const int offset = systemGroupSize * h[HeaderDataId];
    const bool preset = slot >= 1 && slot <= presetSlotCount;
    const DataImage *presetImage = preset
        ? (unit == Unit::Cascaded ? &cascadePresets[slot - 1] : &userPresets[slot - 1])
        : nullptr;
    switch (h[HeaderType]) {
    case OutputDataType: {
        if (channel >= unitChannelCount || offset + n > int(sizeof(OutputRecord)))
            return nullptr;
        if (slot == 0)
            return bytesOf(shadowImage.outputs[globalOutputIndex(unit, channel)]) + offset;
        return preset ? bytesOf(presetImage->outputs[channel]) + offset : nullptr;
    }
    case MusicDataType:
        if (offset + n > int(sizeof(MusicRecord)))
            return nullptr;
        if (slot == 0)
            return bytesOf(shadowImage.music) + offset;
        return preset ? bytesOf(presetImage->music) + offset : nullptr;
    case SystemDataType: {
        const int sub = h[HeaderChannel];
        const int group = systemGroupOffset(sub);
        if (group < 0)
            return nullptr;
        const bool perUnit = !isFollowedGroup(sub);
        return bytesOf(perUnit && unit == Unit::Cascaded ? cascadeSystemShadow : systemShadow)
            + group;
    }
    default:
        return nullptr;
    }
}

} // namespace

RecordDifference outputRecordDifference(const OutputRecord &current, const OutputRecord &shadow)
{
    RecordDifference d;
    const uint8_t *from = bytesOf(current);
    const uint8_t *into = bytesOf(shadow);
    if (std::memcmp(from, into, sizeof(OutputRecord)) == 0)
        return d;
    for (int band = 0; band < outputBandCount; ++band) {
        if (differs(from, into, int(sizeof(EqBand)) * band, int(sizeof(EqBand)))) {
            ++d.passes;
            d.soundEdit = true;
        }
    }
    for (const OutputRule &r : outputRules) {
        if (differs(from, into, r.offset, r.length)) {
            ++d.passes;
            d.soundEdit = d.soundEdit || r.soundEdit;
        }
    }
    return d;
}

bool sendsRecordWhole(int groupPasses)
{
    return groupPasses > wholeRecordWriteTransactions;
}

BufDataProce::BufDataProce(QObject *parent)
    : QObject(parent)
{
}

QByteArray BufDataProce::buildFrame(bool blank) const
{
    const int n = txHeader[HeaderLengthLow] | (txHeader[HeaderLengthHigh] << 8);
    QByteArray data(n, '\0');
    auto *d = reinterpret_cast<uint8_t *>(data.data());
    if (!blank && txHeader[HeaderCommand] == commandWrite) {
        const int slot = txHeader[HeaderSlot];
        if (txHeader[HeaderType] == SystemDataType && txHeader[HeaderChannel] == SubEffectName) {
            const char *name = slot == 0  ? currentImage.header.effectName
                : slot <= presetSlotCount ? userPresets[slot - 1].header.effectName
                                          : nullptr;
            if (name)
                std::memcpy(d, effectNameData(name).constData(), effectNameFrameBytes);
        } else if (const uint8_t *source = writeSource(txHeader, n)) {
            std::memcpy(d, source, size_t(n));
        }
    }
    return assembleFrame(txHeader, d);
}

void BufDataProce::setFrame(const QByteArray &frame)
{
    frameLength = std::min(int(frame.size()), frameBytesSize);
    std::memcpy(frameBytes, frame.constData(), size_t(frameLength));
    reportCursor = 0;
}

bool BufDataProce::nextReport(uint8_t *report)
{
    if (reportCursor >= frameLength)
        return false;
    std::memset(report, 0, reportSize);
    const int n = std::min(reportPayloadSize, frameLength - reportCursor);
    std::memcpy(report + 1, frameBytes + reportCursor, size_t(n));
    reportCursor += n;
    return true;
}

void BufDataProce::detectChanges()
{
    if (detectRequest() || detectSystemChange() || detectWholeRecord() || detectOutputChange())
        return;
    pollStatus();
}

void BufDataProce::frameQueued(const QByteArray &frame)
{
    const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
    if (frame.size() < frameOverhead)
        return;
    const Unit unit = unitOfCode(b[HeaderUnit]);
    if (b[HeaderType] == OutputDataType) {
        // A whole record of the current data goes from its shadow: the unit
        // then holds what the shadow does.
        if (b[HeaderCommand] == commandWrite && b[HeaderSlot] == 0
            && frame.size() == frameOverhead + int(sizeof(OutputRecord))
            && b[HeaderChannel] < unitChannelCount)
            staleShadows[globalOutputIndex(unit, b[HeaderChannel])] = false;
        return;
    }
    if (b[HeaderType] != SystemDataType)
        return;
    const int sub = b[HeaderChannel];
    QByteArray &name = heldEffectNames[unitIndex(unit)];
    if (b[HeaderCommand] == commandRead) {
        // The version read begins a unit's read of everything: what the
        // unit held before no longer counts.
        if (sub == SubVersion)
            name.clear();
        return;
    }
    if (isFollowedGroup(sub) && unit == Unit::Cascaded
        && frame.size() >= frameOverhead + systemGroupSize) {
        holdSentToCascade(sub, b + frameHeaderSize);
    } else if (sub == SubEffectName && b[HeaderSlot] == 0) {
        name = frame.mid(frameHeaderSize, effectNameFrameBytes);
    } else if (sub == SubFactoryReset) {
        // The unit's data are its factory values now, whatever the shadows
        // say, until it has been read again.
        name.clear();
        const int first = globalOutputIndex(unit, 0);
        std::fill(staleShadows + first, staleShadows + first + unitChannelCount, true);
    }
}

void BufDataProce::replyStored(const ReplyHeader &h, const uint8_t *data, const ReplyEffects &fx)
{
    if (fx.outputRecordRead >= 0)
        staleShadows[fx.outputRecordRead] = false;
    if (h.type == SystemDataType && h.channel == SubEffectName && h.slot == 0 && replyFitsTarget(h))
        heldEffectNames[unitIndex(unitOfCode(h.unit))] = QByteArray(
            reinterpret_cast<const char *>(data), std::min<int>(h.length, effectNameFrameBytes));
}

bool BufDataProce::holdsEffectName() const
{
    const QByteArray name = effectNameData(currentImage.header.effectName);
    return heldEffectNames[0] == name && (!cascadePresent || heldEffectNames[1] == name);
}

// Steps on the request flags; true when the pass is over.
bool BufDataProce::detectRequest()
{
    if (presetOpPending) {
        if (downloadOutputsRequest || downloadAllRequest) {
            presetOpPending = 0;
            emit sendPresetFile();
            return true;
        }
        if (storePresetRequest) {
            storePresetRequest = 0;
            presetOpPending = 0;
            emit setDownMCUPreset();
        }
        if (recallPresetRequest) {
            recallPresetRequest = 0;
            presetOpPending = 0;
            emit setUpMCUPreset();
        }
        // Also while a page holds the detector (the flag alone, set first
        // while it prepares an operation) the pass only polls the status.
        pollStatus();
        return true;
    }
    if (readPresetsRequest) {
        readPresetsRequest = 0;
        emit getAllUserProgrom();
        return true;
    }
    if (factoryResetRequest) {
        factoryResetRequest = 0;
        emit sendSYSData(SubFactoryReset, everyLinkedUnit);
        return true;
    }
    if (deletedPresetSlot != 0) {
        const int slot = deletedPresetSlot;
        emit delPGGroup(slot);
        deletedPresetSlot = 0;
        return true;
    }
    if (effectNameRequest) {
        effectNameRequest = 0;
        emit sendSYSData(SubEffectName, everyLinkedUnit);
        return true;
    }
    return false;
}

bool BufDataProce::detectSystemChange()
{
    auto run = [this](const SystemRule &r) {
        if (!syncBytes(bytesOf(*r.from), bytesOf(*r.into), systemGroupOffset(r.subId),
                systemGroupSize, r.firstByteOnly))
            return false;
        emit sendSYSData(r.subId, r.unit);
        return true;
    };
    for (const SystemRule &r : firstUnitRules)
        if (run(r))
            return true;
    if (cascadePresent)
        for (const SystemRule &r : cascadeRules)
            if (run(r))
                return true;
    for (const SystemRule &r : laterFirstUnitRules)
        if (run(r))
            return true;
    return false;
}

// A record whose differences take more passes than one whole write goes
// whole: copied into its shadow at once and sent in one frame. Not a record
// the device may hold otherwise than its shadow: a whole write would send
// the shadow's groups as well.
bool BufDataProce::detectWholeRecord()
{
    const int channels = channelsInUse(cascadePresent);
    for (int ch = 0; ch < channels; ++ch) {
        if (staleShadows[ch])
            continue;
        const OutputRecord &current = currentImage.outputs[ch];
        const RecordDifference d = outputRecordDifference(current, shadowImage.outputs[ch]);
        if (!sendsRecordWhole(d.passes))
            continue;
        shadowImage.outputs[ch] = current;
        if (d.soundEdit)
            outputsEdited = 1;
        emit sendOutputData(ch, wholeRecordId);
        return true;
    }
    return false;
}

bool BufDataProce::detectOutputChange()
{
    const int channels = channelsInUse(cascadePresent);
    for (int ch = 0; ch < channels; ++ch) {
        const uint8_t *from = bytesOf(currentImage.outputs[ch]);
        uint8_t *into = bytesOf(shadowImage.outputs[ch]);
        for (int band = 0; band < outputBandCount; ++band) {
            if (syncBytes(from, into, int(sizeof(EqBand)) * band, int(sizeof(EqBand)), false)) {
                outputsEdited = 1;
                emit sendOutputData(ch, band);
                return true;
            }
        }
    }
    for (int ch = 0; ch < channels; ++ch) {
        const uint8_t *from = bytesOf(currentImage.outputs[ch]);
        uint8_t *into = bytesOf(shadowImage.outputs[ch]);
        for (const OutputRule &r : outputRules) {
            if (syncBytes(from, into, r.offset, r.length, false)) {
                if (r.soundEdit)
                    outputsEdited = 1;
                emit sendOutputData(ch, groupIdAt(r.offset));
                return true;
            }
        }
    }
    return false;
}

void BufDataProce::pollStatus()
{
    const Unit unit
        = cascadePresent && lastPolledUnit == Unit::First ? Unit::Cascaded : Unit::First;
    lastPolledUnit = unit;
    emit sendSYSData(SubStatus, unit);
}
