#pragma once
// The main window against a fresh emulated device, as the end-to-end tests
// drive it: the data model in its start-up state, the device listed as the
// only HID device and no claim left from an earlier session.

#include "emulateddevice.h"
#include "emulatedhidbackend.h"

class TQM620;

class EmulatedWindow
{
public:
    // Settings of the application that every such test shares: no quit on the
    // last window, Chinese, the Default skin, the application's message box,
    // and the runtime folder of the device lock.
    static void prepareApplication();

    EmulatedWindow();
    ~EmulatedWindow();
    // Links the device and waits for its complete read; false on failure.
    bool link(int timeoutMs = 10000);

    EmulatedDevice device;
    EmulatedHidBackend backend;
    TQM620 *window = nullptr;
};
