/*
 * Looks up each switch in one table that maps it to a byte offset in the system block, so reading
 * and writing share the same rule. A read takes the first unit's byte alone. A write goes to that
 * unit, also to the cascaded unit where the rule says so, and then starts the follow-up the rule
 * asks for.
 */
#include "options/model/optionswitches.h"

#include "device/globaldata.h"
#include "device/roles.h"

#include <cstddef>

namespace {

struct SwitchRule
{
    OptionSwitch kind;
    // One offset serves both units, since both blocks are indexed with it.
    std::size_t offset;
    bool bothUnits;
    // Smart midrange picks the two channels it works on anew.
    bool updatesMidFocus;
};

// clang-format off
const SwitchRule rules[] = {
    { OptionSwitch::Amplifier,     offsetof(SystemBlock, ampSwitch),     false, false },
    { OptionSwitch::MultiZone,     offsetof(SystemBlock, multiZoneOn),   false, false },
    { OptionSwitch::NoiseGate,     offsetof(SystemBlock, noiseGate),     false, false },
    { OptionSwitch::Surround3d,    offsetof(SystemBlock, surround3d),    true,  false },
    { OptionSwitch::Qzrt,          offsetof(SystemBlock, qzrt),          true,  false },
    { OptionSwitch::SmartMidrange, offsetof(SystemBlock, smartMidrange), true,  true  },
};
// clang-format on

const SwitchRule &ruleOf(OptionSwitch kind)
{
    for (const SwitchRule &r : rules) {
        if (r.kind == kind)
            return r;
    }
    // Each enumerator needs a row in the table: one without a row ends up here, which is undefined
    // behaviour in a release build.
    Q_UNREACHABLE();
}

} // namespace

bool optionSwitchOn(OptionSwitch kind)
{
    return bytesOf(systemBlock)[ruleOf(kind).offset] != 0;
}

void writeOptionSwitch(OptionSwitch kind, bool on)
{
    const SwitchRule &r = ruleOf(kind);
    const uint8_t value = on ? 1 : 0;
    // Stored before the midrange update below, which thus runs with the new state in place.
    bytesOf(systemBlock)[r.offset] = value;
    if (r.bothUnits)
        bytesOf(cascadeSystemBlock)[r.offset] = value;
    if (r.updatesMidFocus)
        updateMidFocusChannels();
}
