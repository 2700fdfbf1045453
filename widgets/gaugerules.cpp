/*
 * Stateless arithmetic for gauges, meters and dials: it maps values to texts, pixels and angles,
 * and back again for spins and dials. Divisors that may be zero are checked first, and integer
 * results are truncated.
 */
#include "widgets/gaugerules.h"

#include <QtGlobal>
#include <cmath>

QString radiusPercentText(int value, int maximum)
{
    const double percent = maximum > 0 ? double(value) * 100 / maximum : 0.0;
    return QStringLiteral("%1%").arg(percent, 0, 'f', 2);
}

int radiusFillWidth(int width, int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    // The 64-bit product cannot overflow; a value above the maximum gives more than the full
    // width.
    return int(qint64(width) * value / maximum);
}

int gainSpinDisplay(int value, int step, int offset)
{
    // With step 10 and offset 60, 605 displays as 0, and typing 0 gives back 600: the remainder is
    // lost.
    return (step != 0 ? value / step : value) - offset;
}

int gainSpinValue(int typed, int step, int offset)
{
    return (typed + offset) * (step != 0 ? step : 1);
}

int gainSpinArc(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    return int(qint64(value) * 360 / maximum);
}

int meterLevelHeight(int height, int level, int maximum)
{
    if (maximum <= 0)
        return 0;
    return int(double(height) / maximum * level);
}

int nextBridgeAngle(int angle)
{
    // Counts down in tens and wraps from 10 to 360, so 0 is not returned.
    return angle <= 10 ? 360 : angle - 10;
}

int dialPointerAngle(int dx, int dy)
{
    // A vertical line has no finite slope. Since y grows downwards, up is 180 and down is 360.
    if (dx == 0)
        return dy <= 0 ? 180 : 360;
    double g = std::atan(double(dy) / dx) * 180.0 / M_PI;
    if (dx > 0)
        g += 180;
    else if (dy > 0)
        g += 360;
    // Left gives 90 and right 270. For dx -10 and dy 10, atan gives -45, then 315, then 405, which
    // wraps to 45.
    const int angle = int(g) + 90;
    return angle >= 361 ? angle - 360 : angle;
}

DialRange withAngleRange(DialRange r, int min, int max)
{
    // Each end is judged separately: -5 to 300 changes just the upper angle, and a reversed pair
    // changes neither.
    const bool takeMin = min <= max && min >= 0;
    const bool takeMax = max >= min && max <= 360;
    if (takeMin)
        r.angleMin = min;
    if (takeMax)
        r.angleMax = max;
    return r;
}

int dialAngleOf(const DialRange &r, int value)
{
    if (r.valueMax <= 0)
        return r.angleMin;
    // For angles 30 to 330 and valueMax 100, value 50 gives 30 + 150 = 180; dialValueOf() turns
    // 180 back into 50.
    return r.angleMin + int(qint64(value) * (r.angleMax - r.angleMin) / r.valueMax);
}

int dialValueOf(const DialRange &r, int angle)
{
    const int span = r.angleMax - r.angleMin;
    const int v = span > 0 ? int(qint64(angle - r.angleMin) * r.valueMax / span) : r.valueMin;
    // The inner qMax keeps the upper bound from falling below the lower, as qBound requires.
    return qBound(r.valueMin, v, qMax(r.valueMin, r.valueMax));
}
