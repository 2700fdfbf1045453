#include "device/upgradesettings.h"

#include "device/identity.h"
#include "device/settingsnames.h"

#include <QSettings>

namespace {

constexpr int burstPatternBytes = 2;

QVariant upgradeSetting(const QString &key)
{
    return QSettings(settingsOrganisation, settingsAppSetting).value(key);
}

} // namespace

std::optional<QByteArray> upgradeConnectPattern()
{
    const QString text = upgradeSetting(keyUpgradeBurstPattern).toString().trimmed();
    const QByteArray pattern = QByteArray::fromHex(text.toLatin1());
    if (pattern.size() == burstPatternBytes && pattern.toHex() == text.toLatin1().toLower())
        return pattern;
    return std::nullopt;
}

std::optional<uint8_t> upgradeChecksumStart()
{
    bool ok = false;
    const int value = upgradeSetting(keyUpgradeChecksumStart).toString().toInt(&ok, 0);
    if (ok && value >= 0 && value <= 0xFF)
        return uint8_t(value);
    return std::nullopt;
}

bool upgradeConstantsSet()
{
    return upgradeConnectPattern() && upgradeChecksumStart();
}

QString upgradeSettingsFile()
{
    return QSettings(settingsOrganisation, settingsAppSetting).fileName();
}
