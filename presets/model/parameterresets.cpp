/*
 * Puts chosen groups of parameters back to their defaults: resetParameterGroupData runs the
 * table's reset function for each group flagged in a byte array, then brings bridged channels back
 * in step.
 */
#include "presets/model/parameterresets.h"

#include "device/channeldefaults.h"
#include "device/records.h"
#include "device/roles.h"

namespace {

void applyDefaultInputMixAll()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        applyDefaultInputMix(ch);
}

struct GroupReset
{
    ResetGroup group;
    void (*reset)();
};

// clang-format off
const GroupReset groupResets[resetGroupCount] = {
    { ResetEq,            resetAllEqToDefaults },
    { ResetCrossovers,    applyDefaultCrossoverAll },
    { ResetVolumeAndMute, resetAllMuteAndGain },
    { ResetDelays,        resetAllDelays },
    { ResetPhase,         resetAllPhaseSettings },
    { ResetInputMix,      applyDefaultInputMixAll },
    { ResetLinks,         clearLinkGroups },
};
// clang-format on

} // namespace

bool resetFlagSet(const QByteArray &flags, ResetGroup group)
{
    // The group's value is its index in flags. An array too short to hold it counts as not set, so
    // an empty one resets nothing.
    return group < flags.size() && flags.at(group) != 0;
}

void resetParameterGroupData(const QByteArray &flags)
{
    bool reset = false;
    for (const GroupReset &r : groupResets) {
        if (resetFlagSet(flags, r.group)) {
            r.reset();
            reset = true;
        }
    }
    // The covered half of a bridged pair plays what its leader plays, not the
    // defaults of its own role.
    if (reset) {
        // Waits until the last reset has run, since a later group's defaults could overwrite
        // values copied earlier.
        for (int ch = 0; ch < outputChannelCount; ++ch)
            copyToBridgePartner(ch);
    }
}
