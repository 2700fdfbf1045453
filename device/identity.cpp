#include "device/identity.h"

#include "device/globaldata.h"

#include <QDir>

const QString makerShortName = QStringLiteral("KV");
const QString modelName = QStringLiteral("QBT-R370-55NL");
const QString settingsOrganisation = makerShortName + QLatin1Char(' ') + modelName;
const QString softwareVersion = QStringLiteral("ZADA-VO1.05");
const QString expectedMcuVersion = QStringLiteral("VOVA-RI1.00");
QString mcuVersion;
const QString customEffectName = QStringLiteral("Custom");
const QString singleSceneExt = QStringLiteral(".jssh");
const QString singleSceneFilter = QStringLiteral("Config Files (*.jssh)");
const QString allPresetsExt = QStringLiteral(".jsah");
const QString allPresetsFilter = QStringLiteral("Config Files (*.jsah)");
const QString clientBrandCode = QStringLiteral("2");
// No online preset service is known to this build; the name never resolves.
const QString onlineCheckHost = QStringLiteral("presets.tonalyx.invalid");
QString themeRoot = QStringLiteral(":/Theme/");
QString themePublicDir;
QString themeOutputDir;
QList<QStringList> skinList = {
    {QStringLiteral("0"), QStringLiteral("Default"), QString::fromUtf8("默认皮肤"),
     QStringLiteral(":/Theme/Default/ThumbPic")},
    {QStringLiteral("1"), makerShortName, makerShortName, QStringLiteral(":/Theme/KV/ThumbPic")},
};
QString currentDevicePath;
QString firmwareFilePath;
QString firmwareFolder;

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

QStringList hidDevicePaths;
QStringList upgradeDevicePaths;
QByteArray upgradePanImage;
QByteArray upgradeDspImage;
QByteArray upgradeMcuImage;

const QString bandTextColour = QStringLiteral("#576878");
const QString bandActiveColour = QStringLiteral("#399efc");
const QString bandDisabledColour = QStringLiteral("#374a5e");

QPixmap scaledPixmap(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    QPixmap source(path);
    if (source.isNull())
        return source;
    return source.scaled(int(source.width() * uiScale), int(source.height() * uiScale),
                         Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool dirExists(const QString &path)
{
    return QDir(path).exists();
}

QString deviceSerialText()
{
    const char *serial = systemBlock.serial;
    const int length = int(qstrnlen(serial, sizeof systemBlock.serial));
    return QString::fromLatin1(serial, length).trimmed();
}
