#pragma once
// A link session against the emulated device, with short time-outs: the
// fixture of the link tests and benchmarks.

#include "device/outputindex.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "slowmachine.h"

#include <QString>

class DataCommunication;

class EmulatedLink
{
public:
    static const QString devicePath;

    // Puts the data model in its start-up state and the emulated backend in
    // place, with this device listed at devicePath.
    EmulatedLink();
    ~EmulatedLink();

    // Opens the device and starts a session; false when the open failed.
    bool start(int reportWaitMs = 1500, int transactionLimitMs = 1000, int pauseMs = 30);
    // Stops the session as the main window does at unlink, then waits for
    // the thread (a test may wait; the application never does).
    void stop();
    // Waits for reDataOver(unit) of the session; false on time-out.
    bool waitForRead(Unit unit, int timeoutMs = slowMachineLimitMs);
    // Links the cascaded unit and reads it, then counts it present, as the
    // main window does; false on time-out.
    bool linkCascade(int timeoutMs = slowMachineLimitMs);

    EmulatedDevice device;
    EmulatedHidBackend backend;
    DataCommunication *link = nullptr;
};
