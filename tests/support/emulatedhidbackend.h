#pragma once
// The HID layer of the tests: lists emulated devices (and any other HID
// interfaces a test wants present) and opens them in-process. An emulated
// device is listed and opened under its current path, which starts as the
// one it was added with and may change when it restarts.

#include "device/hidbackend.h"

#include <QList>

class EmulatedDevice;

class EmulatedHidBackend : public HidBackend
{
public:
    // device may be null for an interface that cannot be talked to.
    void addDevice(const HidDeviceInfo &info, EmulatedDevice *device);
    void clear();
    // The next opens of any path fail with a permission error.
    void denyOpens(int count) { permissionFailures = count; }
    int openAttempts() const { return attempts; }
    int enumerations() const { return enumerateCalls; }

    QList<HidDeviceInfo> enumerate() override;
    std::shared_ptr<HidDevice> open(const QString &path, HidOpenError *error) override;

    // The identification of the amplifier.
    static HidDeviceInfo amplifierInfo(const QString &path);

private:
    struct Entry
    {
        HidDeviceInfo info;
        EmulatedDevice *device;
    };
    QList<Entry> entries;
    int permissionFailures = 0;
    int attempts = 0;
    int enumerateCalls = 0;
};
