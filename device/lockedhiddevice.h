#pragma once
// An open device together with the lock file that keeps other instances of
// the application off it. hidraw has no exclusive open, so the lock stands in
// for it; it is released when the device closes.

#include "device/hiddevice.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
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

    enum class LockResult
    {
        Locked,
        Busy, // another instance holds the device
        Failed // no folder can hold a lock
    };

    // The folders that may hold the locks, in the order they are tried: the
    // user's runtime folder, then a folder in the user's cache.
    static QStringList lockFolders();
    // The lock file of a device path in a folder, by default the first one.
    static QString lockPathFor(const QString &devicePath);
    static QString lockPathIn(const QString &folder, const QString &devicePath);
    // Takes the device's lock in the first folder where one can be made.
    // Failed: *reason names each folder tried and why it failed.
    static LockResult acquireLock(
        const QString &devicePath, std::unique_ptr<QLockFile> *lock, QString *reason);

private:
    std::shared_ptr<HidDevice> device;
    std::unique_ptr<QLockFile> lock;
    std::atomic<bool> released { false };
};
