/*
 * Writes the status bytes of the emulated unit directly, without a command from the application; a
 * sound-on byte of 0 means muted.
 */
#include "statuschange.h"

#include "device/records.h"
#include "device/wireformat.h"
#include "emulateddevice.h"

namespace {
constexpr uint8_t changedVolume = 27;
}

void changeStatusOnDevice(EmulatedUnit &unit)
{
    unit.status[StatusMainSource] = SourceCoaxial;
    unit.status[StatusMixSource] = SourceBluetooth;
    unit.status[StatusVolumeLow] = changedVolume;
    unit.status[StatusSoundOn] = 0;
}
