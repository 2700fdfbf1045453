// One all-presets file applied by each of the window's three ways (the file
// menu, a downloaded online preset, a built-in scene whose Documents copy is
// that file): the same frames reach the device in the same order, and the
// device and the window end the same, but for the effect's name and the
// online preset id each way gives it. A refused file sends nothing.

#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/wireformat.h"
#include "frametext.h"
#include "modalscript.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scenefiles.h"
#include "presets/presetfilebtn.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cstddef>
#include <cstring>
#include <optional>

namespace {

// The three ways the window applies an all-presets file.
enum Caller
{
    ByFileMenu,
    ByOnlinePreset,
    ByBuiltInScene
};

// What the file holds beside the defaults: a slot current and one kept for
// the other zone when it was saved, the id of an online preset applied
// before, a named slot, an edited gain and two linked channels.
constexpr int fileSlot = 3;
constexpr int fileZonePreset = 4;
constexpr quint16 fileOnlineId = 9;
constexpr int editedChannel = 5;
constexpr int editedGain = 333;
constexpr int linkedChannels[] = { 2, 3 };
constexpr quint16 downloadedId = 12;
// Bits 0-5 of the mode byte: the preset kept for the other zone.
constexpr int zonePresetBits = 0x3F;

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString writeText(int unit, int slot, int type, int channel, int dataId = 0)
{
    return QStringLiteral("W u%1 s%2 t%3 c%4 d%5")
        .arg(unit)
        .arg(slot)
        .arg(type)
        .arg(channel)
        .arg(dataId);
}

// What one unit is sent for a complete file: muted, the system groups, the
// current outputs and the six slots with their names, unmuted; then the new
// effect name, the groups the apply changed after the file (the kept zone
// preset, the online id) and the links it ended.
QStringList expectedWrites()
{
    QStringList w { writeText(1, 0, SystemDataType, SubMaster) };
    for (int sub : { SubSources, SubMaster, SubRolesLow, SubRolesHigh, SubCurrentPreset, SubModes,
             SubEffects })
        w << writeText(1, 0, SystemDataType, sub);
    for (int slot = 0; slot <= 6; ++slot) {
        if (slot > 0)
            w << writeText(1, slot, SystemDataType, SubEffectName);
        for (int ch = 0; ch < unitChannelCount; ++ch)
            w << writeText(1, slot, OutputDataType, ch);
    }
    w << writeText(1, 0, SystemDataType, SubMaster);
    w << writeText(1, 0, SystemDataType, SubEffectName);
    w << writeText(1, 0, SystemDataType, SubModes);
    const int linkGroupId = int(offsetof(OutputRecord, linkGroup)) / systemGroupSize;
    for (int ch : linkedChannels)
        w << writeText(1, 0, OutputDataType, ch, linkGroupId);
    return w;
}

} // namespace

class TestFileApplyEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        fixture.setUp();
        fixture.window->show();
    }
    void cleanup()
    {
        fixture.tearDown();
        QFile::remove(builtInCopy());
    }

    void sameFileSameWire_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("onlineId");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("file menu")
            << int(ByFileMenu) << true << "Club" << int(fileOnlineId) << QStringList();
        QTest::newRow("online preset")
            << int(ByOnlinePreset) << true << "Online" << int(downloadedId) << QStringList();
        QTest::newRow("built-in scene")
            << int(ByBuiltInScene) << true << QString::fromUtf8("舞台7CH") << int(fileOnlineId)
            << QStringList();
        QTest::newRow("file menu, refused")
            << int(ByFileMenu) << false << QString() << 0
            << QStringList { QString::fromUtf8("加载整机场景错误") };
        QTest::newRow("online preset, refused")
            << int(ByOnlinePreset) << false << QString() << 0
            << QStringList { QString::fromUtf8("场景文件错误") };
        QTest::newRow("built-in scene, refused")
            << int(ByBuiltInScene) << false << QString() << 0 << QStringList();
    }
    void sameFileSameWire()
    {
        QFETCH(int, caller);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        QFETCH(int, onlineId);
        QFETCH(QStringList, messages);

        QTemporaryDir dir;
        const QString path = caller == ByBuiltInScene ? builtInCopy() : dir.filePath("Club.jsah");
        QVERIFY(writeFile(path, valid));
        QVERIFY(fixture.link());
        QVERIFY(waitFor([&] { return settledWrites(0).has_value(); }));
        fixture.device->clearLog();
        const EmulatedUnit before = fixture.device->unit(0);
        const QString labelBefore = effectLabel();

        ModalScript script;
        apply(Caller(caller), path, script);
        const int applied = fixture.device->frames().size();
        std::optional<QStringList> writes;
        QVERIFY(waitFor([&] { return (writes = settledWrites(applied)).has_value(); }));
        QCOMPARE(*writes, valid ? expectedWrites() : QStringList());
        QCOMPARE(script.messages, messages);
        QCOMPARE(int(presetOpPending) + int(downloadAllRequest), 0);

        const EmulatedUnit u = fixture.device->unit(0);
        if (!valid) {
            QCOMPARE(QByteArray(u.effectName, effectNameBytes),
                QByteArray(before.effectName, effectNameBytes));
            QVERIFY(std::memcmp(&u.system, &before.system, sizeof u.system) == 0);
            QCOMPARE(effectLabel(), labelBefore);
            return;
        }
        QCOMPARE(bytesToString(u.effectName, effectNameBytes), name);
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes), name);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：") + name);
        QCOMPARE(int(u.system.onlinePresetId), onlineId);
        QCOMPARE(int(systemBlock.onlinePresetId), onlineId);
        QCOMPARE(int(cascadeSystemBlock.onlinePresetId), onlineId);
        QCOMPARE(int(u.system.currentPreset), 0);
        QCOMPARE(int(u.system.modeBits & zonePresetBits), 0);
        QCOMPARE(storedZonePreset(), 0);
        auto *panel = fixture.window->findChild<MCUPreset_Load_Save_Dlg *>();
        QVERIFY(panel);
        QCOMPARE(panel->currentPreset(), -1);
        QCOMPARE(fieldText(u.presets[fileSlot - 1].name), QStringLiteral("FileSlot"));
        QCOMPARE(int(u.outputs[editedChannel].gain), editedGain);
        for (int ch : linkedChannels) {
            QCOMPARE(int(u.outputs[ch].linkGroup), 0);
            QCOMPARE(outputLinkGroups[ch], 0);
        }
    }

private:
    static QString builtInCopy()
    {
        return documents() + "/KV_ThreeWay_FactoryDefaultData_202109291423.jsah";
    }

    // The file is written from the data model before the link, whose read
    // then replaces what the model held; a refused file is not one.
    static bool writeFile(const QString &path, bool valid)
    {
        if (!valid) {
            QFile broken(path);
            return broken.open(QIODevice::WriteOnly) && broken.write("{}") == 2;
        }
        systemBlock.currentPreset = fileSlot;
        systemBlock.onlinePresetId = fileOnlineId;
        cascadeSystemBlock.onlinePresetId = fileOnlineId;
        setStoredZonePreset(fileZonePreset);
        writeGbkField(
            userPresets[fileSlot - 1].header.effectName, effectNameFieldBytes, "FileSlot");
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "InFile");
        currentImage.outputs[editedChannel].gain = editedGain;
        for (int ch : linkedChannels)
            currentImage.outputs[ch].linkGroup = 1;
        return QDir().mkpath(QFileInfo(path).absolutePath()) && PresetFileInfo().save(path, false);
    }

    void apply(Caller caller, const QString &path, ModalScript &script)
    {
        switch (caller) {
        case ByFileMenu: {
            auto *button
                = fixture.window->findChild<PresetFileBtn *>(QStringLiteral("QB_File_Menu"));
            QVERIFY(button);
            script.paths << path;
            button->OnOpenAllPreset();
            break;
        }
        case ByOnlinePreset:
            fixture.window->loadSceneFile("Online", path, downloadedId);
            break;
        case ByBuiltInScene:
            fixture.window->loadFactoryDefault(SceneThreeWay);
            break;
        }
    }

    // The writes logged from frame first on, once the link has polled the
    // status twice since and last after the last write: the detector found
    // nothing more to send (the first poll may have been under way before).
    std::optional<QStringList> settledWrites(int first) const
    {
        const QList<LoggedFrame> frames = fixture.device->frames();
        QStringList writes;
        int polls = 0;
        bool polledLast = false;
        for (int i = first; i < frames.size(); ++i) {
            const LoggedFrame &f = frames.at(i);
            const QString text = frameText(f);
            if (text.startsWith(QLatin1String("W "))) {
                writes << text;
                polledLast = false;
            } else if (f.type == SystemDataType && f.channel == SubStatus) {
                ++polls;
                polledLast = true;
            }
        }
        if (polls < 2 || !polledLast)
            return std::nullopt;
        return writes;
    }

    QString effectLabel() const
    {
        return fixture.window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))->text();
    }

    WindowFixture fixture;
};

TONALYX_TEST_MAIN(TestFileApplyEndToEnd)
#include "tst_fileapply_endtoend.moc"
