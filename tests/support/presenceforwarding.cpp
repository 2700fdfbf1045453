/*
 * Each presence report is posted to the application object's thread, where the callback runs first
 * and the monitor's signal follows. The listener keeps only a guarded pointer, so it does not
 * prolong the monitor's life.
 */
#include "presenceforwarding.h"

#include "device/hiddevicemonitor.h"
#include "emulateddevice.h"

#include <QCoreApplication>
#include <QPointer>

void forwardPresence(
    EmulatedDevice &device, HidDeviceMonitor *monitor, std::function<void(bool present)> seen)
{
    QPointer<HidDeviceMonitor> target = monitor;
    device.setPresenceListener([target, seen](bool present, const QString &path) {
        QMetaObject::invokeMethod(
            qApp,
            [target, seen, present, path] {
                // Tested on delivery, not on posting, because the monitor may be destroyed while
                // the call is queued.
                if (!target)
                    return;
                if (seen)
                    seen(present);
                emit present ? target->deviceArrived(path) : target->deviceRemoved(path);
            },
            Qt::QueuedConnection);
    });
}
