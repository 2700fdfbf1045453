#pragma once
// Identity texts, settings names, file filters and small resource helpers,
// shared by every page.

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>

extern const QString makerShortName;
extern const QString modelName;
extern const QString settingsOrganisation;
extern const QString softwareVersion;
extern const QString expectedMcuVersion;
extern QString mcuVersion;
extern const QString customEffectName;
extern const QString singleSceneExt;
extern const QString singleSceneFilter;
extern const QString allPresetsExt;
extern const QString allPresetsFilter;
extern const QString clientBrandCode;
extern const QString onlineCheckHost;
extern QString themeRoot;
extern QString themePublicDir;
extern QString themeOutputDir;
extern QList<QStringList> skinList;
extern QString currentDevicePath;
extern QString firmwareFilePath;
extern QString firmwareFolder;

// Settings stores (applications under settingsOrganisation) and their keys.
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

// Device lists and firmware images of the upgrade.
extern QStringList hidDevicePaths;
extern QStringList upgradeDevicePaths;
extern QByteArray upgradePanImage;
extern QByteArray upgradeDspImage;
extern QByteArray upgradeMcuImage;

// Colours of the EQ band controls.
extern const QString bandTextColour;
extern const QString bandActiveColour;
extern const QString bandDisabledColour;

// A skin picture scaled by uiScale, keeping its aspect ratio; null when the
// path is empty or cannot be loaded.
QPixmap scaledPixmap(const QString &path);
bool dirExists(const QString &path);
// The device serial of system bytes 64 to 103, up to the first 0 byte.
QString deviceSerialText();
