#pragma once
// The built-in scenes: all-presets files compiled into the resources and
// copied to the user's Documents folder on first use, so that a copy the
// user edits is the one applied.

#include <QString>

enum SceneType
{
    SceneCustom = 0,
    SceneTwoWay = 1,
    SceneThreeWay = 2
};
constexpr int sceneTypeCount = 3;

struct BuiltInScene
{
    SceneType type;
    const char *documentName; // in the Documents folder, with the extension
    const char *resource;
    int effectName; // index into effectNamesCn
};

// The scene of a type, or nullptr for any other number.
const BuiltInScene *builtInScene(int type);
// Whether a file name in the Documents folder is a built-in scene's copy
// (in any letter case, for folders that ignore it).
bool isBuiltInSceneName(const QString &fileName);
// The Documents copy of the scene, copied from the resources when missing;
// "" when there is none and none can be made, with the path and the
// system's reason in why.
QString extractFactoryDefaultFile(int type, QString *why = nullptr);
