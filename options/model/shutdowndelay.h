#pragma once
// The shutdown delay in whole seconds (system byte 15) and its steps.

constexpr int shutdownDelayMax = 255;

// One step up (direction > 0) or down (direction < 0) from value, kept in
// 0 to shutdownDelayMax; a direction of 0 stays.
int steppedShutdownDelay(int value, int direction);
