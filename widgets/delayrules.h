#pragma once
// Rules of the delay widgets: the delay badge's two rows and the colours of
// the delay groups.

#include "device/encodings.h"

#include <QString>

// Delay unit codes in force for the delay badges.
enum DelayDisplayUnit
{
    DisplayMs = 4,
    DisplayCm = 5,
    DisplayInch = 6
};
// The unit in force for the delay badges; nothing changes it yet.
extern int delayDisplayUnit;

// The badge shows the two units other than the one in force; a code outside
// the three counts as milliseconds.
struct DelayBadgeRows
{
    DelayUnit first;
    DelayUnit second;
};
DelayBadgeRows delayBadgeRows(int displayUnit);
// Value text of a delay code: ms with three decimals, cm and inch with six
// significant digits.
QString delayBadgeValue(int code, DelayUnit unit);
// Delay of a channel, 0 for a channel that does not exist.
int channelDelayCode(int ch);

// Delay groups 1 to 6 and the cancel entry 0.
constexpr int delayGroupEntries = 7;
// Colour of a group; a value outside the groups gets the cancel colour.
QString delayGroupColour(int group);
