/*
 * Guards an open HID device with a lock file whose name is derived from the device path.
 * acquireLock tries the lock folders in turn and hands over the lock, which the LockedHidDevice
 * then owns for as long as it uses the device. Transfers pass through to the wrapped device until
 * release() sets a flag that turns later ones into failures.
 */
#include "device/lockedhiddevice.h"

#include "device/logcategories.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

LockedHidDevice::LockedHidDevice(std::shared_ptr<HidDevice> device, std::unique_ptr<QLockFile> lock)
    : device(std::move(device))
    , lock(std::move(lock))
{
}

LockedHidDevice::~LockedHidDevice()
{
    // Close the device before another instance may take it.
    device.reset();
    // After release() the lock is already null and this does nothing.
    lock.reset();
}

bool LockedHidDevice::writeReport(const uint8_t *report)
{
    return !released && device->writeReport(report);
}

int LockedHidDevice::readReport(uint8_t *report, int timeoutMs)
{
    // -1 after a release reports a failed read at once, without waiting for the timeout.
    return released ? -1 : device->readReport(report, timeoutMs);
}

void LockedHidDevice::release()
{
    // The flag goes first: once the lock is gone another instance may open the device, and by then
    // new transfers here must be refused. The device itself is kept, since another thread may
    // still be inside a transfer on it.
    released = true;
    lock.reset();
}

QStringList LockedHidDevice::lockFolders()
{
    QStringList folders;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        folders << runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/tonalyx");
    return folders;
}

QString LockedHidDevice::lockPathFor(const QString &devicePath)
{
    return lockPathIn(lockFolders().value(0), devicePath);
}

QString LockedHidDevice::lockPathIn(const QString &folder, const QString &devicePath)
{
    // Separators cannot stay in a file name: /dev/hidraw0 becomes _dev_hidraw0, giving
    // tonalyx-device-_dev_hidraw0.lock.
    QString key = devicePath;
    for (QChar &c : key)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return folder + QStringLiteral("/tonalyx-device-") + key + QStringLiteral(".lock");
}

namespace {

// Why no file can be made in a folder, in the system's words.
QString whyNoFileIn(const QString &folder)
{
    // QLockFile reports just an error code, so a temporary file is tried in the same folder to get
    // a readable reason. It is deleted again when probe goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/tonalyx-probe-XXXXXX"));
    return probe.open() ? QStringLiteral("the lock file cannot be made") : probe.errorString();
}

} // namespace

LockedHidDevice::LockResult LockedHidDevice::acquireLock(
    const QString &devicePath, std::unique_ptr<QLockFile> *lock, QString *reason)
{
    QStringList failures;
    for (const QString &folder : lockFolders()) {
        QDir().mkpath(folder);
        auto candidate = std::make_unique<QLockFile>(lockPathIn(folder, devicePath));
        // With zero a lock never expires by age, so an instance that keeps the device open for
        // hours does not lose it.
        candidate->setStaleLockTime(0);
        if (candidate->tryLock(0)) {
            if (!failures.isEmpty())
                qCInfo(lcHid) << "device lock made in" << folder << "instead";
            *lock = std::move(candidate);
            return LockResult::Locked;
        }
        // A lock held elsewhere ends the search. Going on to the next folder could succeed there
        // and leave two instances on one device.
        if (candidate->error() == QLockFile::LockFailedError)
            return LockResult::Busy;
        failures << folder + QStringLiteral(": ") + whyNoFileIn(folder);
        qCInfo(lcHid) << "no device lock can be made in" << failures.last();
    }
    *reason = failures.join(QStringLiteral("; "));
    return LockResult::Failed;
}
