#pragma once
// The screen rows of a mix route and the stored mix index each shows: the
// screen lists Hi-level, AUX, optical, coaxial, Bluetooth, USB audio, the
// stored order is MixInputIndex.

constexpr int mixRowCount = 22;

// Stored index of a screen row, -1 for a row outside the route.
int mixIndexOfRow(int row);
// Screen row of a stored index, -1 for an index outside the record.
int mixRowOfIndex(int index);
