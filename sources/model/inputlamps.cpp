/*
 * Holds the table of lamps with their status bytes, icons and start positions, and the threshold
 * test for their levels.
 */
#include "sources/model/inputlamps.h"

#include "device/wireformat.h"

namespace {
constexpr int signalThreshold = 60;
} // namespace

// clang-format off
const InputLamp inputLamps[inputLampCount] = {
    { StatusLevelHiLevel,   "MixInput/hilevel_ico", 32, 188 },
    { StatusLevelAux,       "MixInput/aux_ico",     32, 371 },
    { StatusLevelOptical,   "MixInput/opt_ico",     32, 422 },
    { StatusLevelCoaxial,   "MixInput/coa_ico",     32, 475 },
    { StatusLevelBluetooth, "MixInput/ble_ico",     32, 528 },
    { StatusLevelUsbAudio,  "MixInput/usb_audio",   32, 579 },
};
// clang-format on

bool isSignalLevel(quint32 statusWord)
{
    // 60 stays dark and 61 lights; a word with its top bit set turns negative and stays dark.
    return qint32(statusWord) > signalThreshold;
}
