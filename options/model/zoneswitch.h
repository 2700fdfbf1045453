#pragma once
// What follows a switch between one and two listening zones: each zone keeps
// its own preset slot.

// Keeps the current preset slot for the other zone, takes the one kept
// before and stores the current slot in byte 45 of both units. Returns the
// slot to recall for the new zone, 0 when none is to be recalled.
int swapZonePresets();
