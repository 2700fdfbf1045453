// Writes the built-in scenes as all-presets files from the data model's
// start-up values: a custom scene of the defaults, a two-way nine-channel
// and a three-way seven-channel scene. Run as: scenegen <folder>; the files
// go to <folder>/custom.jsah, Two_way.jsah and Three_way.jsah.

#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"
#include "presets/model/scenefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QVector>
#include <cstdio>

namespace {

struct SceneRoles
{
    const char *file;
    SceneType type;
    QVector<int> roles; // role codes of outputs 0, 1, ...
};

// clang-format off
const SceneRoles sceneRoles[] = {
    { "custom.jsah",    SceneCustom,   {} },
    // front and rear tweeter and woofer pairs, a subwoofer
    { "Two_way.jsah",   SceneTwoWay,   { 1, 3, 7, 9, 13, 14, 16, 17, 24 } },
    // front tweeter, midrange and woofer pairs, a subwoofer
    { "Three_way.jsah", SceneThreeWay, { 1, 2, 3, 7, 8, 9, 24 } },
};
// clang-format on

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenegen <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const SceneRoles &scene : sceneRoles) {
        initGlobalData();
        for (int ch = 0; ch < scene.roles.size(); ++ch) {
            setRoleCode(ch, scene.roles[ch]);
            applyDefaultCrossover(ch);
            applyDefaultInputMix(ch);
            applyDefaultChannelGain(ch);
        }
        const BuiltInScene *builtIn = builtInScene(scene.type);
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes,
            effectNamesCn[builtIn->effectName]);
        shadowImage = currentImage;
        systemShadow = systemBlock;
        if (!PresetFileInfo().save(out.filePath(QLatin1String(scene.file)), false)) {
            std::fprintf(stderr, "scenegen: cannot write %s\n", scene.file);
            return 1;
        }
    }
    return 0;
}
