#include "presets/model/parameterresets.h"

#include "device/channeldefaults.h"
#include "device/records.h"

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
    return group < flags.size() && flags.at(group) != 0;
}

void resetParameterGroupData(const QByteArray &flags)
{
    for (const GroupReset &r : groupResets) {
        if (resetFlagSet(flags, r.group))
            r.reset();
    }
}
