#pragma once
// The firmware bundle of the update dialog's tests, written where a test
// wants it, and the question the dialog asks before it ends the link.

#include <QByteArray>
#include <QString>

// An MCU image of 101 bytes behind its tag.
extern const QByteArray mcuTestBundle;
// The device's replies to it: 54, 55, three 56 blocks for 97 bytes, 57.
constexpr int mcuTestBundleReplies = 6;

// Writes bytes to path, which it returns; a test that cannot write stops.
QString writeTestFile(const QString &path, const QByteArray &bytes);
QString upgradeConfirmation(const QString &name, int size, const QString &images);
