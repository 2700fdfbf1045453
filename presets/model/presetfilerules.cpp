/*
 * Works out a start folder, an effect name and a completed file name from path strings; only the
 * start folder is looked up on disk.
 */
#include "presets/model/presetfilerules.h"

#include "device/encodings.h"
#include "device/identity.h"
#include "presets/model/presetslots.h"

#include <QDir>
#include <QFileInfo>

QString presetStartFolder(const QString &stored)
{
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return QDir::homePath();
}

QString effectNameFromFile(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    for (const QString &ext : { singleSceneExt, allPresetsExt }) {
        if (name.endsWith(ext, Qt::CaseInsensitive)) {
            name.chop(ext.size());
            // One extension goes at most: "Car.jsah.jssh" becomes "Car.jsah".
            break;
        }
    }
    return truncateGbk(name, effectNameTextBytes);
}

QString withPresetExtension(const QString &path, const QString &ext)
{
    // "mix.v2" already has a suffix and stays as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + ext;
}
