#include "emulatedhiddevice.h"

#include "emulateddevice.h"

EmulatedHidDevice::EmulatedHidDevice(EmulatedDevice *device)
    : device(device)
{
    device->noteOpened();
}

EmulatedHidDevice::~EmulatedHidDevice()
{
    device->noteClosed();
}

bool EmulatedHidDevice::writeReport(const uint8_t *report)
{
    device->noteTransfer(true);
    const bool ok = device->writeReport(report);
    device->noteTransfer(false);
    return ok;
}

int EmulatedHidDevice::readReport(uint8_t *report, int timeoutMs)
{
    device->noteTransfer(true);
    const int result = device->readReport(report, timeoutMs);
    device->noteTransfer(false);
    return result;
}
