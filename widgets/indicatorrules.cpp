/*
 * Pure calculations: the step functions take the last state by value and return the next one, so
 * an animation advances only when the result is fed back in.
 */
#include "widgets/indicatorrules.h"

#include <QtGlobal>
#include <cmath>

Pulse nextPulse(Pulse p)
{
    if (!p.falling) {
        if (p.level > 9)
            p.falling = true;
        else
            ++p.level;
    } else {
        if (p.level > 2)
            --p.level;
        else
            p.falling = false;
    }
    return p;
}

int progressAngle(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    // Integer division: a fraction of a degree is dropped, not rounded.
    return int(qint64(value) * 360 / maximum);
}

Sweep nextSweep(Sweep s)
{
    if (s.growing) {
        s.angle += 5;
        if (s.angle > 359) {
            s.angle = 360;
            s.growing = false;
        }
    } else {
        s.angle -= 5;
        if (s.angle <= 0) {
            s.angle = 0;
            s.growing = true;
        }
    }
    return s;
}

int captionFontSize(int base, int limit, const std::function<int(int)> &widthAt)
{
    int size = base;
    // From base 20 the possible sizes are 20, 16 and 13; the last is returned unmeasured and may
    // still be too wide.
    for (int pass = 0; pass < 2 && widthAt(size) > limit; ++pass)
        size = int(std::lround(size * 0.8));
    return size;
}

int gaugeFillWidth(int width, int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    // Truncated, not rounded: 60.75 pixels fill 60.
    return int(double(width) / maximum * value);
}
