#include "options/model/zoneswitch.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"

namespace {

// Slot numbers the kept preset may hold and still be recalled.
constexpr int firstRecallSlot = 1;
constexpr int lastRecallSlot = 7;

} // namespace

int swapZonePresets()
{
    const int kept = storedZonePreset();
    const int current = systemBlock.currentPreset;
    setStoredZonePreset(current);
    systemBlock.zoneSwitchSlot = uint8_t(current);
    cascadeSystemBlock.zoneSwitchSlot = uint8_t(current);
    if (kept == current || kept < firstRecallSlot || kept > lastRecallSlot)
        return 0;
    return kept;
}
