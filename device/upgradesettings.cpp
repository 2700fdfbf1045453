#include "device/upgradesettings.h"

#include "device/identity.h"
#include "device/settingsnames.h"

#include <QSettings>
#include <algorithm>

namespace {

constexpr int burstPatternDigits = 4;
constexpr uint checksumStartMax = 0xFF;
const QLatin1String hexPrefix("0x");

// The text of a setting as the file holds it: QSettings reads a value with
// unquoted commas ("A5,5A") as a list, which is no number either.
QString upgradeSetting(const QString &key)
{
    const QVariant value = QSettings(settingsOrganisation, settingsAppSetting).value(key);
    return value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(','))
                                                : value.toString();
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

// The digits of a value, surrounding white space and a "0x" or "0X" aside.
struct WrittenDigits
{
    bool hex;
    QString digits;
};

WrittenDigits writtenDigits(const QString &text)
{
    const QString written = text.trimmed();
    const bool hex = written.startsWith(hexPrefix, Qt::CaseInsensitive);
    return { hex, hex ? written.mid(hexPrefix.size()) : written };
}

// What each setting must hold to be read, in the order they are named.
struct UpgradeSettingForm
{
    const QString &key;
    bool (*readable)(const QString &text);
    const char *form;
};

const UpgradeSettingForm upgradeSettingForms[] = {
    { keyUpgradeBurstPattern, [](const QString &text) { return bool(parseBurstPattern(text)); },
        QT_TRANSLATE_NOOP("UpgradeDlg", "它应为四位十六进制数，前面可加 0x。") },
    { keyUpgradeChecksumStart, [](const QString &text) { return bool(parseChecksumStart(text)); },
        QT_TRANSLATE_NOOP("UpgradeDlg", "它应为 0 至 255 的十进制数，或 0x 后的十六进制数。") },
};

} // namespace

std::optional<QByteArray> parseBurstPattern(const QString &text)
{
    const QString digits = writtenDigits(text).digits;
    if (digits.size() != burstPatternDigits || !allOf(digits, isHexDigit))
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

std::optional<uint8_t> parseChecksumStart(const QString &text)
{
    const auto [hex, digits] = writtenDigits(text);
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
    return parseBurstPattern(upgradeSetting(keyUpgradeBurstPattern));
}

std::optional<uint8_t> upgradeChecksumStart()
{
    return parseChecksumStart(upgradeSetting(keyUpgradeChecksumStart));
}

bool upgradeConstantsSet()
{
    return upgradeConnectPattern() && upgradeChecksumStart();
}

std::optional<UnreadableSetting> unreadableUpgradeSetting()
{
    for (const UpgradeSettingForm &form : upgradeSettingForms) {
        const QString written = upgradeSetting(form.key);
        if (!written.trimmed().isEmpty() && !form.readable(written))
            return UnreadableSetting { form.key, written, form.form };
    }
    return std::nullopt;
}

QString upgradeSettingsFile()
{
    return QSettings(settingsOrganisation, settingsAppSetting).fileName();
}
