/*
 * Overwrites chosen fields of an emulated unit with values that make long texts, and leaves the
 * other fields as the caller set them. Each output gets its bands first, then its mode, link group
 * and delay. The unit number picks the load mode and goes into the names.
 */
#include "widestdata.h"

#include "device/encodings.h"
#include "device/outputindex.h"
#include "device/records.h"
#include "emulateddevice.h"
#include "tuning/model/eqfilter.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int unitChannels = 12;
constexpr int widestFrequency = 20000;
constexpr int widestBandwidthIndex = 0; // Q 28.852
constexpr uint16_t widestGainCode = 480; // -12.0 dB
constexpr uint16_t highGainCode = 715; // +11.5 dB
constexpr int fiveDigitFrequency = 10000;
constexpr int frequencyStep = 317;
constexpr int graphicChannel = 5;

constexpr int presetSlots = 6;
// Channel pairs that share a link group: (0, 1), (2, 3) and (6, 7).
const uint8_t linkGroups[unitChannels] = { 1, 1, 2, 2, 0, 0, 3, 3, 0, 0, 0, 0 };

void fillBands(OutputRecord &r, int ch)
{
    for (int b = 0; b < outputBandCount; ++b) {
        EqBand &band = r.bands[b];
        const bool edge = b == 0 || b == outputBandCount - 1;
        if (edge || b % 3 == 0) {
            band.frequency = widestFrequency;
            band.bandwidth = widestBandwidthIndex;
            band.gain = widestGainCode;
            band.type = BandPeaking;
            continue;
        }
        // These bands keep five digits but differ by band and channel: band 1 of channel 2 gets
        // 10000 + 317 + 2 = 10319 Hz and, being odd, -12.0 dB. Their bandwidth and type stay as
        // they were.
        band.frequency = uint16_t(fiveDigitFrequency + frequencyStep * b + ch);
        band.gain = b % 2 ? widestGainCode : highGainCode;
    }
}

} // namespace

void fillWidestValues(EmulatedUnit &u, int unit)
{
    for (int ch = 0; ch < unitChannels; ++ch) {
        OutputRecord &r = u.outputs[ch];
        fillBands(r, ch);
        r.eqMode = ch == graphicChannel ? GraphicMode : ParametricMode;
        r.linkGroup = linkGroups[ch];
        if (ch % 2 == 0)
            r.delay = maxDelayCode;
    }
    u.system.loadMode = unit == unitCode(Unit::First) ? Load2OhmPse : Load4Ohm;
    // Cleared first because snprintf writes only the text and its terminator: the bytes behind it
    // would keep the rest of a longer earlier name.
    std::memset(u.effectName, 0, sizeof u.effectName);
    std::snprintf(u.effectName, sizeof u.effectName, "Competition %d-R", unit);
    for (int p = 0; p < presetSlots; ++p) {
        std::memset(u.presets[p].name, 0, sizeof u.presets[p].name);
        std::snprintf(u.presets[p].name, sizeof u.presets[p].name, "Stage %d-%d RW", unit, p + 1);
    }
}
