#pragma once
// An open device together with the lock file that keeps other instances of
// the application off it. hidraw has no exclusive open, so the lock stands in
// for it; it is released when the device closes.

#include "device/hiddevice.h"

#include <QLockFile>
#include <QString>
#include <memory>

class LockedHidDevice : public HidDevice
{
public:
    LockedHidDevice(std::shared_ptr<HidDevice> device, std::unique_ptr<QLockFile> lock);
    ~LockedHidDevice() override;
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int timeoutMs) override;

    // The lock file of a device path, in the user's runtime folder.
    static QString lockPathFor(const QString &devicePath);

private:
    std::shared_ptr<HidDevice> device;
    std::unique_ptr<QLockFile> lock;
};
