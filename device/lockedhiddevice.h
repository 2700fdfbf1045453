#pragma once
// An open device together with the lock file that keeps other instances of
// the application off it. hidraw has no exclusive open, so the lock stands in
// for it; it is released when the device closes.

#include "device/hiddevice.h"

#include <QLockFile>
#include <QString>
#include <atomic>
#include <memory>

class LockedHidDevice : public HidDevice
{
public:
    LockedHidDevice(std::shared_ptr<HidDevice> device, std::unique_ptr<QLockFile> lock);
    ~LockedHidDevice() override;
    bool writeReport(const uint8_t *report) override;
    int readReport(uint8_t *report, int timeoutMs) override;

    // Lets the device go for this instance now: the lock is released and no
    // further transfer starts on it. A transfer in progress ends on the open
    // device, which closes with its last owner.
    void release();

    // The lock file of a device path, in the user's runtime folder.
    static QString lockPathFor(const QString &devicePath);

private:
    std::shared_ptr<HidDevice> device;
    std::unique_ptr<QLockFile> lock;
    std::atomic<bool> released { false };
};
