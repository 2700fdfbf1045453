#pragma once
// Rules of the preset file menu that know no widget: the folder the file
// dialogs open, and the effect name taken from a file's name.

#include <QString>

// The stored folder when it names an existing folder, else the home folder.
QString presetStartFolder(const QString &stored);
// The file's name without its folders and without the preset extension
// (".jssh" or ".jsah", when it has one), cut to effectNameTextBytes of GBK.
QString effectNameFromFile(const QString &path);
// The path with ext appended when its file name has no extension at all.
QString withPresetExtension(const QString &path, const QString &ext);
