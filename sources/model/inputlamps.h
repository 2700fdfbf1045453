#pragma once
// The six input-signal lamps of the mixer page: which status byte each
// reads, and when a level counts as a signal.

#include <QtGlobal>

constexpr int inputLampCount = 6;

struct InputLamp
{
    int statusByte; // element of lampData
    const char *icon; // group icon below the theme root
    int startX; // position until the page is first painted
    int startY;
};

// Hi-level, AUX, optical, coaxial, Bluetooth, USB audio.
extern const InputLamp inputLamps[inputLampCount];

// A status level lights its lamp when, read as a signed number, it is
// above the threshold.
bool isSignalLevel(quint32 statusWord);
