#pragma once
// One open HID device. Reports are 65 bytes: byte 0 is the report ID 0, bytes
// 1 to 64 the payload. The device closes when the last owner lets it go, so a
// transfer in progress always finishes on an open device. It is shared, never
// copied: a copy would close the device a second time.

#include <cstdint>

class HidDevice
{
public:
    HidDevice() = default;
    HidDevice(const HidDevice &) = delete;
    HidDevice &operator=(const HidDevice &) = delete;
    virtual ~HidDevice() = default;

    // Writes one report; false when the device is gone or the write failed.
    virtual bool writeReport(const uint8_t *report) = 0;
    // Waits up to timeoutMs for one input report: 1 = a report was read
    // into report[0..64] (byte 0 = 0), 0 = none came, -1 = failure.
    virtual int readReport(uint8_t *report, int timeoutMs) = 0;
};
