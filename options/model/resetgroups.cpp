#include "options/model/resetgroups.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"

namespace {

void resetAllInputMixes()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        applyDefaultInputMix(ch);
}

// The reset of each group, in group order.
void (*const groupResets[resetGroupCount])() = {
    resetAllEqToDefaults,
    applyDefaultCrossoverAll,
    resetAllMuteAndGain,
    resetAllDelays,
    resetAllPhaseSettings,
    resetAllInputMixes,
    clearLinkGroups,
};

} // namespace

bool resetGroupChosen(const QByteArray &flags, ResetGroup group)
{
    return group < flags.size() && flags.at(group) != 0;
}

QByteArray resetFlagsOf(const QVector<bool> &checked)
{
    QByteArray flags;
    for (bool on : checked)
        flags.append(char(on ? 1 : 0));
    return flags;
}

void resetChosenGroups(const QByteArray &flags)
{
    for (int g = 0; g < resetGroupCount; ++g) {
        if (resetGroupChosen(flags, ResetGroup(g)))
            groupResets[g]();
    }
}
