/*
 * Names, recalls, stores and deletes the user preset slots by changing shared globals, and leaves
 * the sending to request flags. Slot numbers start at 1 and the arrays at 0, so slot 6 is index 5.
 * Without a linked device, recall and store still change the names and the current slot number,
 * but copy no sound data and raise no request.
 */
#include "presets/model/presetslots.h"

#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"

#include <QVector>
#include <cstring>

char savePresetName[effectNameBytes] = {};

QString gbkStorable(const QString &s)
{
    const QString unstorable = QStringLiteral("?");
    QString kept;
    // Goes by code points, so a surrogate pair is tested as one character. A real "?" passes the
    // first test; a character that merely converts to "?" is dropped.
    for (const uint point : s.toUcs4()) {
        const QString c = QString::fromUcs4(&point, 1);
        if (c == unstorable || toGbk(c) != unstorable.toLatin1())
            kept += c;
    }
    return kept;
}

bool isPresetSlot(int slot)
{
    return slot >= 1 && slot <= presetSlotCount;
}

QString presetSlotName(int slot)
{
    if (!isPresetSlot(slot))
        return QString();
    return bytesToString(userPresets[slot - 1].header.effectName, effectNameBytes);
}

void recallPresetSlot(int slot)
{
    if (!isPresetSlot(slot))
        return;
    const bool linked = deviceSession;
    if (linked)
        presetOpPending = 1;
    std::memcpy(
        currentImage.header.effectName, userPresets[slot - 1].header.effectName, effectNameBytes);
    presetSlot = slot;
    systemBlock.currentPreset = quint8(slot);
    if (linked)
        recallPresetRequest = 1;
}

void storePresetSlot(int slot)
{
    if (!isPresetSlot(slot))
        return;
    const bool linked = deviceSession;
    DataImage &first = userPresets[slot - 1];
    DataImage &second = cascadePresets[slot - 1];
    if (linked)
        presetOpPending = 1;
    for (char *name :
        { currentImage.header.effectName, first.header.effectName, second.header.effectName })
        std::memcpy(name, savePresetName, effectNameBytes);
    presetSlot = slot;
    systemBlock.currentPreset = quint8(slot);
    if (!linked)
        return;
    // What the user sees and hears: the shadow may still lack edits that the
    // change detector has not sent yet.
    first.music = currentImage.music;
    second.music = currentImage.music;
    // Rows 0 to 11 go to the first unit's image and rows 12 to 23 to rows 0 to 11 of the second's,
    // the split that preset files use too.
    std::memcpy(first.outputs, currentImage.outputs, unitChannelCount * sizeof(OutputRecord));
    std::memcpy(second.outputs, currentImage.outputs + unitChannelCount,
        unitChannelCount * sizeof(OutputRecord));
    storePresetRequest = 1;
}

bool deletePresetSlot(int slot)
{
    if (!isPresetSlot(slot))
        return false;
    std::memset(userPresets[slot - 1].header.effectName, 0, effectNameBytes);
    deletedPresetSlot = slot;
    if (systemBlock.currentPreset != slot)
        return false;
    systemBlock.currentPreset = 0;
    std::memset(currentImage.header.effectName, 0, effectNameBytes);
    return true;
}

int switchZonePresets()
{
    // Read before the next call overwrites it. With slot 2 current and 5 stored, 2 is stored and,
    // on a linked device, 5 is returned.
    zoneSwitchPreset = storedZonePreset();
    const quint8 current = systemBlock.currentPreset;
    setStoredZonePreset(current);
    systemBlock.zoneSwitchSlot = current;
    cascadeSystemBlock.zoneSwitchSlot = current;
    if (zoneSwitchPreset == current || !isPresetSlot(zoneSwitchPreset) || !deviceSession)
        return 0;
    return zoneSwitchPreset;
}
