/*
 * Declares one shared spelling of each store and key name, so code that writes a setting and code
 * that reads it agree.
 */
#pragma once
// Settings stores (applications under settingsOrganisation) and their keys.

#include <QString>

extern const QString settingsAppSetting;
extern const QString settingsAppPcFile;
extern const QString settingsAppUsb;
extern const QString keyLang;
extern const QString keyResetList;
extern const QString keyHexName;
extern const QString keyHexPath;
extern const QString keyPresetPath;
extern const QString keyUsbPath;
extern const QString keyUsbName;
// Looked up in settingsAppSetting; blank counts as not set.
extern const QString keyUpgradeBurstPattern;
extern const QString keyUpgradeChecksumStart;
