#include "emulatedhidbackend.h"

#include "emulateddevice.h"
#include "emulatedhiddevice.h"

void EmulatedHidBackend::addDevice(const HidDeviceInfo &info, EmulatedDevice *device)
{
    entries.append({ info, device });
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
    for (const Entry &e : qAsConst(entries))
        if (!e.device || !e.device->removed())
            list.append(e.info);
    return list;
}

std::shared_ptr<HidDevice> EmulatedHidBackend::open(const QString &path, HidOpenError *error)
{
    ++attempts;
    *error = HidOpenError::Failed;
    if (permissionFailures > 0) {
        --permissionFailures;
        *error = HidOpenError::PermissionDenied;
        return nullptr;
    }
    for (const Entry &e : qAsConst(entries)) {
        if (e.info.path == path && e.device && !e.device->removed()) {
            *error = HidOpenError::None;
            return std::make_shared<EmulatedHidDevice>(e.device);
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
