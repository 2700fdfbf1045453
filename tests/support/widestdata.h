#pragma once
// Device data at the edges of what the fields show, for screenshots and
// text-fit runs: over a unit that already differs from the defaults
// everywhere, the widest band values (20000 Hz, Q 28.852, -12.0 dB) at the
// edge bands and all through the table, parametric EQ, the longest delays,
// link groups, the 2 ohm PSE load mode on the first unit and names of full
// length.

struct EmulatedUnit;

// unit: 1 the first unit, 2 the cascaded one.
void fillWidestValues(EmulatedUnit &u, int unit);
