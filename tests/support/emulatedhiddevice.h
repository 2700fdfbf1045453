#pragma once
// An open handle on an emulated device; it tells the device about transfers
// and its close, so tests can see whether a handle closed under a transfer.
// It belongs to one generation of the device (EmulatedDevice::openAt) and
// is dead once the device has restarted.

#include "device/hiddevice.h"

class EmulatedDevice;

class EmulatedHidDevice : public HidDevice
{
public:
    EmulatedHidDevice(EmulatedDevice *device, int generation);
    ~EmulatedHidDevice() override;
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int timeoutMs) override;

private:
    EmulatedDevice *device;
    int generation;
};
