#pragma once
// Rules of the keyboard and wheel navigation: where a key moves the focus in
// the ordered list of fields, which channel Tab selects, and how many steps
// a wheel turn makes.

// Where the EQ page's band block lies in the list: it starts at n, the
// number of top-bar fields before it, and holds three fields per band in
// parametric mode (frequency, bandwidth, gain).
struct EqIndices
{
    bool inView = false;
    int start = 0; // n
    int end = 0; // n + 93
    int turns[4] = {}; // n + 1, n + 2, n + 90, n + 91
};
EqIndices eqIndicesFrom(int n);

enum class NavigationMove
{
    Previous, // Left
    Next, // Right
    Advance, // Return and Enter: the next field, whatever the page
};

// The list index the focus moves to from index a of a list of count fields;
// always inside the list. In parametric mode Left and Right walk the band
// block row by row as it is laid out on screen.
int navigationTarget(NavigationMove move, int a, int count, const EqIndices &eq, bool parametric);

// The channel after ch: wrapping to 0 after channel 11, or after channel 23
// with a cascaded unit.
int nextOutputChannel(int ch, bool cascade);

// Turns of a wheel, in angle-delta units, add up until they make whole
// steps of one notch (120 units); a turn the other way drops what had
// added up. A zero delta makes no step.
struct WheelAccumulator
{
    int pending = 0;
};
constexpr int wheelNotch = 120;
// Steps made by one turn: positive up, negative down.
int wheelSteps(WheelAccumulator &acc, int delta);
