/*
 * Pure lookups and conversions for the delay widgets, driven by a unit code, a delay code, a
 * channel or a group. Inputs out of range fall back to a default instead of failing.
 */
#include "widgets/delayrules.h"

#include "device/globaldata.h"

int delayDisplayUnit = DisplayMs;

DelayBadgeRows delayBadgeRows(int displayUnit)
{
    switch (displayUnit) {
    case DisplayCm:
        return { DelayMs, DelayInch };
    case DisplayInch:
        return { DelayMs, DelayCm };
    default:
        return { DelayCm, DelayInch };
    }
}

QString delayBadgeValue(int code, DelayUnit unit)
{
    const double value = delayCodeToUnit(code, unit);
    // A value of 1.5 reads "1.500" in milliseconds but "1.5" in the other units, where trailing
    // zeros are dropped.
    return unit == DelayMs ? QString::number(value, 'f', 3) : QString::number(value, 'g', 6);
}

int channelDelayCode(int ch)
{
    // Keeps the index inside the outputs array.
    if (ch < 0 || ch >= outputChannelCount)
        return 0;
    return currentImage.outputs[ch].delay;
}

QString delayGroupColour(int group)
{
    // clang-format off
    static const char *const colours[delayGroupEntries] = {
        "#ffffff", "#57ee23", "#cef533", "#3adbe7", "#d667ff", "#fabd2a", "#3eb9ff",
    };
    // clang-format on
    if (group < 0 || group >= delayGroupEntries)
        group = 0;
    return QLatin1String(colours[group]);
}
