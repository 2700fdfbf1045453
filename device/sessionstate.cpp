/*
 * Holds the session's link globals and reads the serial from systemBlock on demand.
 */
#include "device/sessionstate.h"

#include "device/globaldata.h"

QString mcuVersion;
QString currentDevicePath;
QString firmwareFilePath;
QString firmwareFolder;
QStringList hidDevicePaths;
QStringList upgradeDevicePaths;

QString deviceSerialText()
{
    const char *serial = systemBlock.serial;
    // A serial filling the whole field has no terminator; the bound stops there.
    const int length = int(qstrnlen(serial, sizeof systemBlock.serial));
    return QString::fromLatin1(serial, length).trimmed();
}
