/*
 * Finds, claims, opens and closes the device behind the global deviceHandle. A link attempt lists
 * the matching devices, picks a path that no claim in the shared settings names, takes a lock on
 * it and only then opens it. A successful open sets usbLinked and stores the claim; closeDevice
 * undoes both. The reasons of failed opens are kept for lastOpenError and lastDeniedDevice.
 */
#include "device/hidtransport.h"

#include "device/globaldata.h"
#include "device/hidbackend.h"
#include "device/identity.h"
#include "device/logcategories.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/wireformat.h"

#include <QSettings>

std::shared_ptr<LockedHidDevice> deviceHandle;
int upgradeDeviceIndex;

namespace {

QString openError;
QString deniedDevice;

QSettings &claimStore()
{
    static QSettings store(settingsOrganisation, settingsAppUsb);
    return store;
}

bool isMatchingDevice(const HidDeviceInfo &info)
{
    return info.vendorId == deviceVendorId && info.productId == deviceProductId
        && info.releaseNumber == deviceReleaseNumber;
}

// The device is let go at once, even while a stopped thread still ends its
// last transfer on it, so that the next link attempt may take it.
void dropDeviceHandle()
{
    if (deviceHandle)
        deviceHandle->release();
    deviceHandle.reset();
}

} // namespace

// Discards reports already waiting and returns their number. The zero timeout means it does not
// wait for new ones, and the limit ends the loop even if the device keeps sending.
int drainInput(HidDevice &device)
{
    uint8_t report[reportSize];
    int drained = 0;
    while (drained < maxDrainedReports && device.readReport(report, 0) == 1)
        ++drained;
    return drained;
}

void enumerateHidDevices()
{
    hidDevicePaths.clear();
    // Listing ends the current link: the open device is dropped before the search starts.
    dropDeviceHandle();
    for (const HidDeviceInfo &info : activeHidBackend()->enumerate())
        if (isMatchingDevice(info))
            hidDevicePaths.append(info.path);
    if (hidDevicePaths.isEmpty()) {
        // With no matching device present, a stored claim can only be stale, so it is cleared
        // along with the link flag.
        resetDeviceClaim();
        usbLinked = 0;
    }
}

bool isDevicePathFree(const QString &path)
{
    QSettings &store = claimStore();
    // Picks up a claim that another process has written since the last access.
    store.sync();
    if (store.status() != QSettings::NoError) {
        store.setValue(keyUsbPath, path);
        return true;
    }
    // The store holds a single path, so only the device named there counts as taken.
    return store.value(keyUsbPath).toString() != path;
}

void claimDevice()
{
    QSettings &store = claimStore();
    if (store.status() != QSettings::NoError)
        return;
    store.setValue(keyUsbPath, currentDevicePath);
    store.sync();
}

void releaseDeviceClaim()
{
    QSettings &store = claimStore();
    store.sync();
    if (!store.value(keyUsbPath).toString().isEmpty()) {
        store.remove(keyUsbPath);
        store.sync();
    }
}

void resetDeviceClaim()
{
    QSettings &store = claimStore();
    store.clear();
    store.setValue(keyUsbName, modelName);
    store.sync();
}

bool selectFreeDevice()
{
    // Every attempt lists the devices afresh: a device that was plugged in
    // again may sit on another node. The path in use stays chosen while it
    // is present and free.
    enumerateHidDevices();
    if (hidDevicePaths.isEmpty())
        return false;
    if (hidDevicePaths.contains(currentDevicePath) && isDevicePathFree(currentDevicePath))
        return true;
    for (const QString &path : qAsConst(hidDevicePaths)) {
        if (isDevicePathFree(path)) {
            currentDevicePath = path;
            return true;
        }
    }
    currentDevicePath.clear();
    return false;
}

bool openCurrentDevice()
{
    if (currentDevicePath.isEmpty())
        return false;
    std::unique_ptr<QLockFile> lock;
    QString reason;
    // The lock is taken before the device is opened. If the open then fails, the local pointer
    // destroys the lock file object on return, which unlocks it.
    const auto locked = LockedHidDevice::acquireLock(currentDevicePath, &lock, &reason);
    if (locked == LockedHidDevice::LockResult::Failed) {
        qCWarning(lcHid) << "no lock can be made for" << currentDevicePath << "-" << reason;
        openError = reason;
    }
    // A result that is neither Locked nor Failed also ends the attempt, but leaves no error text.
    if (locked != LockedHidDevice::LockResult::Locked)
        return false;
    HidOpenError error = HidOpenError::None;
    std::shared_ptr<HidDevice> device = activeHidBackend()->open(currentDevicePath, &error);
    if (!device) {
        if (error == HidOpenError::PermissionDenied) {
            qCWarning(lcHid) << "no permission to open" << currentDevicePath;
            deniedDevice = currentDevicePath;
        }
        return false;
    }
    openError.clear();
    deniedDevice.clear();
    // Reports queued before this link must not be taken for answers to its first frames.
    drainInput(*device);
    deviceHandle = std::make_shared<LockedHidDevice>(std::move(device), std::move(lock));
    usbLinked = 1;
    claimDevice();
    return true;
}

QString lastOpenError()
{
    return openError;
}

QString lastDeniedDevice()
{
    return deniedDevice;
}

bool openFreeDevice()
{
    // Cleared once for the whole attempt: a failure on one device stays on record while the others
    // are tried, until an open succeeds.
    openError.clear();
    deniedDevice.clear();
    const bool selected = selectFreeDevice();
    // Copied because the loop below overwrites currentDevicePath.
    const QString tried = currentDevicePath;
    if (selected && openCurrentDevice())
        return true;
    // The other free devices; the one just tried is not opened twice.
    for (const QString &path : qAsConst(hidDevicePaths)) {
        if (path != tried && isDevicePathFree(path)) {
            currentDevicePath = path;
            if (openCurrentDevice())
                return true;
        }
    }
    currentDevicePath.clear();
    return false;
}

bool closeDevice()
{
    if (deviceHandle) {
        qCDebug(lcHid) << "CloseUSB";
        dropDeviceHandle();
    }
    // Runs without an open handle too, so flags and claim are cleared in either case.
    deviceSession = 0;
    usbLinked = 0;
    releaseDeviceClaim();
    return true;
}

bool reopenDevice()
{
    openError.clear();
    deniedDevice.clear();
    releaseDeviceClaim();
    // The old handle has to go before the open below, which may need the lock on the same path.
    dropDeviceHandle();
    // The index refers to upgradeDevicePaths, not to the list from enumerateHidDevices; out of
    // range, the function returns false with the old device already let go.
    if (upgradeDeviceIndex < 0 || upgradeDeviceIndex >= upgradeDevicePaths.size())
        return false;
    currentDevicePath = upgradeDevicePaths.at(upgradeDeviceIndex);
    return openCurrentDevice();
}
