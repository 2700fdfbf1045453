#pragma once
// The main window's application of whole scenes: a built-in scene or a scene
// file from disk is read as an all-presets file into the data model while
// the change detector is held off, then sent to the device whole.

#include <QString>

class TQM620;

// Applies built-in scene type (SceneType) to the linked device.
void loadFactoryDefault(TQM620 *window, int type);
// Applies the all-presets file at path under name, with the online preset id.
void loadSceneFile(TQM620 *window, const QString &name, const QString &path, int presetId);
