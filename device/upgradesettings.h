#pragma once
// Two values of the device's upgrade protocol that belong to the device
// rather than to this application: the two-byte pattern of the connect burst
// and the start value of the image checksums. They live in the settings
// store ("Setting": keys in settingsnames.h) and have no default: bytes that
// nobody knows to be right could leave the device in its boot loader, so
// nothing of an update runs until both are set for the device at hand.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The pattern as two bytes when the setting holds exactly two bytes in hex
// ("55AA").
std::optional<QByteArray> upgradeConnectPattern();
// The setting when it holds a number from 0 to 255.
std::optional<uint8_t> upgradeChecksumStart();
// Both of the above are set.
bool upgradeConstantsSet();
// The file that holds the two settings.
QString upgradeSettingsFile();
