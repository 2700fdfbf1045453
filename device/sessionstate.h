#pragma once
// State of the running session that is not part of a data image: the linked
// device's path and firmware version, the device lists of the link and the
// firmware file last chosen.

#include <QString>
#include <QStringList>

extern QString mcuVersion;
extern QString currentDevicePath;
extern QString firmwareFilePath;
extern QString firmwareFolder;
extern QStringList hidDevicePaths;
extern QStringList upgradeDevicePaths;

// The device serial of system bytes 64 to 103, up to the first 0 byte.
QString deviceSerialText();
