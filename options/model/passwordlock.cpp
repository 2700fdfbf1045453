/*
 * Locks, unlocks and wipes the tuning data. Locking sets the channel markers, keeps the password
 * in two places and raises dataLocked; unlocking compares the entry with lockPassword and takes
 * markers and flag back. Clearing rebuilds the output records from defaults and ends the lock with
 * them.
 */
#include "options/model/passwordlock.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "tuning/model/outputedits.h"

#include <cstring>

namespace {

// The link preset that puts every delay in a group of its own.
constexpr int ownDelayGroups = 3;

} // namespace

PasswordEntry checkPasswordEntry(const QByteArray &entry)
{
    if (entry.isEmpty())
        return PasswordEntry::Empty;
    // The size counts bytes, not characters: three characters of two bytes each make a valid entry
    // of six.
    return entry.size() == passwordLength ? PasswordEntry::Valid : PasswordEntry::WrongLength;
}

void lockData(const QByteArray &password)
{
    // The assertion is gone in release builds, while the copies below read six bytes whatever the
    // size, so callers check the entry first.
    Q_ASSERT(password.size() == passwordLength);
    setChannelLockMarkers(true);
    std::memcpy(currentImage.outputs[0].password, password.constData(), passwordLength);
    std::memcpy(lockPassword, password.constData(), passwordLength);
    dataLocked = 1;
}

bool unlockData(const QByteArray &password)
{
    // The length is tested first, so that memcmp reads six bytes only from an entry that has them.
    if (password.size() != passwordLength
        || std::memcmp(password.constData(), lockPassword, passwordLength) != 0)
        return false;
    setChannelLockMarkers(false);
    dataLocked = 0;
    return true;
}

void clearLockedData(const std::function<void()> &resetLinks)
{
    // The detector must not send half-rewritten records.
    if (deviceSession)
        presetOpPending = 1;
    const OutputRecord fresh = outputRecordTemplate();
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        currentImage.outputs[ch] = fresh;
        applyDefaultChannelGain(ch);
    }
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        applyDefaultCrossover(ch);
        applyDefaultInputMix(ch);
    }
    // Copied after the defaults are applied, so that both images agree.
    shadowImage = currentImage;
    // Gains a bypass saved from the destroyed data must not come back.
    resetBypassImages();
    if (resetLinks)
        resetLinks();
    delayLinkPreset = ownDelayGroups;
    clearLinkGroups();
    dataLocked = 0;
    if (deviceSession)
        downloadOutputsRequest = 1;
}
