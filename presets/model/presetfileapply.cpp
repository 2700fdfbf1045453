/*
 * Loads an all-presets file into the data model, then raises the request flags for the download
 * and the effect name. The pending flag goes up before the load and comes down here only for a
 * refused file; after a success it stays set.
 */
#include "presets/model/presetfileapply.h"

#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"

bool applyAllPresetsFile(PresetFileInfo &record, const QString &path, const AllPresetsApply &how,
    const std::function<void(int ms)> &holdEdits)
{
    presetOpPending = 1;
    holdEdits(how.holdBeforeMs);
    if (!record.load(path, false)) {
        presetOpPending = 0;
        return false;
    }
    downloadAllRequest = 1;
    if (how.holdAfterMs > 0)
        holdEdits(how.holdAfterMs);
    setStoredZonePreset(0);
    // Set after the load, because the load replaces both system blocks whole.
    if (how.onlinePresetId) {
        systemBlock.onlinePresetId = *how.onlinePresetId;
        cascadeSystemBlock.onlinePresetId = *how.onlinePresetId;
    }
    nameCurrentEffect(how.effectName);
    return true;
}

bool nameCurrentEffect(const QString &name)
{
    if (!deviceSession)
        return false;
    systemBlock.currentPreset = 0;
    systemShadow.currentPreset = 0;
    writeGbkField(currentImage.header.effectName, effectNameFieldBytes,
        truncateGbk(name, effectNameTextBytes));
    effectNameRequest = 1;
    return true;
}
