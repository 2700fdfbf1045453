/*
 * Forwards report transfers to the emulated device with the generation fixed at opening. Each
 * transfer is bracketed by noteTransfer calls and destruction calls noteClosed, so the device must
 * outlive the handle.
 */
#include "emulatedhiddevice.h"

#include "emulateddevice.h"

EmulatedHidDevice::EmulatedHidDevice(EmulatedDevice *device, int generation)
    : device(device)
    , generation(generation)
{
}

EmulatedHidDevice::~EmulatedHidDevice()
{
    device->noteClosed();
}

bool EmulatedHidDevice::writeReport(const uint8_t *report)
{
    device->noteTransfer(true);
    const bool ok = device->writeReport(generation, report);
    device->noteTransfer(false);
    return ok;
}

int EmulatedHidDevice::readReport(uint8_t *report, int timeoutMs)
{
    device->noteTransfer(true);
    const int result = device->readReport(generation, report, timeoutMs);
    device->noteTransfer(false);
    return result;
}
