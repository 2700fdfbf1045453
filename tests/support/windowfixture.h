#pragma once
// The main window against a fresh emulated device, for the end-to-end tests
// and the window's own.

#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "shelltest.h"
#include "slowmachine.h"

#include <memory>

class TQM620;

class WindowFixture
{
public:
    // A fresh data model, the device listed as the only HID device, no claim
    // left from an earlier session, and the main window (not shown).
    void setUp();
    void tearDown();
    ~WindowFixture() { tearDown(); }
    // Links the window's device and waits for its complete read; false on failure.
    bool link(int timeoutMs = slowMachineLimitMs);

    std::unique_ptr<EmulatedDevice> device;
    EmulatedHidBackend backend;
    TQM620 *window = nullptr;
};
