/*
 * Resets the global data first, then the scale and the backend.
 */
#include "teststate.h"

#include "device/globaldata.h"
#include "device/hidbackend.h"

void resetTestState()
{
    resetGlobalData();
    uiScale = 1.0f;
    setActiveHidBackend(nullptr);
}
