#pragma once
// The password lock of the device's tuning data: the lock marker in every
// output record of the linked units and the six password bytes of output 0.
// The password is compared with lockPassword only and never written
// anywhere else: no log line, no setting.

#include <QByteArray>

#include <functional>

constexpr int passwordLength = 6;

enum class PasswordEntry
{
    Empty,
    WrongLength,
    Valid
};

// The entry as bytes of the local 8-bit encoding.
PasswordEntry checkPasswordEntry(const QByteArray &entry);
// Marks the linked units' outputs locked and keeps the password in output 0
// and lockPassword; the entry must be Valid.
void lockData(const QByteArray &password);
// With the matching password marks the outputs unlocked and returns true;
// a wrong one changes nothing.
bool unlockData(const QByteArray &password);
// Ends a lock by destroying the locked data: all 24 output records back to
// the template and their roles' defaults, the shadow taken over whole, the
// gains saved by a bypass and the links cleared and, with a device linked,
// every output sent again. resetLinks, when given, runs where the links end,
// while they are still known.
void clearLockedData(const std::function<void()> &resetLinks = {});
