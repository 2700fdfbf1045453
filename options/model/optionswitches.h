#pragma once
// The on/off bytes of the system block that the option dialogs and the
// sound-effect bar switch: which byte each switch writes, on which units,
// and what follows a write. A switch writes 1 for on and 0 for off.

enum class OptionSwitch
{
    Amplifier,
    MultiZone,
    NoiseGate,
    Surround3d,
    Qzrt,
    SmartMidrange
};

// The first unit's byte is non-zero.
bool optionSwitchOn(OptionSwitch kind);
// Writes 1 or 0 into the switch's byte of the units it belongs to.
void writeOptionSwitch(OptionSwitch kind, bool on);
