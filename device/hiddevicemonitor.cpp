/*
 * Turns udev events for hidraw nodes into Qt signals. The constructor sets up context, monitor and
 * notifier in turn; a failed step returns early and leaves notifier null, which isActive reports.
 * Afterwards the event loop calls readEvents whenever the monitor's descriptor is readable.
 */
#include "device/hiddevicemonitor.h"

#include <QSocketNotifier>
#include <cstring>
#include <libudev.h>

HidDeviceMonitor::HidDeviceMonitor(QObject *parent)
    : QObject(parent)
{
    context = udev_new();
    if (!context)
        return;
    monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0)
        return;
    notifier = new QSocketNotifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &HidDeviceMonitor::readEvents);
}

HidDeviceMonitor::~HidDeviceMonitor()
{
    // The notifier goes first because it watches a descriptor that is closed with the monitor.
    delete notifier;
    if (monitor)
        udev_monitor_unref(monitor);
    if (context)
        udev_unref(context);
}

void HidDeviceMonitor::readEvents()
{
    // One wake-up may stand for several events, so the queue is read until it is empty.
    while (udev_device *dev = udev_monitor_receive_device(monitor)) {
        const char *action = udev_device_get_action(dev);
        const char *node = udev_device_get_devnode(dev);
        if (action && node) {
            const QString path = QString::fromLocal8Bit(node);
            if (std::strcmp(action, "add") == 0)
                emit deviceArrived(path);
            else if (std::strcmp(action, "remove") == 0)
                emit deviceRemoved(path);
        }
        udev_device_unref(dev);
    }
}
