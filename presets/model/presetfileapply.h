#pragma once
// Applying an all-presets file to the data model, one way for every caller:
// the file menu's load and the window's scenes (built-in or downloaded).
// Nothing but the change detector's pause and the edit hold changes before
// the file has loaded, so a refused file leaves the tuning and the effect
// name as they were (the callers end the channel links and refresh the pages
// only after a load). A loaded file leaves no preset slot current and no
// preset kept for the other listening zone (the file replaced the slots such
// a number would recall), names the effect and has the device sent
// everything, then the name.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class PresetFileInfo;

// What differs between the callers:
// - effectName: the file menu names the effect after the file, a scene after
//   itself (the built-in scene's effect, the online preset's title);
// - the edit hold: the file menu holds the status mirror 3000 ms from before
//   the read, the time it gives a complete file to reach the device; a scene
//   holds it 800 ms as every scene change does, before the read and again
//   once the download is asked for (holdAfterMs 0: no second hold);
// - onlinePresetId: only a downloaded preset has one, noted in both units'
//   blocks so that the online menu marks it; without one the file's stays.
struct AllPresetsApply
{
    QString effectName;
    int holdBeforeMs = 0;
    int holdAfterMs = 0;
    std::optional<quint16> onlinePresetId;
};

// Reads the file at path into the data model through record as an
// all-presets file, holding the status mirror through holdEdits; false when
// the file was refused.
bool applyAllPresetsFile(PresetFileInfo &record, const QString &path, const AllPresetsApply &how,
    const std::function<void(int ms)> &holdEdits);

// Names the current effect of a linked device: no preset slot is current
// (in the shadow too, so that no frame goes for it and a download carries
// none), the name is cut to the field and the device is sent it. Returns
// false, with nothing changed, without a linked device.
bool nameCurrentEffect(const QString &name);
