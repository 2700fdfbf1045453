/*
 * Defines the texts that name the settings stores and keys; changing one cuts the program off from
 * values already saved under it. They are constructed at program start, so another file's static
 * initialiser must not read them.
 */
#include "device/settingsnames.h"

const QString settingsAppSetting = QStringLiteral("Setting");
const QString settingsAppPcFile = QStringLiteral("PC_File");
const QString settingsAppUsb = QStringLiteral("USB");
const QString keyLang = QStringLiteral("Lang");
const QString keyResetList = QStringLiteral("resetlist");
const QString keyHexName = QStringLiteral("Hex_Name");
const QString keyHexPath = QStringLiteral("Hex_Path");
const QString keyPresetPath = QStringLiteral("Preset_Path");
const QString keyUsbPath = QStringLiteral("Path");
const QString keyUsbName = QStringLiteral("Name");
const QString keyUpgradeBurstPattern = QStringLiteral("UpgradeBurstPattern");
const QString keyUpgradeChecksumStart = QStringLiteral("UpgradeChecksumStart");
