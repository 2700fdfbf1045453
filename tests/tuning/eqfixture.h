#pragma once
// The data model as the EQ tests start from it: initial values, nothing
// locked, no second unit, scale 1.

#include "device/globaldata.h"

inline void resetEqData()
{
    initGlobalData();
    // Link flags keep their values across initGlobalData.
    dataLocked = 0;
    cascadePresent = 0;
    uiScale = 1.0f;
}
