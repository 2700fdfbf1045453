/*
 * Reduces direction to its sign, so 5 moves one second, then clamps.
 */
#include "options/model/shutdowndelay.h"

#include <QtGlobal>

int steppedShutdownDelay(int value, int direction)
{
    const int step = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
    return qBound(0, value + step, shutdownDelayMax);
}
