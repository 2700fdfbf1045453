// Whole scenes in the data model: the built-in scene files and their
// Documents copies, an all-presets file applied as each caller asks, and the
// presets the zone switch keeps.

#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "presets/model/presetfileapply.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"
#include "presets/model/scenefiles.h"
#include "testmain.h"
#include "teststate.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

// Loads, saves and applies whole scene files against the global data model, without a device: a
// link is imitated by setting deviceSession, and requests to a device are checked as flags. The
// tests put recognisable values into the globals, run one model function and then see which values
// were replaced by the file and which survived. The system block, its shadow and its cascade copy
// are checked separately, since they must agree on some fields and differ on others.
class TestScenes : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestState(); }

    void builtInScenesAreAllPresetsFiles_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QList<int>>("roles");
        QTest::addColumn<QString>("name");
        // An empty list leaves the channel roles of this scene open; the row checks its system
        // block and name.
        QTest::newRow("custom") << ":/Theme/Default/custom.jsah" << QList<int>()
                                << QString::fromUtf8("自定义1");
        QTest::newRow("two-way") << ":/Theme/Default/Two_way.jsah"
                                 << QList<int> { 1, 3, 7, 9, 13, 14, 16, 17, 24 }
                                 << QString::fromUtf8("舞台9CH");
        QTest::newRow("three-way")
            << ":/Theme/Default/Three_way.jsah" << QList<int> { 1, 2, 3, 7, 8, 9, 24 }
            << QString::fromUtf8("舞台7CH");
    }
    void builtInScenesAreAllPresetsFiles()
    {
        QFETCH(QString, resource);
        QFETCH(QList<int>, roles);
        QFETCH(QString, name);
        // Sets the bytes a preset file covers to a value no scene holds there, so a load that
        // skipped the system block would be noticed.
        std::memset(&systemBlock, 0xee, presetSystemBytes);
        PresetFileInfo record;
        QVERIFY(record.load(resource, false));
        for (int ch = 0; ch < unitChannelCount; ++ch) {
            // A channel past the end of the list takes its present role as the expected one, so
            // the two-way row checks its first 9 channels and the three-way row its first 7.
            const int role = ch < roles.size() ? roles[ch] : roleCode(ch);
            QCOMPARE(roleCode(ch), role);
        }
        // The system block is the start-up one (master volume 27), not the 0xee fill.
        QCOMPARE(int(systemBlock.masterVolume), 27);
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes), name);
    }

    // A built-in scene is applied as every all-presets file is, which drops
    // the file's zone preset and keeps its online id: the built-in files
    // hold neither, so the device is sent the same either way.
    void builtInScenesKeepNoZonePresetOrOnlineId_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("custom") << int(SceneCustom);
        QTest::newRow("two-way") << int(SceneTwoWay);
        QTest::newRow("three-way") << int(SceneThreeWay);
    }
    void builtInScenesKeepNoZonePresetOrOnlineId()
    {
        QFETCH(int, type);
        // Both values start out non-zero, so the zeros below must come from the load: the zone
        // preset is dropped, and the online id is replaced by the 0 in the file.
        systemBlock.onlinePresetId = 0xeeee;
        setStoredZonePreset(5);
        QVERIFY(PresetFileInfo().load(QString::fromLatin1(builtInScene(type)->resource), false));
        QCOMPARE(storedZonePreset(), 0);
        QCOMPARE(int(systemBlock.onlinePresetId), 0);
    }

    void documentsCopyMadeOnceAndKept()
    {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + "/KV_TwoWay_FactoryDefaultData_20220804.jsah";
        // A copy left by an earlier run would hide whether the first call creates the file.
        QFile::remove(path);
        QCOMPARE(extractFactoryDefaultFile(SceneTwoWay), path);
        QVERIFY(QFile::exists(path));
        // The user's edited copy is the one used from then on.
        QFile edited(path);
        // Truncating leaves just these four bytes, which are no valid scene. The second call must
        // return the same path without looking into the file or writing it again.
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write("mine");
        edited.close();
        QCOMPARE(extractFactoryDefaultFile(SceneTwoWay), path);
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QCOMPARE(edited.readAll(), QByteArray("mine"));
        // The count is one past the last scene type and gives an empty path.
        QCOMPARE(extractFactoryDefaultFile(sceneTypeCount), QString());
    }

    // The callers' holds, names and online ids, on a file saved with slot 3
    // current, slot 4 kept for the other zone and online preset 9 applied.
    void allPresetsFileApplied_data()
    {
        QTest::addColumn<int>("holdBefore");
        QTest::addColumn<int>("holdAfter");
        QTest::addColumn<int>("onlineId"); // -1: none given
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QList<int>>("holds");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("storedOnlineId");
        QTest::addColumn<int>("cascadeOnlineId"); // the file holds one unit
        QTest::addColumn<int>("zonePreset");
        // A hold of 0 after the apply is not made at all, so one hold is expected and not two.
        // Without an id from the caller the file's online id 9 stays, and the cascade block has
        // none.
        QTest::newRow("file menu") << 3000 << 0 << -1 << "Club" << true << true
                                   << QList<int> { 3000 } << "Club" << 0 << 9 << 0 << 0;
        QTest::newRow("built-in scene") << 800 << 800 << -1 << "Stage" << true << true
                                        << QList<int> { 800, 800 } << "Stage" << 0 << 9 << 0 << 0;
        // The caller's id 12 replaces the file's 9 and is written to the cascade block too.
        QTest::newRow("online preset") << 800 << 800 << 12 << "Online" << true << true
                                       << QList<int> { 800, 800 } << "Online" << 0 << 12 << 12 << 0;
        // The title has 16 ASCII characters, of which the first 13 are kept.
        QTest::newRow("long title cut to the field")
            << 800 << 800 << 12 << "Mercedes E-Class" << true << true << QList<int> { 800, 800 }
            << "Mercedes E-Cl" << 0 << 12 << 12 << 0;
        // The link ended while the dialog was open: the file is the data, but
        // no effect is named for a device.
        QTest::newRow("file menu, unlinked") << 3000 << 0 << -1 << "Club" << true << false
                                             << QList<int> { 3000 } << "InFile" << 3 << 9 << 0 << 0;
        // The hold before the apply has already happened when the file is refused, but the second
        // one is left out. Slot 1, zone preset 2 and the name "Before" stay as they were.
        QTest::newRow("file menu, refused") << 3000 << 0 << -1 << "Club" << false << true
                                            << QList<int> { 3000 } << "Before" << 1 << 0 << 0 << 2;
        QTest::newRow("online preset, refused")
            << 800 << 800 << 12 << "Online" << false << true << QList<int> { 800 } << "Before" << 1
            << 0 << 0 << 2;
    }
    void allPresetsFileApplied()
    {
        QFETCH(int, holdBefore);
        QFETCH(int, holdAfter);
        QFETCH(int, onlineId);
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QFETCH(bool, linked);
        QFETCH(QList<int>, holds);
        QFETCH(QString, effect);
        QFETCH(int, slot);
        QFETCH(int, storedOnlineId);
        QFETCH(int, cascadeOnlineId);
        QFETCH(int, zonePreset);

        QTemporaryDir dir;
        const QString path = dir.filePath("scene.jsah");
        if (valid) {
            // The file is written from the live globals: they are filled with the values to find
            // again, saved, and then cleared by the reset below.
            systemBlock.currentPreset = 3;
            systemBlock.onlinePresetId = 9;
            setStoredZonePreset(4);
            writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "InFile");
            currentImage.outputs[5].gain = 333;
            QVERIFY(PresetFileInfo().save(path, false));
        } else {
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // Parses as JSON but has none of the parts of a preset file, so the refusal comes from
            // its content.
            broken.write("{}");
        }
        resetTestState();
        deviceSession = linked;
        // Values other than those in the file, so it can be told whether each field came from the
        // file, from the caller or from before the apply.
        systemBlock.currentPreset = 1;
        // The shadow starts equal to the block and has to follow it; if they differed, the change
        // detector would take the slot number for an edit.
        systemShadow.currentPreset = 1;
        setStoredZonePreset(2);
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "Before");
        const DataImage before = currentImage;

        // No online id is the default; -1 in the row leaves it so, which is not the same as giving
        // the id 0.
        AllPresetsApply how { name, holdBefore, holdAfter, std::nullopt };
        if (onlineId >= 0)
            how.onlinePresetId = quint16(onlineId);
        QList<int> held;
        PresetFileInfo record;
        // The hold function notes the milliseconds and returns at once, so the test sees the order
        // and length of the waits without spending the 3 seconds.
        QCOMPARE(applyAllPresetsFile(record, path, how, [&](int ms) { held << ms; }), valid);
        // Ended before the checks, since a failed one leaves the function and would pass the
        // session on to the next row.
        deviceSession = 0;

        QCOMPARE(held, holds);
        // A valid file asks for a full download even when unlinked, but the effect name is
        // requested only with a link. A refused file raises none of the three.
        QCOMPARE(int(presetOpPending), int(valid));
        QCOMPARE(int(downloadAllRequest), int(valid));
        QCOMPARE(int(effectNameRequest), int(valid && linked));
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes), effect);
        // Naming the effect takes it out of its slot: linked rows end at slot 0, the unlinked one
        // keeps the file's slot 3.
        QCOMPARE(int(systemBlock.currentPreset), slot);
        QCOMPARE(int(systemShadow.currentPreset), slot);
        QCOMPARE(int(systemBlock.onlinePresetId), storedOnlineId);
        QCOMPARE(int(cascadeSystemBlock.onlinePresetId), cascadeOnlineId);
        // A file saved with zone preset 4 still ends at 0, because an all-presets file does not
        // bring one; after a refusal the old 2 is kept.
        QCOMPARE(storedZonePreset(), zonePreset);
        // Gain 333 shows that the channel data was loaded along with the header. After a refusal
        // the image must be the same to the last byte.
        if (valid)
            QCOMPARE(int(currentImage.outputs[5].gain), 333);
        else
            QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
    }

    // The switch trades slots: it returns the slot kept for the other zone, to be recalled, and
    // keeps the current one in its place. It returns 0 when nothing is to be recalled: nothing
    // kept, kept slot already current, number above the six slots, or no link.
    void zoneSwitch_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("recalled");
        QTest::newRow("kept slot recalled") << 3 << 1 << true << 3;
        QTest::newRow("nothing kept") << 0 << 1 << true << 0;
        QTest::newRow("kept is current") << 2 << 2 << true << 0;
        QTest::newRow("outside the slots") << 7 << 1 << true << 0;
        QTest::newRow("unlinked") << 3 << 1 << false << 0;
    }
    void zoneSwitch()
    {
        QFETCH(int, kept);
        QFETCH(int, current);
        QFETCH(bool, linked);
        QFETCH(int, recalled);
        setStoredZonePreset(kept);
        systemBlock.currentPreset = quint8(current);
        deviceSession = linked;
        QCOMPARE(switchZonePresets(), recalled);
        deviceSession = 0;
        // The current slot is kept even when nothing is recalled: in the unlinked row 3 is kept
        // and 1 is current, the result is 0, and 1 is stored.
        QCOMPARE(storedZonePreset(), current);
        QCOMPARE(int(systemBlock.zoneSwitchSlot), current);
        // Both units must hold the same switch slot.
        QCOMPARE(int(cascadeSystemBlock.zoneSwitchSlot), current);
    }
};

TONALYX_TEST_MAIN(TestScenes)
#include "tst_scenes.moc"
