#pragma once
// A device opened by hidapi; closed with its last owner.

#include "device/hiddevice.h"

#include <hidapi/hidapi.h>

class HidapiDevice : public HidDevice
{
public:
    explicit HidapiDevice(hid_device *handle);
    ~HidapiDevice() override;
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int timeoutMs) override;

private:
    hid_device *handle;
};
