#pragma once
// A change of sources, master volume and mute made on the amplifier itself,
// which its next status replies report.

struct EmulatedUnit;

// Main source coaxial (4), mix source Bluetooth (2), master volume 27, muted.
void changeStatusOnDevice(EmulatedUnit &unit);
