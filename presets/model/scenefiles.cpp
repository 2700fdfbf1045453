/*
 * Ties the built-in scene types to their bundled files and puts an editable copy of one into the
 * documents folder on request. The lookups by type and by name and the extraction all go by the
 * one table, so a scene's names are changed there alone.
 */
#include "presets/model/scenefiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// clang-format off
const BuiltInScene scenes[sceneTypeCount] = {
    { SceneCustom,   "KV_Custom_FactoryDefaultData_20220804.jsah",     ":/Theme/Default/custom.jsah",    9 },
    { SceneTwoWay,   "KV_TwoWay_FactoryDefaultData_20220804.jsah",     ":/Theme/Default/Two_way.jsah",   2 },
    { SceneThreeWay, "KV_ThreeWay_FactoryDefaultData_202109291423.jsah", ":/Theme/Default/Three_way.jsah", 0 },
};
// clang-format on

} // namespace

// The pointer leads into the static table and is not to be freed; an unknown type gives null.
const BuiltInScene *builtInScene(int type)
{
    for (const BuiltInScene &s : scenes) {
        if (s.type == type)
            return &s;
    }
    return nullptr;
}

bool isBuiltInSceneName(const QString &fileName)
{
    for (const BuiltInScene &s : scenes) {
        if (fileName.compare(QLatin1String(s.documentName), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString extractFactoryDefaultFile(int type, QString *why)
{
    const BuiltInScene *scene = builtInScene(type);
    if (!scene)
        return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = folder + QLatin1Char('/') + QLatin1String(scene->documentName);
    // A copy from an earlier call is returned as it is, which keeps the user's edits.
    if (QFileInfo(path).isFile())
        return path;
    // A folder that cannot be made fails the copy, which says why.
    QDir().mkpath(folder);
    QFile resource(QLatin1String(scene->resource));
    if (!resource.copy(path)) {
        // why is written only when the copy fails; an unknown type returns an empty path and
        // leaves it untouched.
        if (why)
            *why = path + QLatin1String(": ") + resource.errorString();
        return QString();
    }
    // A copy of a resource is read-only; the user's copy is theirs to edit.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return path;
}
