#pragma once
// Rules of the animated indicators: the lamp's pulse, the progress pie and
// its busy sweep, and the temperature bar. None divides by a zero maximum.

#include <functional>

struct Pulse
{
    int level = 10; // opacity in tenths, 2 to 10
    bool falling = false;
};
// One pulse step; each end level is held for one extra step.
Pulse nextPulse(Pulse p);

// Angle of the progress pie in degrees: value * 360 / maximum, 0 without a
// positive maximum.
int progressAngle(int value, int maximum);

struct Sweep
{
    int angle = 0;
    bool growing = false;
};
// One busy-mode frame: 5 degrees toward the end, turning at 0 and 360.
Sweep nextSweep(Sweep s);

// Caption font size: the base size, shrunk by 0.8 (rounded) once or twice
// while the caption is wider than the limit. widthAt measures the caption.
int captionFontSize(int base, int limit, const std::function<int(int)> &widthAt);

// Filled width of the temperature bar.
int gaugeFillWidth(int width, int value, int maximum);
