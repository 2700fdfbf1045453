/*
 * Writes edits of output channels into currentImage. A typical edit changes the record of the
 * given channel, then those of its linked channels, and copies to the bridge partners last, so
 * that the partners receive finished records. Polarity, mute and zone edits stay with the channel
 * and its partner and leave the link group alone. Two bypass images keep the gains that
 * switched-off bands and EQs return to, and savedHpfFreqs and savedLpfFreqs do the same for
 * crossover frequencies, so an edit that flattens something has to save it first.
 */
#include "tuning/model/outputedits.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "sources/model/zonerules.h"

#include <algorithm>

namespace {

// Woofer roles (front left, front right, rear left, rear right) whose phase
// control is the bass phase, as for the subwoofer roles.
const QVector<int> wooferRoles = { 3, 9, 14, 17 };
constexpr int roleResetVolumeCap = 10;

OutputRecord &record(int ch)
{
    return currentImage.outputs[ch];
}

const EqBand &defaultBand(int ch, int b)
{
    return defaultImage.outputs[ch].bands[b];
}

// Returns a reference, so an assignment lands in the system block itself. Channels from
// unitChannelCount on are counted from 0 in the cascade block.
quint8 &roleByteOf(int ch)
{
    return ch < unitChannelCount ? systemBlock.roles[ch]
                                 : cascadeSystemBlock.roles[ch - unitChannelCount];
}

uint16_t &frequencyField(Crossover &x, bool highPass)
{
    return highPass ? x.hpFrequency : x.lpFrequency;
}

int *savedFrequencies(bool highPass)
{
    return highPass ? savedHpfFreqs : savedLpfFreqs;
}

} // namespace

const int gainStepCodes[gainStepCount] = { 1, 5, 10 };

int gainStepIndex(int step)
{
    for (int i = 0; i < gainStepCount; ++i) {
        if (gainStepCodes[i] == step)
            return i;
    }
    return 0;
}

void setBandFrequency(int ch, int b, int f)
{
    for (int c : channelWithLinks(ch)) {
        EqBand &band = record(c).bands[b];
        band.frequency = uint16_t(f);
        // The bass phase lives in this band's type and frequency, so setting a plain frequency
        // ends it and shownBassPhase then reports off.
        if (b == phaseBand)
            band.type = BandPeaking;
    }
    copyLinkedToBridgePartners(ch);
}

void setBandGain(int ch, int b, int g)
{
    EqBand &edited = record(ch).bands[b];
    // Taken before the gain is overwritten, as the linked bands move by the difference: 600 to 630
    // takes a linked 550 to 580. A band stopped by the clamp loses its offset to the edited one.
    const int delta = g - edited.gain;
    edited.gain = uint16_t(g);
    for (int i : linkedOutputChannels(ch)) {
        EqBand &band = record(i).bands[b];
        band.gain = uint16_t(qBound(minBandGainCode, band.gain + delta, maxBandGainCode));
        // Frequency and bandwidth are copied outright, so a gain edit also lines up linked bands
        // that had drifted apart.
        band.frequency = edited.frequency;
        band.bandwidth = edited.bandwidth;
    }
    copyLinkedToBridgePartners(ch);
}

void toggleBandBypass(int ch, int b)
{
    // The edited channel alone decides the direction, so the group is never toggled both ways at
    // once. A linked band that is already flat is skipped and keeps its saved gain.
    const bool bypass = record(ch).bands[b].gain != flatGainCode;
    for (int c : channelWithLinks(ch)) {
        uint16_t &gain = record(c).bands[b].gain;
        uint16_t &saved = bandBypassImage.outputs[c].bands[b].gain;
        if (bypass && gain != flatGainCode) {
            saved = gain;
            // Flat here too, so that a restoreEq without a bypassEq in between does not bring this
            // band back. A gain of 630 is saved as 630 and becomes 600; the next toggle finds 600
            // and returns it to 630.
            channelBypassImage.outputs[c].bands[b].gain = flatGainCode;
            gain = flatGainCode;
        } else if (!bypass && gain == flatGainCode && saved != flatGainCode) {
            gain = saved;
        }
    }
    copyLinkedToBridgePartners(ch);
}

void setBandAllPass(int ch, int b, bool on)
{
    for (int c : channelWithLinks(ch)) {
        EqBand &band = record(c).bands[b];
        band.type = on ? BandAllPass : BandPeaking;
        // The former gain is not saved: switching all-pass off again leaves the band at its
        // default gain.
        if (on)
            band.gain = defaultBand(ch, b).gain;
    }
    copyLinkedToBridgePartners(ch);
}

int shownBandFrequency(int ch, int b)
{
    const EqBand &band = record(ch).bands[b];
    if (b == phaseBand && band.type == BandAllPass)
        return defaultBand(ch, b).frequency;
    return band.frequency;
}

void bypassEq(int ch)
{
    for (int c : channelWithLinks(ch)) {
        // A second bypass must stop here, or it would overwrite the saved gains with the flat
        // ones.
        if (!isEqModified(c, OutputDataType))
            continue;
        for (int b = 0; b < outputBandCount; ++b) {
            uint16_t &gain = record(c).bands[b].gain;
            // Saved in both images, so the gains can come back for the whole channel through
            // restoreEq or band by band through toggleBandBypass.
            bandBypassImage.outputs[c].bands[b].gain = gain;
            channelBypassImage.outputs[c].bands[b].gain = gain;
            gain = defaultBand(c, b).gain;
        }
    }
    copyLinkedToBridgePartners(ch);
}

void restoreEq(int ch)
{
    for (int c : channelWithLinks(ch)) {
        // A channel edited since its bypass keeps its new gains instead of having them overwritten
        // by the saved ones.
        if (isEqModified(c, OutputDataType) || !isSavedEqModified(c, OutputDataType))
            continue;
        for (int b = 0; b < outputBandCount; ++b)
            record(c).bands[b].gain = channelBypassImage.outputs[c].bands[b].gain;
    }
    copyLinkedToBridgePartners(ch);
}

void setEqMode(int ch, int mode)
{
    resetChannelEq(ch);
    for (int c : channelWithLinks(ch)) {
        record(c).eqMode = uint8_t(mode);
        for (int b = 0; b < outputBandCount; ++b) {
            if (mode == GraphicMode)
                record(c).bands[b].type = BandPeaking;
            // Leaves toggleBandBypass nothing to bring back from the previous mode.
            bandBypassImage.outputs[c].bands[b].gain = flatGainCode;
        }
    }
    copyLinkedToBridgePartners(ch);
}

void resetBypassImages()
{
    channelBypassImage = currentImage;
    bandBypassImage = currentImage;
}

bool isBassPhaseRole(int ch)
{
    return isSubwooferRole(ch) || wooferRoles.contains(roleCode(ch));
}

int highestGainOf(int ch)
{
    return isSubwooferRole(ch) ? highestSubwooferGain : highestChannelGain;
}

QVector<int> setChannelGain(int ch, int g)
{
    QVector<int> unmuted;
    const int delta = g - record(ch).gain;
    record(ch).gain = uint16_t(g);
    for (int c : channelWithLinks(ch)) {
        if (c != ch) {
            // Kept as a signed int until it is clamped, since a negative sum would wrap in the
            // unsigned field. With delta 60 a linked subwoofer at 570 reaches 630 and is held at
            // 600.
            const int v = record(c).gain + delta;
            record(c).gain = uint16_t(qBound(lowestChannelGain, v, highestGainOf(c)));
        }
        // Covers the edited channel as well as the links. A partner reached only by the bridge
        // copy below is not in the returned list.
        if (record(c).soundOn == 0) {
            record(c).soundOn = 1;
            unmuted << c;
        }
    }
    copyLinkedToBridgePartners(ch);
    return unmuted;
}

void setPolarity(int ch, bool inverted)
{
    record(ch).phase = inverted ? 1 : 0;
    copyToBridgePartner(ch);
}

void setBassPhase(int ch, int v)
{
    const int offFrequency = defaultBand(ch, phaseBand).frequency;
    for (int c : channelWithLinks(ch)) {
        EqBand &band = record(c).bands[phaseBand];
        if (v != bassPhaseOff) {
            band.type = BandAllPass;
            // The phase value is stored as the band's frequency, where shownBassPhase reads it
            // back.
            band.frequency = uint16_t(v);
            band.bandwidth = bassPhaseBandwidth;
        } else {
            band.type = BandPeaking;
            band.frequency = uint16_t(offFrequency);
        }
    }
    copyLinkedToBridgePartners(ch);
}

int shownBassPhase(int ch)
{
    const EqBand &band = record(ch).bands[phaseBand];
    // An all-pass band above the phase range was not set as a bass phase value and reads as off:
    // 80 shows 80, 250 shows 20.
    if (band.type == BandAllPass && band.frequency <= highestBassPhase)
        return band.frequency;
    return bassPhaseOff;
}

void setChannelMuted(int ch, bool muted)
{
    record(ch).soundOn = muted ? 0 : 1;
    if (isBridgedChannel(ch, true))
        record(ch + 1).soundOn = record(ch).soundOn;
}

void setAllMuted(bool muted)
{
    for (OutputRecord &r : currentImage.outputs)
        r.soundOn = muted ? 0 : 1;
}

void setZone2(int ch, bool on)
{
    for (int c : { ch, ch + 1 }) {
        // Without a bridge the next channel is independent and its role byte must stay untouched.
        if (c != ch && !isBridgedChannel(ch, true))
            break;
        quint8 &role = roleByteOf(c);
        role = roleByteInZone(role, !on);
    }
}

bool autoPairRole(int ch)
{
    if (ch + 1 >= outputChannelCount)
        return false;
    const int role = roleCode(ch);
    // Only the first role of a pair matches, so a channel that already has a right-hand role pairs
    // nothing.
    const auto pair = std::find_if(leftRightRolePairs.begin(), leftRightRolePairs.end(),
        [role](const RolePair &p) { return p.first == role; });
    if (pair == leftRightRolePairs.end())
        return false;
    int holders = 0;
    for (int i = 0; i < outputChannelCount; ++i)
        holders += roleCode(i) == pair->second ? 1 : 0;
    if (holders > 1)
        return false;
    setRoleCode(ch + 1, pair->second);
    copyChannel(ch, ch + 1, false);
    // The copy carries the record's group byte; the group table follows it.
    outputLinkGroups[ch + 1] = record(ch + 1).linkGroup;
    applyDefaultInputMix(ch + 1);
    // The paired channel may lead a bridged pair: its covered half follows.
    copyToBridgePartner(ch + 1);
    return true;
}

void leaveLinkGroup(int ch)
{
    // The group is held in the table and in the record; both are cleared so that they keep
    // agreeing.
    outputLinkGroups[ch] = 0;
    record(ch).linkGroup = 0;
}

bool capMasterVolume()
{
    if (systemBlock.masterVolume <= roleResetVolumeCap)
        return false;
    systemBlock.masterVolume = roleResetVolumeCap;
    return true;
}

int crossoverFrequency(const Crossover &x, bool highPass)
{
    return highPass ? x.hpFrequency : x.lpFrequency;
}

int crossoverFamily(const Crossover &x, bool highPass)
{
    return highPass ? x.hpFamily : x.lpFamily;
}

int crossoverSlope(const Crossover &x, bool highPass)
{
    return highPass ? x.hpSlope : x.lpSlope;
}

bool isCrossoverOff(const Crossover &x, bool highPass)
{
    // Off is expressed by the frequency alone, 20 for high-pass and 40000 for low-pass. A slope
    // code of slopeCodeOff does not count here, although computeCrossoverPower also treats that as
    // flat.
    return crossoverFrequency(x, highPass)
        == (highPass ? highPassOffFrequency : lowPassOffFrequency);
}

int setCrossoverFrequency(int ch, bool highPass, int f)
{
    // Limited before it is remembered, so switchCrossover later returns to the frequency really
    // applied. Setting the off frequency itself is remembered too, and then leaves nothing to
    // switch back to.
    f = limitedByOtherFilter(ch, highPass, f);
    int *saved = savedFrequencies(highPass);
    saved[ch] = f;
    if (isBridgedChannel(ch, true))
        saved[ch + 1] = f;
    writeCrossoverFrequency(ch, highPass ? FilterPass::HighPass : FilterPass::LowPass, f);
    return f;
}

void setCrossoverFamily(int ch, bool highPass, int family)
{
    for (int c : channelWithLinks(ch))
        (highPass ? record(c).crossover.hpFamily : record(c).crossover.lpFamily) = uint8_t(family);
    copyLinkedToBridgePartners(ch);
}

void setCrossoverSlope(int ch, bool highPass, int slope)
{
    for (int c : channelWithLinks(ch))
        (highPass ? record(c).crossover.hpSlope : record(c).crossover.lpSlope) = uint8_t(slope);
    copyLinkedToBridgePartners(ch);
}

SwitchResult switchCrossover(int ch, bool highPass)
{
    const int offFrequency = highPass ? highPassOffFrequency : lowPassOffFrequency;
    const bool off = isCrossoverOff(record(ch).crossover, highPass);
    const int saved = savedFrequencies(highPass)[ch];
    if (off && saved == offFrequency)
        return SwitchResult::NothingRemembered;
    if (highPass && needsHighProtect(ch))
        return SwitchResult::Protected;
    // The saved frequency is limited again because the other filter may have moved in the
    // meantime. Switching off leaves the saved one alone: 80 goes to 20 and comes back as 80.
    const int f = off ? limitedByOtherFilter(ch, highPass, saved) : offFrequency;
    frequencyField(record(ch).crossover, highPass) = uint16_t(f);
    for (int i : linkedOutputChannels(ch)) {
        if (highPass && needsHighProtect(i))
            continue;
        // Linked channels come on at the edited channel's frequency, not at their own remembered
        // one, each limited by its own other filter.
        frequencyField(record(i).crossover, highPass)
            = uint16_t(off ? limitedByOtherFilter(i, highPass, f) : f);
    }
    copyLinkedToBridgePartners(ch);
    return SwitchResult::Switched;
}

void rememberCrossover(int ch)
{
    for (int c = 0; c < outputChannelCount; ++c) {
        if (ch >= 0 && c != ch)
            continue;
        // Off frequencies are stored as well, unlike in rememberCrossoverWithLinks, so a filter
        // that is off now can no longer be switched back on by switchCrossover.
        savedHpfFreqs[c] = record(c).crossover.hpFrequency;
        savedLpfFreqs[c] = record(c).crossover.lpFrequency;
    }
}

void rememberCrossoverWithLinks(int ch)
{
    for (int c : channelWithLinks(ch)) {
        // A filter that is off has no frequency to take: it keeps the one it
        // had before it was switched off, to come back on at.
        const Crossover &x = record(c).crossover;
        for (bool highPass : { true, false }) {
            if (!isCrossoverOff(x, highPass))
                savedFrequencies(highPass)[c] = crossoverFrequency(x, highPass);
        }
    }
    for (int i : linkedOutputChannels(ch))
        copyToBridgePartner(i);
}
