// Whole scenes in the main window: built-in scenes and scene files applied
// to a linked device, the zone switch's recall, the parameter resets on the
// pages and the current effect name.

#include "app/optionsmenubtn.h"
#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "filesizelimit.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/model/parameterresets.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"
#include "presets/model/scenefiles.h"
#include "testmain.h"
#include "tuning/ccfstatic.h"
#include "tuning/ch_outroute.h"
#include "tuning/eqform.h"
#include "tuning/model/outputedits.h"
#include "widgets/ch_routename.h"
#include "widgets/channelrules.h"
#include "widgets/mypushbutton.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// The folder is looked up at each call, so a test can delete and recreate it and still build the
// same path for the copy of a built-in scene.
QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// Each test gets a new window from the fixture and calls link() itself if it needs a device.
// Results are read in three places: the data model's globals, which are compared right after a
// call, the effect label, and the emulated device, which follows later and so is polled with
// waitFor or read after a pause.
class TestScenesEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void builtInSceneReachesTheDevice()
    {
        // A copy left in Documents by an earlier run is removed, so the load has to start without
        // one.
        QFile::remove(documents() + "/KV_ThreeWay_FactoryDefaultData_202109291423.jsah");
        MessageCatcher catcher;
        // With no device linked the load must end at one message. The same call is repeated after
        // link(), where it has to go through.
        fixture.window->loadFactoryDefault(SceneThreeWay);
        QCOMPARE(catcher.texts, QStringList { QString::fromUtf8("未连接设备") });

        QVERIFY(fixture.link());
        fixture.window->loadFactoryDefault(SceneThreeWay);
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes),
            QString::fromUtf8("舞台7CH"));
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：舞台7CH"));
        // The device receives the scene after the call has returned, so its role byte is polled.
        // Only the bits under roleCodeMask are compared, since the byte can carry others.
        QVERIFY(
            waitFor([&] { return (fixture.device->unit(0).system.roles[2] & roleCodeMask) == 3; }));
    }

    // A built-in scene whose Documents copy cannot be made says why, and
    // nothing is applied.
    void builtInSceneThatCannotBeCopied_data()
    {
        QTest::addColumn<bool>("folderIsFile");
        QTest::newRow("the Documents folder is a file") << true;
        QTest::newRow("no room for the copy") << false;
    }
    void builtInSceneThatCannotBeCopied()
    {
        QFETCH(bool, folderIsFile);
        QVERIFY(fixture.link());
        const QString copy = documents() + "/KV_Custom_FactoryDefaultData_20220804.jsah";
        QFile::remove(copy);
        if (folderIsFile) {
            // A plain file takes the place of the folder, so no path below it can be created.
            // Opening it for writing is enough to make it exist.
            QVERIFY(QDir(documents()).removeRecursively());
            QFile blocker(documents());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        // The bytes are copied with an explicit length, so the later comparison covers the whole
        // name field, including what follows a terminating zero.
        const QByteArray effectBefore(currentImage.header.effectName, effectNameBytes);
        MessageCatcher catcher;
        {
            // The limit is held by a pointer because only one of the two rows needs it, and it
            // must last through the load. It ends with this block, before the clean-up and the
            // checks.
            std::unique_ptr<FileSizeLimit> noRoom;
            if (!folderIsFile)
                noRoom = std::make_unique<FileSizeLimit>(0);
            fixture.window->loadFactoryDefault(SceneCustom);
        }
        // The folder is put back before the first check on the result: a failing check returns
        // from the test at once and would leave the file in the way of the tests that follow.
        if (folderIsFile) {
            QVERIFY(QFile::remove(documents()));
            QVERIFY(QDir().mkpath(documents()));
        }
        QCOMPARE(catcher.texts.size(), 1);
        // The message is this prefix followed by a reason. Requiring more text than the prefix
        // makes sure that the reason is not empty.
        const QString prefix = QString::fromUtf8("内置场景无法复制到文档文件夹：") + copy + ": ";
        QVERIFY2(catcher.texts.first().startsWith(prefix)
                && catcher.texts.first().size() > prefix.size(),
            qPrintable(catcher.texts.first()));
        // Neither a partial copy nor a pending operation may remain, and the current effect keeps
        // its name.
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(int(presetOpPending), 0);
        QCOMPARE(int(downloadAllRequest), 0);
        QCOMPARE(QByteArray(currentImage.header.effectName, effectNameBytes), effectBefore);
    }

    // Three loads run on one window: a missing file, a file without scene data and a good one. The
    // two failures must leave the online id as it was, and the catcher's list shows one message
    // for each, in that order.
    void sceneFileOutcomes()
    {
        QVERIFY(fixture.link());
        const quint16 idBefore = systemBlock.onlinePresetId;
        MessageCatcher catcher;
        fixture.window->loadSceneFile("Online", "/no/such/file.jsah", 12);
        QTemporaryDir dir;
        QFile broken(dir.filePath("broken.jsah"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{}");
        broken.close();
        fixture.window->loadSceneFile("Online", broken.fileName(), 12);
        QCOMPARE(catcher.texts,
            QStringList(
                { QString::fromUtf8("场景文件不存在"), QString::fromUtf8("场景文件错误") }));
        QCOMPARE(int(presetOpPending), 0);
        QCOMPARE(int(systemBlock.onlinePresetId), int(idBefore));

        // A zone preset other than 0 is stored first, so that the 0 found after the good load
        // shows that the load cleared it.
        setStoredZonePreset(4);
        PresetFileInfo().save(dir.filePath("good.jsah"), false);
        fixture.window->loadSceneFile("Online", dir.filePath("good.jsah"), 12);
        // Still the two messages of the failed loads: a scene that loads reports nothing.
        QCOMPARE(catcher.texts.size(), 2);
        QCOMPARE(int(systemBlock.onlinePresetId), 12);
        // The online id goes into the system blocks of both units, not just the first.
        QCOMPARE(int(cascadeSystemBlock.onlinePresetId), 12);
        QCOMPARE(storedZonePreset(), 0);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：Online"));
    }

    // A scene file that fails to load changes nothing: the effect keeps its
    // name, slot and online id, the channels keep their links.
    void refusedSceneChangesNothing()
    {
        QVERIFY(fixture.link());
        // Channels 2 and 3 are put in link group 1, and slot, online id and name get values that
        // differ from those the refused load was asked to apply.
        writeLinkGroup(OutputDataType, 2, 1);
        writeLinkGroup(OutputDataType, 3, 1);
        systemBlock.currentPreset = 2;
        systemBlock.onlinePresetId = 9;
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "Club");
        // The setup has to settle first. Once the shadow copies equal the model, a later change on
        // the device can't be a late arrival from the lines above.
        QVERIFY(waitFor([] {
            return std::memcmp(&systemShadow, &systemBlock, presetSystemBytes) == 0
                && shadowImage.outputs[3].linkGroup == 1;
        }));
        QTemporaryDir dir;
        QFile broken(dir.filePath("broken.jsah"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{}");
        broken.close();
        MessageCatcher catcher;
        fixture.window->loadSceneFile("Online", broken.fileName(), 12);
        QCOMPARE(catcher.texts, QStringList { QString::fromUtf8("场景文件错误") });
        QCOMPARE(linkGroupOf(OutputDataType, 2), 1);
        QCOMPARE(int(currentImage.outputs[3].linkGroup), 1);
        QCOMPARE(int(systemBlock.currentPreset), 2);
        QCOMPARE(int(systemBlock.onlinePresetId), 9);
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Club"));
        // A wrong write would reach the device only after the call, so there is a pause before its
        // slot number is read. Polling would not do here, as the value is already right at the
        // start.
        QTest::qWait(300);
        QCOMPARE(int(fixture.device->unit(0).system.currentPreset), 2);
    }

    // An online title longer than the effect-name field still names the
    // effect, cut to the field's 13 GBK bytes, on the label and the device.
    void sceneNamedAfterItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "Online"
                               << "Online";
        // Exactly at the limit: 4 letters, a space and 8 letters make 13 bytes, so nothing is cut.
        QTest::newRow("13 bytes") << "Rock Concerts"
                                  << "Rock Concerts";
        // Each ASCII character takes one byte, so the cut falls after the 13th character, the l.
        QTest::newRow("long English") << "Mercedes E-Class Premium"
                                      << "Mercedes E-Cl";
        // A Chinese character takes two GBK bytes and the E one: 4 + 1 + 8 = 13, so the name ends
        // on a whole character.
        QTest::newRow("long Chinese")
            << QString::fromUtf8("奔驰E级原车升级方案") << QString::fromUtf8("奔驰E级原车升");
    }
    void sceneNamedAfterItsTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QVERIFY(fixture.link());
        QTemporaryDir dir;
        // With no slot current the label takes its text from the header. The file is saved with
        // the name InFile, which would show up below if the title did not replace it.
        systemBlock.currentPreset = 0;
        writeGbkField(currentImage.header.effectName, effectNameFieldBytes, "InFile");
        QVERIFY(PresetFileInfo().save(dir.filePath("scene.jsah"), false));
        fixture.window->loadSceneFile(title, dir.filePath("scene.jsah"), 7);
        QCOMPARE(bytesToString(currentImage.header.effectName, effectNameBytes), name);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：") + name);
        QVERIFY(waitFor([&] {
            return bytesToString(fixture.device->unit(0).effectName, effectNameBytes) == name;
        }));
    }

    // A scene file saved while a slot was current carries that slot number;
    // the applied scene is what is in use, so no slot is current after it.
    void sceneLeavesNoSlotCurrent()
    {
        QVERIFY(fixture.link());
        QTemporaryDir dir;
        // Slot numbers count from 1 and the array from 0, so slot 2 is userPresets[1]. Its name
        // differs from the title, so the label would give away a slot that stayed current.
        systemBlock.currentPreset = 2;
        writeGbkField(userPresets[1].header.effectName, effectNameFieldBytes, "SlotTwo");
        QVERIFY(PresetFileInfo().save(dir.filePath("scene.jsah"), false));
        fixture.window->loadSceneFile("Online", dir.filePath("scene.jsah"), 7);
        QCOMPARE(int(systemBlock.currentPreset), 0);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：Online"));
        auto *panel = fixture.window->findChild<MCUPreset_Load_Save_Dlg *>();
        QVERIFY(panel);
        // The panel answers -1 when no slot is current, where the system block holds 0.
        QCOMPARE(panel->currentPreset(), -1);
        QVERIFY(waitFor([&] {
            // One copy of the unit is taken for each poll, so both names are read from the same
            // state.
            const EmulatedUnit u = fixture.device->unit(0);
            return bytesToString(u.effectName, effectNameBytes) == "Online"
                && fieldText(u.presets[1].name) == "SlotTwo";
        }));
        // The slot number may be wrong only for a moment after the names have arrived, so it is
        // read again after a pause.
        QTest::qWait(300);
        QCOMPARE(int(fixture.device->unit(0).system.currentPreset), 0);
    }

    void effectName_data()
    {
        // A slot of 0 means that none is current, and then the header's name counts. The slot name
        // is written to slot 2 only, the one slot these rows use.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<QString>("shown");
        // An empty name and the name Custom both show as the translated word for a custom effect.
        QTest::newRow("empty name") << 0 << ""
                                    << "" << QString::fromUtf8("当前音效：自定义");
        QTest::newRow("Custom") << 0 << "Custom"
                                << "" << QString::fromUtf8("当前音效：自定义");
        QTest::newRow("file name") << 0 << "Club"
                                   << "" << QString::fromUtf8("当前音效：Club");
        // The current slot's name wins over the header's Club, and a built-in name is shown in its
        // translation.
        QTest::newRow("slot name, built-in translated")
            << 2 << "Club"
            << "Stage 7CH" << QString::fromUtf8("当前音效：舞台7CH");
        // Slot 9 has no entry to take a name from, so the label falls back to the header.
        QTest::newRow("no such slot") << 9 << "Club"
                                      << "" << QString::fromUtf8("当前音效：Club");
    }
    void effectName()
    {
        QFETCH(int, slot);
        QFETCH(QString, header);
        QFETCH(QString, slotName);
        QFETCH(QString, shown);
        systemBlock.currentPreset = quint8(slot);
        writeGbkField(currentImage.header.effectName, 16, header);
        writeGbkField(userPresets[1].header.effectName, 16, slotName);
        fixture.window->SLOT_Show_CurEffName();
        QCOMPARE(effectLabel(), shown);
    }

    void zoneSwitchRecallsOnTheDevice()
    {
        QVERIFY(fixture.link());
        // The gain is changed in the device's own slot 5 (index 4) and not in the window's data,
        // so 471 can appear in the current image only if the recalled data is read back from the
        // device.
        fixture.device->editUnit(0, [](EmulatedUnit &u) { u.presets[4].outputs[1].gain = 471; });
        setStoredZonePreset(5);
        systemBlock.currentPreset = 1;
        // A short delay keeps the test from waiting for the window's usual one.
        fixture.window->zoneRecallDelayMs = 10;
        fixture.window->Slot_ZoneSwitch_clicked();
        // The slot number and the data are awaited separately, as they need not arrive together.
        QVERIFY(waitFor([] { return systemBlock.currentPreset == 5; }));
        QVERIFY(waitFor([] { return currentImage.outputs[1].gain == 471; }));
    }

    void parameterResets()
    {
        // Three fields of one channel that belong to different reset groups, so that each reset
        // below can be seen to touch its own group alone.
        currentImage.outputs[3].delay = 900;
        currentImage.outputs[3].phase = 1;
        currentImage.outputs[3].linkGroup = 2;
        const DataImage before = currentImage;
        // One byte for each group, non-zero to reset it. With all seven at 0 the whole image must
        // stay the same, byte for byte.
        fixture.window->resetParameterGroups(QByteArray(7, 0));
        QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
        // Byte 3 (delays) only; a shorter array counts the rest as 0.
        fixture.window->resetParameterGroups(QByteArray("\0\0\0\1", 4));
        QCOMPARE(int(currentImage.outputs[3].delay), int(defaultImage.outputs[3].delay));
        QCOMPARE(int(currentImage.outputs[3].phase), 1);
        QCOMPARE(int(currentImage.outputs[3].linkGroup), 2);
        // Byte 6 stands for the links. The length is given because the text begins with zeros, and
        // without it the array would end at the first one and be empty.
        fixture.window->resetParameterGroups(QByteArray("\0\0\0\0\0\0\1", 7));
        QCOMPARE(int(currentImage.outputs[3].linkGroup), 0);
    }

    // What a bypass saved of a channel's gains survives a reset of other
    // groups from the options menu, but not data replaced as a whole.
    void bypassedGainsAfterRefresh_data()
    {
        QTest::addColumn<bool>("wholeData");
        QTest::newRow("delay reset from the menu") << false;
        QTest::newRow("data replaced") << true;
    }
    void bypassedGainsAfterRefresh()
    {
        QFETCH(bool, wholeData);
        const int ch = 2;
        const int flat = defaultImage.outputs[ch].bands[5].gain;
        currentImage.outputs[ch].bands[5].gain = flat + 40;
        // The bypass saves the channel's gains and sets them flat, so band 5 goes from flat + 40
        // to flat.
        bypassEq(ch);
        QCOMPARE(int(currentImage.outputs[ch].bands[5].gain), flat);
        currentImage.outputs[ch].delay = 900;
        if (wholeData) {
            // A refresh of all pages stands for data replaced as a whole. It drops the saved
            // gains, since they belong to the data that is gone.
            fixture.window->refreshAllPages(false);
        } else {
            optionsMenu()->Slot_Reset_MacData(QByteArray("\0\0\0\1", 4));
            QCOMPARE(int(currentImage.outputs[ch].delay), int(defaultImage.outputs[ch].delay));
        }
        // Restoring after the delay reset brings back flat + 40. After the full refresh there is
        // nothing saved, and the band stays flat.
        restoreEq(ch);
        QCOMPARE(int(currentImage.outputs[ch].bands[5].gain), wholeData ? flat : flat + 40);
    }

    // A reset gives the covered half of a bridged pair its leader's record,
    // not the defaults of its own role.
    void resetKeepsBridgedPair_data()
    {
        QTest::addColumn<int>("group");
        QTest::newRow("crossovers") << int(ResetCrossovers);
        QTest::newRow("volume") << int(ResetVolumeAndMute);
        QTest::newRow("input mix") << int(ResetInputMix);
    }
    void resetKeepsBridgedPair()
    {
        QFETCH(int, group);
        // This load mode bridges channels 10 and 11, with 10 leading.
        systemBlock.loadMode = Load2OhmPse;
        // A tweeter and a subwoofer, whose defaults differ in every group.
        systemBlock.roles[10] = 1;
        systemBlock.roles[11] = 24;
        // Only the group of this row is flagged, so each group has to keep the pair equal by
        // itself.
        QByteArray flags(resetGroupCount, 0);
        flags[group] = 1;
        fixture.window->resetParameterGroups(flags);
        // The whole records are compared, so the two halves must also agree in the fields outside
        // the reset group.
        QVERIFY(
            std::memcmp(&currentImage.outputs[11], &currentImage.outputs[10], sizeof(OutputRecord))
            == 0);
    }

    // A link reset from the menu takes the partners' highlights down.
    void menuLinkResetEndsTheLinkLook()
    {
        auto *eq = fixture.window->findChild<EQForm *>();
        for (int ch : { 0, 3 }) {
            // The link group is kept both in this array and in the channel's record, and the setup
            // has to fill the two alike.
            outputLinkGroups[ch] = 2;
            currentImage.outputs[ch].linkGroup = 2;
        }
        // Selecting channel 0 also highlights its partner, channel 3. The check before the reset
        // proves that there is a highlight to take down.
        eq->SetCurrentChannel(0);
        auto plate = [eq](int ch) {
            return eq->selectors[ch]->findChild<CH_RouteName *>(QStringLiteral("QLabel_CH_Btn"));
        };
        QVERIFY(plate(3)->IsSelected());
        optionsMenu()->Slot_Reset_MacData(QByteArray("\0\0\0\0\0\0\1", 7));
        QCOMPARE(outputLinkGroups[3], 0);
        QVERIFY(!plate(3)->IsSelected());
        // Channel 0 is still the current channel, so it keeps its highlight without a link.
        QVERIFY(plate(0)->IsSelected());
    }

    // A volume reset un-mutes, and the channel's mute button shows it.
    void menuVolumeResetShowsTheMute()
    {
        auto *eq = fixture.window->findChild<EQForm *>();
        const int ch = 4;
        // The model is written directly, so the page needs UpdateData before its button shows the
        // mute. On this button selected means muted.
        currentImage.outputs[ch].soundOn = 0;
        eq->UpdateData(false);
        auto *mute = eq->selectors[ch]->findChild<myPushButton *>(QStringLiteral("QCH_B_Mute"));
        QVERIFY(mute->IsSelected());
        // Byte 2 stands for volume and mute. The page is not refreshed by the test afterwards, so
        // the button can only follow through the menu's own reset.
        optionsMenu()->Slot_Reset_MacData(QByteArray("\0\0\1", 3));
        QCOMPARE(int(currentImage.outputs[ch].soundOn), int(defaultImage.outputs[ch].soundOn));
        QCOMPARE(mute->IsSelected(), defaultImage.outputs[ch].soundOn == 0);
    }

    // After an EQ reset the graph draws the default curve, as a full refresh
    // of the page would.
    void menuEqResetRedrawsTheGraph()
    {
        auto *eq = fixture.window->findChild<EQForm *>();
        auto *graph = eq->findChild<CCFStatic *>(QStringLiteral("QOutputEQ_Map"));
        eq->UpdateData(false);
        // The curve is taken before the edit, while the channel still has its defaults, and serves
        // as the expected result at the end.
        const auto flat = graph->channelModel().curvePoints();
        currentImage.outputs[currentChannel].bands[8].gain
            = defaultImage.outputs[currentChannel].bands[8].gain + 60;
        eq->UpdateData(false);
        // The raised band must really change the curve, or the last comparison would pass without
        // any redrawing.
        QVERIFY(graph->channelModel().curvePoints() != flat);
        // Byte 0 stands for the EQ. No UpdateData follows here, so the redraw has to come from the
        // reset itself.
        optionsMenu()->Slot_Reset_MacData(QByteArray("\1", 1));
        QCOMPARE(graph->channelModel().curvePoints(), flat);
    }

private:
    OptionsMenuBtn *optionsMenu()
    {
        // Looked up by object name at each call, because every test has a new window and a kept
        // pointer would outlive it.
        return fixture.window->findChild<OptionsMenuBtn *>(QStringLiteral("QB_Option_Menu"));
    }
    QString effectLabel()
    {
        return fixture.window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))->text();
    }
    // One fixture serves all tests. Its window exists only between setUp and tearDown.
    WindowFixture fixture;
};

TONALYX_TEST_MAIN(TestScenesEndToEnd)
#include "tst_scenes_endtoend.moc"
