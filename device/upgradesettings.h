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

// The two bytes of a pattern written as exactly four hex digits ("55AA"), or
// as the same four after "0x" or "0X" ("0x55AA"), surrounding white space
// aside.
std::optional<QByteArray> parseBurstPattern(const QString &text);
// A start value written as a person writes a number from 0 to 255: decimal,
// leading zeros allowed ("090" is 90), or hex after "0x" or "0X" ("0x5A"),
// surrounding white space aside. No sign, no octal.
std::optional<uint8_t> parseChecksumStart(const QString &text);

// The settings, when they hold such values.
std::optional<QByteArray> upgradeConnectPattern();
std::optional<uint8_t> upgradeChecksumStart();
// Both of the above are set.
bool upgradeConstantsSet();
// A setting that holds a value of another form: its key, its text, and the
// form it must have (a source text of the context "UpgradeDlg").
struct UnreadableSetting
{
    QString key;
    QString written;
    const char *form;
};
// The first of the two settings, pattern before start value, whose value is
// there but cannot be read; a missing or blank value is only not set.
std::optional<UnreadableSetting> unreadableUpgradeSetting();
// The file that holds the two settings.
QString upgradeSettingsFile();
