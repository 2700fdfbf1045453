#pragma once
// An open handle on an emulated device; it tells the device about transfers
// and its close, so tests can see whether a handle closed under a transfer.

#include "device/hiddevice.h"

class EmulatedDevice;

class EmulatedHidDevice : public HidDevice
{
public:
    explicit EmulatedHidDevice(EmulatedDevice *device);
    ~EmulatedHidDevice() override;
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int timeoutMs) override;

private:
    EmulatedDevice *device;
};
