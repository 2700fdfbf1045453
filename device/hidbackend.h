#pragma once
// The operations the link needs of the platform's HID layer. The transport
// calls the active backend: hidapi by default, an emulated device in tests.

#include "device/hiddevice.h"

#include <QList>
#include <QString>
#include <memory>

struct HidDeviceInfo
{
    QString path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    quint16 releaseNumber = 0;
    QString port; // USB port of the device, as the system names it
};

enum class HidOpenError
{
    None,
    PermissionDenied,
    Failed
};

class HidBackend
{
public:
    virtual ~HidBackend() = default;
    virtual QList<HidDeviceInfo> enumerate() = 0;
    virtual std::shared_ptr<HidDevice> open(const QString &path, HidOpenError *error) = 0;
};

HidBackend *activeHidBackend();
// nullptr restores the hidapi backend.
void setActiveHidBackend(HidBackend *backend);
