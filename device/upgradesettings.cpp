#include "device/upgradesettings.h"

#include "device/identity.h"
#include "device/settingsnames.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr int burstPatternDigits = 4;
constexpr uint checksumStartMax = 0xFF;
const QLatin1String hexPrefix("0x");

QVariant upgradeSetting(const QString &key)
{
    return QSettings(settingsOrganisation, settingsAppSetting).value(key);
}

// ASCII digits only: QChar would take the digits of every script, and
// QString's number conversions a sign and white space as well.
bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDecimalDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool allOf(const QString &digits, bool (*isDigit)(QChar))
{
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
}

} // namespace

std::optional<QByteArray> parseBurstPattern(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.size() != burstPatternDigits || !allOf(digits, isHexDigit))
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

std::optional<uint8_t> parseChecksumStart(const QString &text)
{
    const QString written = text.trimmed();
    const bool hex = written.startsWith(hexPrefix, Qt::CaseInsensitive);
    const QString digits = hex ? written.mid(hexPrefix.size()) : written;
    if (!allOf(digits, hex ? isHexDigit : isDecimalDigit))
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || value > checksumStartMax)
        return std::nullopt;
    return uint8_t(value);
}

std::optional<QByteArray> upgradeConnectPattern()
{
    return parseBurstPattern(upgradeSetting(keyUpgradeBurstPattern).toString());
}

std::optional<uint8_t> upgradeChecksumStart()
{
    return parseChecksumStart(upgradeSetting(keyUpgradeChecksumStart).toString());
}

bool upgradeConstantsSet()
{
    return upgradeConnectPattern() && upgradeChecksumStart();
}

QString upgradeSettingsFile()
{
    return QSettings(settingsOrganisation, settingsAppSetting).fileName();
}
