#pragma once
// Two values of the device's upgrade protocol that belong to the device
// rather than to this application: the two-byte pattern of the connect burst
// and the start value of the image checksums. They live in the settings
// store ("Setting": keys in settingsnames.h) so that they can be set for the
// device at hand; until then the defaults below are placeholders.

#include <QByteArray>
#include <cstdint>

constexpr uint8_t defaultUpgradeBurstPattern[2] = { 0x55, 0xAA };
constexpr uint8_t defaultUpgradeChecksumStart = 0x00;

// The pattern as two bytes: the setting when it holds exactly two bytes in
// hex ("55AA"), else the default.
QByteArray upgradeConnectPattern();
// The setting when it holds a number from 0 to 255, else the default.
uint8_t upgradeChecksumStart();
