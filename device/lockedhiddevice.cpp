#include "device/lockedhiddevice.h"

#include <QDir>
#include <QStandardPaths>

LockedHidDevice::LockedHidDevice(std::shared_ptr<HidDevice> device, std::unique_ptr<QLockFile> lock)
    : device(std::move(device))
    , lock(std::move(lock))
{
}

LockedHidDevice::~LockedHidDevice()
{
    // Close the device before another instance may take it.
    device.reset();
    lock.reset();
}

bool LockedHidDevice::writeReport(const uint8_t *report)
{
    return !released && device->writeReport(report);
}

int LockedHidDevice::readReport(uint8_t *report, int timeoutMs)
{
    return released ? -1 : device->readReport(report, timeoutMs);
}

void LockedHidDevice::release()
{
    released = true;
    lock.reset();
}

QString LockedHidDevice::lockPathFor(const QString &devicePath)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString key = devicePath;
    for (QChar &c : key)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return dir + QStringLiteral("/tonalyx-device-") + key + QStringLiteral(".lock");
}
