/*
 * Implements the HID backend on hidapi, with udev supplying the USB port that hidapi does not
 * give. enumerate copies hidapi's list into HidDeviceInfo values, and open wraps a raw handle in a
 * HidapiDevice that then owns it. If hid_init failed, the object stays usable, but the list is
 * empty and each open fails.
 */
#include "device/hidapibackend.h"

#include "device/hidapidevice.h"

#include <QFile>
#include <libudev.h>
#include <unistd.h>

namespace {

// The USB port (for example "1-2.3") of a hidraw node, from udev.
QString usbPortOf(const QString &devnode)
{
    QString port;
    udev *u = udev_new();
    if (!u)
        return port;
    // udev looks the node up by its bare name, so "/dev/hidraw3" becomes "hidraw3".
    const QByteArray name = devnode.section(QLatin1Char('/'), -1).toLocal8Bit();
    if (udev_device *dev = udev_device_new_from_subsystem_sysname(u, "hidraw", name.constData())) {
        // The parent is borrowed from dev and must not be released itself; its name is copied
        // before dev goes.
        if (udev_device *usb
            = udev_device_get_parent_with_subsystem_devtype(dev, "usb", "usb_device"))
            port = QString::fromLocal8Bit(udev_device_get_sysname(usb));
        udev_device_unref(dev);
    }
    udev_unref(u);
    return port;
}

} // namespace

HidapiBackend::HidapiBackend()
    : initialised(hid_init() == 0)
{
}

HidapiBackend::~HidapiBackend()
{
    if (initialised)
        hid_exit();
}

QList<HidDeviceInfo> HidapiBackend::enumerate()
{
    QList<HidDeviceInfo> list;
    if (!initialised)
        return list;
    // Zero for vendor and product matches every device; choosing the right one is left to the
    // caller.
    hid_device_info *all = hid_enumerate(0, 0);
    for (hid_device_info *d = all; d; d = d->next) {
        HidDeviceInfo info;
        info.path = QString::fromLocal8Bit(d->path);
        info.vendorId = d->vendor_id;
        info.productId = d->product_id;
        info.releaseNumber = d->release_number;
        info.port = usbPortOf(info.path);
        list.append(info);
    }
    // The strings were copied above, so the list can be freed here.
    hid_free_enumeration(all);
    return list;
}

std::shared_ptr<HidDevice> HidapiBackend::open(const QString &path, HidOpenError *error)
{
    const QByteArray native = QFile::encodeName(path);
    hid_device *handle = initialised ? hid_open_path(native.constData()) : nullptr;
    if (!handle) {
        // hidapi does not say why; a node that exists but is not accessible
        // to us is a permission the udev rule may still be granting.
        const bool denied = ::access(native.constData(), F_OK) == 0
            && ::access(native.constData(), R_OK | W_OK) != 0;
        *error = denied ? HidOpenError::PermissionDenied : HidOpenError::Failed;
        return nullptr;
    }
    *error = HidOpenError::None;
    return std::make_shared<HidapiDevice>(handle);
}
