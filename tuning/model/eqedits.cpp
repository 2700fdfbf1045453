/*
 * Writes EQ and crossover edits into the global currentImage, first for the edited channel and its
 * link group, then for bridge partners. Gains and crossover frequencies reach linked channels as a
 * change, which keeps their offsets, while band frequencies and bandwidths are copied as they are.
 * A change has to be worked out before the old value is overwritten. The bridge copy comes last in
 * each edit, once all linked channels hold their new values.
 */
#include "tuning/model/eqedits.h"

#include "device/globaldata.h"
#include "device/roles.h"

#include <algorithm>

namespace {

EqBand &bandOf(DataImage &image, int ch, int b)
{
    return image.outputs[ch].bands[b];
}

// Band 30 that the phase control made an all-pass returns to peaking.
void endAllPass(int ch, int b, int frequency)
{
    // A band 30 that is already peaking keeps its frequency; only leaving the all-pass state
    // replaces it.
    EqBand &band = bandOf(currentImage, ch, b);
    if (b == phaseBand && band.type == BandAllPass) {
        band.type = BandPeaking;
        band.frequency = uint16_t(frequency);
    }
}

} // namespace

QVector<int> linkedOutputChannels(int ch)
{
    QVector<int> linked;
    const int group = outputLinkGroups[ch];
    // Group 0 means not linked, so channels that share the 0 do not follow each other.
    if (group == 0)
        return linked;
    for (int i = 0; i < outputChannelCount; ++i) {
        if (i != ch && outputLinkGroups[i] == group)
            linked.append(i);
    }
    return linked;
}

QVector<int> channelWithLinks(int ch)
{
    return QVector<int> { ch } + linkedOutputChannels(ch);
}

void copyLinkedToBridgePartners(int ch)
{
    for (int i : linkedOutputChannels(ch))
        copyToBridgePartner(i);
    copyToBridgePartner(ch);
}

int limitedByOtherFilter(int ch, bool highPass, int f)
{
    const Crossover &x = currentImage.outputs[ch].crossover;
    if (!highPass)
        return std::max(f, int(x.hpFrequency));
    // The protected minimum is applied after the low-pass limit and so wins over it: with the
    // low-pass at 800, a protected channel's 900 becomes 800 and then 1000.
    f = std::min(f, int(x.lpFrequency));
    if (needsHighProtect(ch) && f < protectedHighPassFrequency)
        f = protectedHighPassFrequency;
    return f;
}

void writeBandFrequencyAndGain(int ch, int b, int frequency, int gainCode)
{
    EqBand &band = bandOf(currentImage, ch, b);
    // With the edited gain going from 600 to 650 the change is +50, and a linked band at 700 stops
    // at 720 instead of 750. Dragging back by 50 then leaves it at 670, so an offset cut by the
    // limit does not return.
    const int change = gainCode - band.gain;
    band.frequency = uint16_t(frequency);
    band.gain = uint16_t(gainCode);
    if (b == phaseBand)
        band.type = BandPeaking;
    for (int i : linkedOutputChannels(ch)) {
        EqBand &other = bandOf(currentImage, i, b);
        other.frequency = uint16_t(frequency);
        other.gain = uint16_t(std::clamp(other.gain + change, minBandGainCode, maxBandGainCode));
        if (b == phaseBand)
            other.type = BandPeaking;
    }
    copyLinkedToBridgePartners(ch);
}

void writeBandwidthIndex(int ch, int b, int index)
{
    // Taken once from the edited channel, so band 30 returns to the same frequency on all linked
    // channels.
    const int defaultFrequency = bandOf(defaultImage, ch, b).frequency;
    for (int i : channelWithLinks(ch)) {
        bandOf(currentImage, i, b).bandwidth = uint16_t(index);
        endAllPass(i, b, defaultFrequency);
    }
    copyLinkedToBridgePartners(ch);
}

void writeCrossoverFrequency(int ch, FilterPass pass, int frequency)
{
    const bool high = pass == FilterPass::HighPass;
    Crossover &own = currentImage.outputs[ch].crossover;
    // The edited channel's frequency is stored as passed, so the caller must have limited it. Only
    // linked channels are limited here: a change of +200 takes a linked high-pass from 2000 to
    // 2200, then back to 2100 if its low-pass is at 2100.
    const int change = frequency - (high ? own.hpFrequency : own.lpFrequency);
    (high ? own.hpFrequency : own.lpFrequency) = uint16_t(frequency);
    for (int i : linkedOutputChannels(ch)) {
        Crossover &x = currentImage.outputs[i].crossover;
        const int f = limitedByOtherFilter(i, high,
            std::clamp((high ? x.hpFrequency : x.lpFrequency) + change, minCrossoverFrequency,
                maxCrossoverFrequency));
        (high ? x.hpFrequency : x.lpFrequency) = uint16_t(f);
        (high ? savedHpfFreqs : savedLpfFreqs)[i] = f;
    }
    copyLinkedToBridgePartners(ch);
}

void resetChannelEq(int ch)
{
    for (int i : channelWithLinks(ch)) {
        for (int b = 0; b < outputBandCount; ++b) {
            // Each channel returns to its own defaults, not to those of the edited one. The
            // crossover is left alone.
            const EqBand &def = bandOf(defaultImage, i, b);
            EqBand &band = bandOf(currentImage, i, b);
            band.frequency = def.frequency;
            band.gain = def.gain;
            band.bandwidth = def.bandwidth;
            // The saved gains are reset as well; otherwise ending a bypass later would bring the
            // old gains back.
            bandOf(channelBypassImage, i, b).gain = def.gain;
            bandOf(bandBypassImage, i, b).gain = def.gain;
        }
        bandOf(currentImage, i, phaseBand).type = BandPeaking;
    }
    copyLinkedToBridgePartners(ch);
}

void bypassChannelEq(int ch, bool bypass)
{
    for (int i : channelWithLinks(ch)) {
        for (int b = 0; b < outputBandCount; ++b) {
            EqBand &band = bandOf(currentImage, i, b);
            if (bypass) {
                // Must run before the gain is overwritten. Turning bypass on twice in a row would
                // save the default gains over the user's, so calls should alternate.
                bandOf(bandBypassImage, i, b).gain = band.gain;
                bandOf(channelBypassImage, i, b).gain = band.gain;
                band.gain = bandOf(defaultImage, i, b).gain;
            } else {
                // Restoring reads the channel's saved gains only, not the per-band ones.
                band.gain = bandOf(channelBypassImage, i, b).gain;
            }
        }
    }
    copyLinkedToBridgePartners(ch);
}
