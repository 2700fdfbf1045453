#pragma once
// Rules of the further gauges: the ring spin box's display scaling, the
// two-picture progress bar, the falling level meter, the rotating bridge
// icon and the rotary dial. None divides by a zero maximum or step.

#include <QString>

// Percentage text of a progress value: "45.00%"; 0.00% without a positive
// maximum.
QString radiusPercentText(int value, int maximum);
// Width of the revealed front picture, truncated; 0 without a positive
// maximum.
int radiusFillWidth(int width, int value, int maximum);

// The ring spin box shows a value v as v / step - offset (integer division)
// and reads a typed number n back as (n + offset) * step. A zero step shows
// and reads the value unscaled.
int gainSpinDisplay(int value, int step, int offset);
int gainSpinValue(int typed, int step, int offset);
// Arc angle of the ring: value * 360 / maximum, 0 without a positive maximum.
int gainSpinArc(int value, int maximum);

// Height in pixels of a level in the meter: trunc(height / maximum * level);
// 0 without a positive maximum.
int meterLevelHeight(int height, int level, int maximum);

// One step of the bridge icon's ring: 10 degrees less, from 10 or less back
// to 360.
int nextBridgeAngle(int angle);

// Rotary dial. Angles are whole degrees, 1 to 360, clockwise on screen from
// straight below the centre.
struct DialRange
{
    int angleMin = 0;
    int angleMax = 360;
    int valueMin = 0;
    int valueMax = 100;
};
// Pointer angle of a point (dx, dy) relative to the centre.
int dialPointerAngle(int dx, int dy);
// The angle range only takes a pair with 0 <= min <= max <= 360; each limit
// is checked on its own, as the dial was specified.
DialRange withAngleRange(DialRange r, int min, int max);
// Dial angle of a value; the angle minimum without a positive value maximum.
int dialAngleOf(const DialRange &r, int value);
// Value of a dial angle, limited to the value range; the value minimum when
// the angle range is empty.
int dialValueOf(const DialRange &r, int angle);
// Largest pointer step that still counts as a drag; larger is a jump.
constexpr int dialMaxDragStep = 20;
