/*
 * Rewrites parts of the output records in currentImage, taking the values from role tables, from
 * defaultImage or from another channel. A role lookup scans its table for the rule that lists the
 * role, and the apply functions write the result straight into the record. Nothing here queues a
 * frame. The default mix depends on both the role and the input mode flag, so a change of either
 * has to be stored before the mix is applied. The mode bit functions share one byte between that
 * flag and the zone preset, and each setter preserves the other's part.
 */
#include "device/channeldefaults.h"

#include "device/globaldata.h"
#include "device/outputindex.h"
#include "device/roles.h"

#include <cstring>

namespace {

// A role appears in one rule at most, so the order of the rules does not matter; the same holds
// within each mix table.
struct CrossoverRule
{
    QVector<int> roles;
    Crossover crossover;
};

// clang-format off
const CrossoverRule crossoverRules[] = {
    {{1, 7, 13, 16}, {5000, 0, 1, 40000, 0, 0}},
    {{19, 21}, {5000, 0, 1, 40000, 0, 1}},
    {{2, 8, 25, 26}, {250, 0, 1, 5000, 0, 1}},
    {{3, 9, 14, 17}, {50, 0, 2, 250, 0, 1}},
    {{4, 10}, {600, 2, 7, 40000, 2, 7}},
    {{5, 11, 30, 31}, {50, 0, 2, 5000, 0, 1}},
    {{20, 29, 32, 33, 34, 35}, {200, 0, 7, 5000, 0, 1}},
    {{22, 23, 24}, {21, 0, 7, 50, 0, 7}},
    {{27, 28}, {250, 0, 1, 40000, 0, 0}},
};
// clang-format on
// Roles 0, 6, 12, 15, 18, 36, 37 and any unknown code.
const Crossover openCrossover { 20, 0, 0, 40000, 0, 0 };

// Separate bits, so that a rule can combine them: 3 plays both halves.
enum InputSide
{
    LeftInputs = 1,
    RightInputs = 2
};

struct MixRule
{
    QVector<int> roles;
    QVector<int> hiLevelInputs; // numbered from 1
    int sides; // InputSide bits: which stereo halves play
};

// clang-format off
const MixRule normalMixRules[] = {
    {{1, 2, 3, 4, 5, 6, 36}, {1}, LeftInputs},
    {{7, 8, 9, 10, 11, 12, 37}, {2}, RightInputs},
    {{13, 14, 15, 25, 27, 30}, {3}, LeftInputs},
    {{16, 17, 18, 26, 28, 31}, {4}, RightInputs},
    {{19, 20, 22, 23, 24, 32, 33}, {1, 2}, LeftInputs | RightInputs},
    {{21, 29, 34, 35}, {3, 4}, LeftInputs | RightInputs},
};
// clang-format on

// clang-format off
const MixRule inputModeMixRules[] = {
    {{1, 2, 3, 4, 5, 6, 13, 14, 15, 25, 27, 30, 36}, {1, 3, 5, 7, 9, 11}, LeftInputs},
    {{7, 8, 9, 10, 11, 12, 16, 17, 18, 26, 28, 31, 37}, {2, 4, 6, 8, 10, 12}, RightInputs},
    {{19, 20, 21, 22, 23, 24, 29, 32, 33, 34, 35},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
     LeftInputs | RightInputs},
};
// clang-format on

const int leftInputs[] = { MixOpticalL, MixBluetoothL, MixAuxL, MixCoaxialL, MixUsbAudioL };
// Same sources in the same order as leftInputs. defaultInputMixForRole walks both arrays with one
// index and a fixed count of five, so they must change together with that loop.
const int rightInputs[] = { MixOpticalR, MixBluetoothR, MixAuxR, MixCoaxialR, MixUsbAudioR };

template <size_t N> const MixRule *findMixRule(const MixRule (&rules)[N], int role)
{
    for (const MixRule &rule : rules) {
        if (rule.roles.contains(role))
            return &rule;
    }
    return nullptr;
}

bool validChannel(int ch)
{
    return ch >= 0 && ch < outputChannelCount;
}

// Only the gain counts: a band with another frequency, bandwidth or type but a gain of 600 is not
// modified.
bool anyGainModified(const EqBand *bands, int count)
{
    for (int b = 0; b < count; ++b) {
        if (bands[b].gain != 600)
            return true;
    }
    return false;
}

// Data type 4 looks at the output ch and gives false for a channel out of range. Other types look
// at the first ten music bands and ignore ch.
bool eqModifiedIn(const DataImage &image, int ch, int dataType)
{
    if (dataType == 4)
        return validChannel(ch) && anyGainModified(image.outputs[ch].bands, outputBandCount);
    return anyGainModified(image.music.bands, 10);
}

} // namespace

Crossover defaultCrossoverForRole(int role)
{
    for (const CrossoverRule &rule : crossoverRules) {
        if (rule.roles.contains(role))
            return rule.crossover;
    }
    return openCrossover;
}

// The caller provides room for mixInputCount bytes. They are cleared first, so a role without a
// rule, such as 0, ends with every level at 0. Role 1 in normal mode gets high level input 1 and
// the five left inputs at 100; in input mode it gets high level inputs 1, 3, 5, 7, 9 and 11
// instead of just 1.
void defaultInputMixForRole(int role, bool inputMode, quint8 *levels)
{
    std::memset(levels, 0, mixInputCount);
    const MixRule *rule
        = inputMode ? findMixRule(inputModeMixRules, role) : findMixRule(normalMixRules, role);
    if (!rule)
        return;
    for (int input : rule->hiLevelInputs)
        levels[MixHiLevel1 + input - 1] = 100;
    for (int i = 0; i < 5; ++i) {
        if (rule->sides & LeftInputs)
            levels[leftInputs[i]] = 100;
        if (rule->sides & RightInputs)
            levels[rightInputs[i]] = 100;
    }
}

void applyDefaultInputMix(int ch)
{
    if (validChannel(ch))
        defaultInputMixForRole(roleCode(ch), inputModeFlag(), currentImage.outputs[ch].mix);
}

void applyDefaultCrossover(int ch)
{
    if (validChannel(ch))
        currentImage.outputs[ch].crossover = defaultCrossoverForRole(roleCode(ch));
}

void applyDefaultCrossoverAll()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        applyDefaultCrossover(ch);
}

// The gain follows the channel's role, not defaultImage.
void applyDefaultChannelGain(int ch)
{
    if (validChannel(ch))
        currentImage.outputs[ch].gain = isSubwooferRole(ch) ? 360 : 600;
}

void resetAllEqToDefaults()
{
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        for (int b = 0; b < outputBandCount; ++b) {
            const EqBand &d = defaultImage.outputs[ch].bands[b];
            EqBand &band = currentImage.outputs[ch].bands[b];
            band.frequency = d.frequency;
            band.bandwidth = d.bandwidth;
            band.gain = d.gain;
            // The bypass images take the default gain too; otherwise isSavedEqModified would go on
            // judging the gains from before the reset.
            channelBypassImage.outputs[ch].bands[b].gain = d.gain;
            bandBypassImage.outputs[ch].bands[b].gain = d.gain;
        }
        // Only the last band has its type reset; the other bands keep theirs.
        currentImage.outputs[ch].bands[outputBandCount - 1].type = BandPeaking;
    }
}

void resetAllDelays()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        currentImage.outputs[ch].delay = defaultImage.outputs[ch].delay;
}

// The last band is reset along with the phase, but its gain stays as it is.
void resetAllPhaseSettings()
{
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        const OutputRecord &d = defaultImage.outputs[ch];
        OutputRecord &r = currentImage.outputs[ch];
        EqBand &phaseBand = r.bands[outputBandCount - 1];
        phaseBand.frequency = d.bands[outputBandCount - 1].frequency;
        phaseBand.bandwidth = d.bands[outputBandCount - 1].bandwidth;
        phaseBand.type = BandPeaking;
        r.phase = d.phase;
    }
}

void resetAllMuteAndGain()
{
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        currentImage.outputs[ch].soundOn = defaultImage.outputs[ch].soundOn;
        applyDefaultChannelGain(ch);
    }
}

void clearLinkGroups()
{
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        currentImage.outputs[ch].linkGroup = 0;
        outputLinkGroups[ch] = 0;
        delayLinkGroups[ch] = 0;
    }
}

// Each channel gets a number of its own, 100 for channel 0 and 103 for channel 3, so no two share
// a group.
void assignDelayLinkGroups(int preset)
{
    Q_UNUSED(preset) // the only preset in use (3) groups nothing
    for (int ch = 0; ch < outputChannelCount; ++ch)
        delayLinkGroups[ch] = ch + 100;
}

// Delay, mix and lock marker stay with the target in either case; keepSettings also leaves it its
// sound switch, phase and link group. Equal channels are turned away early, as memcpy must not be
// given overlapping memory.
void copyChannel(int from, int to, bool keepSettings)
{
    if (!validChannel(from) || !validChannel(to) || from == to)
        return;
    const OutputRecord &src = currentImage.outputs[from];
    OutputRecord &dst = currentImage.outputs[to];
    std::memcpy(dst.bands, src.bands, sizeof dst.bands);
    dst.gain = src.gain;
    dst.eqMode = src.eqMode;
    dst.crossover = src.crossover;
    if (!keepSettings) {
        dst.soundOn = src.soundOn;
        dst.phase = src.phase;
        dst.linkGroup = src.linkGroup;
    }
}

bool isEqModified(int ch, int dataType)
{
    return eqModifiedIn(currentImage, ch, dataType);
}

bool isSavedEqModified(int ch, int dataType)
{
    return eqModifiedIn(channelBypassImage, ch, dataType);
}

// Outputs beyond those in use keep whatever marker they had, and isAnyChannelLocked does not look
// at them.
void setChannelLockMarkers(bool locked)
{
    for (int ch = 0; ch < channelsInUse(cascadePresent); ++ch)
        currentImage.outputs[ch].lockMarker = locked ? lockedMarker : unlockedMarker;
}

bool isAnyChannelLocked()
{
    for (int ch = 0; ch < channelsInUse(cascadePresent); ++ch) {
        if (currentImage.outputs[ch].lockMarker == lockedMarker)
            return true;
    }
    return false;
}

namespace {

constexpr quint8 inputModeBit = 0x40;
constexpr quint8 reservedModeBit = 0x80;

// 0x45 reads as on, 0xC5 as off, because bit 7 overrides bit 6.
bool inputModeSet(quint8 bits)
{
    return (bits & inputModeBit) && !(bits & reservedModeBit);
}

} // namespace

bool inputModeFlag()
{
    return inputModeSet(systemBlock.modeBits);
}

// The low six bits survive both ways: 0x05 becomes 0x45 when switched on and 0x05 again when
// switched off. The cascaded unit's block receives the whole byte, so its preset bits become those
// of systemBlock.
void setInputModeFlag(bool on)
{
    // Bit 7 is always cleared: with it set the flag would read as off.
    const quint8 bits = on ? quint8((systemBlock.modeBits | inputModeBit) & ~reservedModeBit)
                           : quint8(systemBlock.modeBits & 0x3F);
    systemBlock.modeBits = bits;
    cascadeSystemBlock.modeBits = bits;
}

int storedZonePreset()
{
    return systemBlock.modeBits & 0x3F;
}

// Only the low six bits of n are kept, so 70 is stored as 6. With input mode on, 0x45 then becomes
// 0x46, and the flag reads the same before and after.
void setStoredZonePreset(int n)
{
    const quint8 preset = quint8(n & 0x3F);
    systemBlock.modeBits
        = inputModeSet(systemBlock.modeBits) ? quint8(preset | inputModeBit) : preset;
}

void resetStateFlags()
{
    // The bundle check calls this before it splits a bundle; no state of the
    // data model needs resetting there.
}
