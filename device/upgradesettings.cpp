#include "device/upgradesettings.h"

#include "device/identity.h"
#include "device/settingsnames.h"

#include <QSettings>

namespace {

QVariant upgradeSetting(const QString &key)
{
    return QSettings(settingsOrganisation, settingsAppSetting).value(key);
}

} // namespace

QByteArray upgradeConnectPattern()
{
    const QString text = upgradeSetting(keyUpgradeBurstPattern).toString().trimmed();
    const QByteArray pattern = QByteArray::fromHex(text.toLatin1());
    if (pattern.size() == 2 && pattern.toHex() == text.toLatin1().toLower())
        return pattern;
    return QByteArray(reinterpret_cast<const char *>(defaultUpgradeBurstPattern),
        sizeof defaultUpgradeBurstPattern);
}

uint8_t upgradeChecksumStart()
{
    bool ok = false;
    const int value = upgradeSetting(keyUpgradeChecksumStart).toString().toInt(&ok, 0);
    return ok && value >= 0 && value <= 0xFF ? uint8_t(value) : defaultUpgradeChecksumStart;
}
