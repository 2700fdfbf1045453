/*
 * Answers HID listing and opening from a list of entries, walked in the order they were added.
 * Each entry's device decides under which path it is present and whether it opens; the backend
 * itself adds counters and a number of opens still to refuse.
 */
#include "emulatedhidbackend.h"

#include "emulateddevice.h"
#include "emulatedhiddevice.h"

void EmulatedHidBackend::addDevice(const HidDeviceInfo &info, EmulatedDevice *device)
{
    entries.append({ info, device });
    if (device)
        device->setPath(info.path);
}

void EmulatedHidBackend::clear()
{
    entries.clear();
    permissionFailures = 0;
    attempts = 0;
    enumerateCalls = 0;
}

QList<HidDeviceInfo> EmulatedHidBackend::enumerate()
{
    ++enumerateCalls;
    QList<HidDeviceInfo> list;
    for (const Entry &e : qAsConst(entries)) {
        HidDeviceInfo info = e.info;
        if (e.device)
            info.path = e.device->presentPath();
        if (!info.path.isEmpty())
            list.append(info);
    }
    return list;
}

std::shared_ptr<HidDevice> EmulatedHidBackend::open(const QString &path, HidOpenError *error)
{
    ++attempts;
    *error = HidOpenError::Failed;
    // A refusal is spent before the path is looked up, so an open of an unknown path uses one up
    // too.
    if (permissionFailures > 0) {
        --permissionFailures;
        *error = HidOpenError::PermissionDenied;
        return nullptr;
    }
    for (const Entry &e : qAsConst(entries)) {
        // A negative generation means no opening here and the search goes on; an entry without a
        // device is listed but never opens.
        const int generation = e.device ? e.device->openAt(path) : -1;
        if (generation >= 0) {
            *error = HidOpenError::None;
            return std::make_shared<EmulatedHidDevice>(e.device, generation);
        }
    }
    return nullptr;
}

HidDeviceInfo EmulatedHidBackend::amplifierInfo(const QString &path)
{
    HidDeviceInfo info;
    info.path = path;
    info.vendorId = 0x0483;
    info.productId = 0x5750;
    info.releaseNumber = 0x0200;
    info.port = QStringLiteral("1-1");
    return info;
}
