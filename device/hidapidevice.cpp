/*
 * Moves 65-byte reports through an open hidapi handle, which the object owns and closes when
 * destroyed.
 */
#include "device/hidapidevice.h"

#include <algorithm>

HidapiDevice::HidapiDevice(hid_device *handle)
    : handle(handle)
{
}

HidapiDevice::~HidapiDevice()
{
    hid_close(handle);
}

bool HidapiDevice::writeReport(const uint8_t *report)
{
    return hid_write(handle, report, 65) >= 0;
}

int HidapiDevice::readReport(uint8_t *report, int timeoutMs)
{
    // hidraw returns the payload without the report ID.
    report[0] = 0;
    const int n = hid_read_timeout(handle, report + 1, 64, timeoutMs);
    if (n <= 0)
        return n < 0 ? -1 : 0;
    // Clears what a short report leaves unwritten: with n = 8, bytes 9 to 64 become 0.
    std::fill(report + 1 + n, report + 65, uint8_t(0));
    return 1;
}
