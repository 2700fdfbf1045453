// One all-presets file applied by each of the window's three ways (the file
// menu, a downloaded online preset, a built-in scene whose Documents copy is
// that file): the same frames reach the device in the same order, and the
// device and the window end the same, but for the effect's name and the
// online preset id each way gives it. A refused file sends nothing.

#include "app/tqm620.h"
#include "device/channeldefaults.h"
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

namespace {

enum Caller
{
    FileMenu,
    OnlinePreset,
    BuiltInScene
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
    const int linkGroupId = int(offsetof(OutputRecord, linkGroup) / 8);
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
            << int(FileMenu) << true << "Club" << int(fileOnlineId) << QStringList();
        QTest::newRow("online preset")
            << int(OnlinePreset) << true << "Online" << int(downloadedId) << QStringList();
        QTest::newRow("built-in scene") << int(BuiltInScene) << true << QString::fromUtf8("舞台7CH")
                                        << int(fileOnlineId) << QStringList();
        QTest::newRow("file menu, refused")
            << int(FileMenu) << false << "Before" << 0
            << QStringList { QString::fromUtf8("加载整机场景错误") };
        QTest::newRow("online preset, refused")
            << int(OnlinePreset) << false << "Before" << 0
            << QStringList { QString::fromUtf8("场景文件错误") };
        QTest::newRow("built-in scene, refused")
            << int(BuiltInScene) << false << "Before" << 0 << QStringList();
    }
    void sameFileSameWire()
    {
        QFETCH(int, caller);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        QFETCH(int, onlineId);
        QFETCH(QStringList, messages);

        QTemporaryDir dir;
        const QString path = caller == BuiltInScene ? builtInCopy() : dir.filePath("Club.jsah");
        QVERIFY(writeFile(path, valid));
        QVERIFY(fixture.link());
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "Before");
        effectNameRequest = 1;
        QVERIFY(waitFor([&] { return fieldText(fixture.device->unit(0).effectName) == "Before"; }));
        QVERIFY(waitFor([&] { return settledWrites().has_value(); }));
        fixture.device->clearLog();

        ModalScript script;
        apply(Caller(caller), path, script);
        QCOMPARE(script.messages, messages);
        std::optional<QStringList> writes;
        QVERIFY(waitFor([&] { return (writes = settledWrites()).has_value(); }));
        QCOMPARE(*writes, valid ? expectedWrites() : QStringList());

        const EmulatedUnit u = fixture.device->unit(0);
        QCOMPARE(fieldText(u.effectName), name);
        QCOMPARE(fieldText(currentImage.header.effectName), name);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：") + name);
        QCOMPARE(int(u.system.onlinePresetId), onlineId);
        QCOMPARE(int(systemBlock.onlinePresetId), onlineId);
        QCOMPARE(int(cascadeSystemBlock.onlinePresetId), valid ? onlineId : 0);
        QCOMPARE(int(u.system.currentPreset), 0);
        QCOMPARE(int(u.system.modeBits & zonePresetBits), 0);
        QCOMPARE(storedZonePreset(), 0);
        QCOMPARE(int(presetOpPending) + int(downloadAllRequest), 0);
        auto *panel = fixture.window->findChild<MCUPreset_Load_Save_Dlg *>();
        QVERIFY(panel);
        QCOMPARE(panel->currentPreset(), -1);
        if (!valid)
            return;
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
        case FileMenu: {
            auto *button
                = fixture.window->findChild<PresetFileBtn *>(QStringLiteral("QB_File_Menu"));
            QVERIFY(button);
            script.paths << path;
            button->OnOpenAllPreset();
            break;
        }
        case OnlinePreset:
            fixture.window->loadSceneFile("Online", path, downloadedId);
            break;
        case BuiltInScene:
            fixture.window->loadFactoryDefault(SceneThreeWay);
            break;
        }
    }

    // The writes logged since the log was cleared, once the link has gone
    // back to polling the status: the detector found nothing else to send.
    std::optional<QStringList> settledWrites() const
    {
        const QList<LoggedFrame> frames = fixture.device->frames();
        QStringList writes;
        bool polledSince = false;
        for (const LoggedFrame &f : frames) {
            const QString text = frameText(f);
            if (text.startsWith(QLatin1String("W "))) {
                writes << text;
                polledSince = false;
            } else if (f.type == SystemDataType && f.channel == SubStatus) {
                polledSince = true;
            }
        }
        if (!polledSince)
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
