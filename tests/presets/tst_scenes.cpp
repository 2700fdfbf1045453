// Whole scenes in the data model: the built-in scene files and their
// Documents copies, and the presets the zone switch keeps.

#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"
#include "presets/model/scenefiles.h"
#include "testmain.h"
#include "teststate.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>
#include <cstring>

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
        std::memset(&systemBlock, 0xee, presetSystemBytes);
        PresetFileInfo record;
        QVERIFY(record.load(resource, false));
        for (int ch = 0; ch < unitChannelCount; ++ch) {
            const int role = ch < roles.size() ? roles[ch] : roleCode(ch);
            QCOMPARE(roleCode(ch), role);
        }
        // The system block is the start-up one (master volume 27), not the 0xee fill.
        QCOMPARE(int(systemBlock.masterVolume), 27);
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes), name);
    }

    void documentsCopyMadeOnceAndKept()
    {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + "/KV_TwoWay_FactoryDefaultData_20220804.jsah";
        QFile::remove(path);
        QCOMPARE(extractFactoryDefaultFile(SceneTwoWay), path);
        QVERIFY(QFile::exists(path));
        // The user's edited copy is the one used from then on.
        QFile edited(path);
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write("mine");
        edited.close();
        QCOMPARE(extractFactoryDefaultFile(SceneTwoWay), path);
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QCOMPARE(edited.readAll(), QByteArray("mine"));
        QCOMPARE(extractFactoryDefaultFile(sceneTypeCount), QString());
    }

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
        QCOMPARE(storedZonePreset(), current);
        QCOMPARE(int(systemBlock.zoneSwitchSlot), current);
        QCOMPARE(int(cascadeSystemBlock.zoneSwitchSlot), current);
    }
};

TONALYX_TEST_MAIN(TestScenes)
#include "tst_scenes.moc"
