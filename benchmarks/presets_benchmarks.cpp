// Figures of the preset files, median of 20 runs each:
//  1. writing an all-presets file of two units (JSON, scramble, save file);
//  2. reading it back (unscramble, parse, every check, staging, commit);
//  3. applying a single-scene file to the data model;
//  4. refusing a downloaded body of 3.9 MB that is no preset file, as the
//     online presets check it on the GUI thread: random bytes, and the
//     scrambled text of a JSON object (which only the whole reading refuses).
// The aim is each under 50 ms, a refusal within a frame (16 ms).

#include "device/globaldata.h"
#include "presets/model/onlinepresets.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scrambler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 20;

double medianMs(const std::function<bool()> &step)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!step()) {
            std::printf("a step failed\n");
            return -1;
        }
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void randomise()
{
    QRandomGenerator rng(7);
    auto fill = [&](void *p, size_t n) {
        auto *b = static_cast<quint8 *>(p);
        for (size_t i = 0; i < n; ++i)
            b[i] = quint8(rng.bounded(256));
    };
    fill(&currentImage, sizeof currentImage);
    fill(userPresets, sizeof userPresets);
    fill(cascadePresets, sizeof cascadePresets);
    fill(&systemBlock, sizeof systemBlock);
    fill(&cascadeSystemShadow, sizeof cascadeSystemShadow);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    initGlobalData();
    cascadePresent = 1;
    randomise();
    QTemporaryDir dir;
    const QString all = dir.filePath("all.jsah");
    const QString single = dir.filePath("single.jsah");
    PresetFileInfo record;
    const double write = medianMs([&] { return record.save(all, false); });
    const double read = medianMs([&] { return record.load(all, false); });
    record.save(single, true);
    const double apply = medianMs([&] { return record.load(single, true); });
    std::printf("all-presets file of two units: write %.2f ms, read %.2f ms\n", write, read);
    std::printf("single-scene file applied: %.2f ms (aim: each under 50 ms)\n", apply);

    constexpr int wrongBodyBytes = 3900000;
    QByteArray noise(wrongBodyBytes, Qt::Uninitialized);
    QRandomGenerator rng(11);
    for (char &c : noise)
        c = char(rng.bounded(256));
    // A first byte that no lead of white space or '{' unscrambles to.
    noise[0] = 'x';
    QByteArray object = "{\"data\":[";
    while (object.size() < wrongBodyBytes)
        object += "12345678,";
    object += "0]}";
    object = scrambleBlocks(object, presetBlockLength);
    const double noiseMs
        = medianMs([&] { return downloadRefusal(noise) == DownloadRefusal::NotJsonObject; });
    const double objectMs
        = medianMs([&] { return downloadRefusal(object) == DownloadRefusal::NotPresetFile; });
    // What the random bytes cost when they are read whole, with no first check.
    const double wholeMs = medianMs([&] { return !PresetFileInfo::isLoadable(noise, false); });
    std::printf("3.9 MB download refused: random bytes %.2f ms (read whole: %.2f ms), a JSON "
                "object %.2f ms\n",
        noiseMs, wholeMs, objectMs);
    return 0;
}
