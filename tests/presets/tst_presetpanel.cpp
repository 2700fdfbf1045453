// The preset panel alone against the emulated device: recall, save under a
// name and delete of a slot, the cancelled choice, the panel without a
// device, the slot names shown, the zone layout, and what it tells the
// window (a scene to load, the current slot deleted).

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "device/datacommunication.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "emulatedlink.h"
#include "modalsteps.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/model/onlinepresets.h"
#include "presets/pg_online.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/mypushbutton.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// Drives the preset panel through its buttons and signals, then checks three places: the global
// images such as userPresets, currentImage and systemBlock, the emulated unit's own records, and
// what the panel shows or emits. Tests that need a device call link() first, which starts the link
// and waits for the first unit's complete read; the others run without one. A ModalSteps script is
// filled before the click or press, because the dialogs open and are answered inside that call.
// Slots count from 0 in the arrays and buttons but from 1 in currentPreset, where 0 means that no
// slot is current.
QList<bool> selection(MCUPreset_Load_Save_Dlg &panel)
{
    QList<bool> s;
    for (myPushButton *b : panel.presetButtons())
        s << b->IsSelected();
    return s;
}

// The expected selection with one of the six buttons marked. An index outside 0 to 5 marks none,
// which the tests use for "no slot current": only(0 - 1) gives six times false.
QList<bool> only(int index)
{
    QList<bool> s;
    for (int i = 0; i < 6; ++i)
        s << (i == index);
    return s;
}

} // namespace

// Each test gets a new panel and a new emulated link from init(), so buttons, focus and device
// contents do not carry over between tests or data rows.
class TestPresetPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        // The globals are reset before the panel is built, so its constructor does not see values
        // left by the previous test.
        resetTestState();
        emulated = std::make_unique<EmulatedLink>();
        device = &emulated->device;
        panel = new MCUPreset_Load_Save_Dlg;
        panel->show();
        panel->activateWindow();
        // The delete tests need keyboard focus on a slot button, and a widget has focus only while
        // its window is active.
        QVERIFY(QTest::qWaitForWindowActive(panel, slowMachineLimitMs));
    }
    void cleanup()
    {
        // The panel goes first, while the device it was working with still exists; the device
        // pointer dangles after the reset until the next init().
        delete panel;
        emulated.reset();
    }

    void recallReadsTheSlotFromTheDevice()
    {
        QVERIFY(link());
        device->editUnit(0, [](EmulatedUnit &u) {
            // Gain 432 is put in the device's slot and nowhere else, so finding it in currentImage
            // later proves that the slot was read back from the device.
            u.presets[2].outputs[4].gain = 432;
            std::strcpy(u.presets[2].name, "Recall3");
        });
        // The host's list of slot names is set by hand, because the unit was edited after link()
        // had already read it.
        std::strcpy(userPresets[2].header.effectName, "Recall3");
        ModalSteps script;
        script.steps << "调用";
        panel->presetButtons().at(2)->click();
        QCOMPARE(script.messages, QStringList { QStringLiteral("请选择操作方式") });
        // Button index 2 is slot 3 in the system block.
        QCOMPARE(int(systemBlock.currentPreset), 3);
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Recall3"));
        QCOMPARE(selection(*panel), only(2));
        // Name and selection change within the click, but the slot's data arrives over the link
        // afterwards, so the gain has to be waited for.
        QVERIFY(waitFor([] { return currentImage.outputs[4].gain == 432; }));
    }

    void saveStoresTheDeviceStateUnderTheName()
    {
        QVERIFY(link());
        systemBlock.currentPreset = 1;
        currentImage.outputs[6].delay = 77; // reaches the device, then the shadow
        // Once the shadow holds 77 the edit has been sent, so this test covers a save with nothing
        // left to send; the bulk edit test covers the other case.
        QVERIFY(waitFor([] { return shadowImage.outputs[6].delay == 77; }));
        ModalSteps script;
        // Two dialogs follow each other: the choice of operation, then the name. The outer spaces
        // of " Mine " are typed on purpose and must be gone from every stored copy.
        script.steps << "保存"
                     << "name: Mine ";
        panel->presetButtons().at(4)->click();
        QCOMPARE(shown(4), QStringLiteral("Mine")); // as accepted
        QCOMPARE(int(systemBlock.currentPreset), 5);
        QCOMPARE(fieldText(userPresets[4].header.effectName), QStringLiteral("Mine"));
        // The name is kept for the cascade unit's slot as well as for the first unit's.
        QCOMPARE(fieldText(cascadePresets[4].header.effectName), QStringLiteral("Mine"));
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Mine"));
        QCOMPARE(selection(*panel), only(4));
        // The name and the delay are tested on one copy of the unit, so the wait ends only when
        // the slot holds both at the same moment.
        QVERIFY(waitFor([&] {
            const EmulatedUnit u = device->unit(0);
            return fieldText(u.presets[4].name) == "Mine" && u.presets[4].outputs[6].delay == 77;
        }));
    }

    // A save right after a bulk edit: the change detector has sent few of
    // the edits yet, but the slot stores what the user sees.
    void saveAfterABulkEditStoresWhatTheUserSees()
    {
        QVERIFY(link());
        // Every band of every output channel really changes: it becomes 700, or 701 where it was
        // 700 already. A band left equal would give the change detector nothing to send.
        for (int ch = 0; ch < unitChannelCount; ++ch)
            for (EqBand &band : currentImage.outputs[ch].bands)
                band.gain = uint16_t(band.gain == 700 ? 701 : 700);
        ModalSteps script;
        script.steps << "保存"
                     << "name:Bulk";
        panel->presetButtons().at(1)->click();
        // Taken after the click, so it is the image as the user sees it once the save was asked
        // for; the slot has to end up equal to it.
        const DataImage seen = currentImage;
        QVERIFY(waitFor(
            [&] {
                const EmulatedUnit u = device->unit(0);
                if (fieldText(u.presets[1].name) != "Bulk")
                    return false;
                // Whole output records are compared byte by byte, so one band still holding its
                // old gain keeps the wait going.
                for (int ch = 0; ch < unitChannelCount; ++ch)
                    if (std::memcmp(
                            &u.presets[1].outputs[ch], &seen.outputs[ch], sizeof(OutputRecord)))
                        return false;
                return true;
            },
            slowMachineLimitMs));
    }

    // Cancels at the second dialog, after "save" was already chosen: neither the slot number, the
    // image nor the store request may have changed by then.
    void cancelledNameKeepsTheCurrentSelection()
    {
        QVERIFY(link());
        systemBlock.currentPreset = 2;
        // Takes the button index, not the slot number: slot 2 in the system block is button 1
        // here, and that button must be marked again after the cancel.
        panel->SetCurrentPreset(1);
        const DataImage before = currentImage;
        ModalSteps script;
        script.steps << "保存"
                     << "取消";
        panel->presetButtons().at(3)->click();
        QCOMPARE(selection(*panel), only(1));
        QCOMPARE(int(systemBlock.currentPreset), 2);
        QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
        QCOMPARE(int(storePresetRequest), 0);
    }

    // Slot 4 expects only(3). Slot 0 expects only(-1), no button marked, so the panel must also be
    // able to take the mark off the clicked button without giving it to another.
    void cancelledChoiceRestoresTheSelection_data()
    {
        QTest::addColumn<int>("current");
        QTest::newRow("slot 4 current") << 4;
        QTest::newRow("no slot current") << 0;
    }
    void cancelledChoiceRestoresTheSelection()
    {
        QFETCH(int, current);
        QVERIFY(link());
        systemBlock.currentPreset = quint8(current);
        ModalSteps script;
        script.steps << "取消";
        panel->presetButtons().at(0)->click();
        QCOMPARE(selection(*panel), only(current - 1));
        // Neither request may be raised; the sum is 0 only when both are 0.
        QCOMPARE(int(recallPresetRequest) + int(storePresetRequest), 0);
    }

    // The slot is chosen by keyboard focus, not by the place of the press: the right press goes to
    // the panel itself at (5, 5), and the focused button 3 makes it slot 4.
    void deleteAsksAndClearsTheCurrentSlot()
    {
        QVERIFY(link());
        std::strcpy(userPresets[3].header.effectName, "Four");
        systemBlock.currentPreset = 4;
        ModalSteps script;
        // The first answer closes the choice opened by the left click, the second confirms the
        // deletion asked by the right press.
        script.steps << "取消"
                     << "确定";
        panel->presetButtons().at(3)->click();
        // The choice dialog took the activation, so the panel has to be active again before a
        // button can hold the focus.
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel, slowMachineLimitMs));
        panel->presetButtons().at(3)->setFocus();
        QVERIFY(panel->presetButtons().at(3)->hasFocus());
        QSignalSpy deleted(panel, &MCUPreset_Load_Save_Dlg::currentPresetDeleted);
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(script.messages.last(), QString::fromUtf8("确定删除预置4？"));
        // The window shows the effect name that went with the slot.
        QCOMPARE(deleted.size(), 1);
        // Deleting the current slot clears its name, the current slot number and the effect's
        // name; the button falls back to its number.
        QCOMPARE(fieldText(userPresets[3].header.effectName), QString());
        QCOMPARE(int(systemBlock.currentPreset), 0);
        QCOMPARE(fieldText(currentImage.header.effectName), QString());
        QCOMPARE(shown(3), QString::fromUtf8("预置4"));
        // The change detector sends the deletion and clears the request.
        QVERIFY(waitFor([] { return deletedPresetSlot == 0; }));
    }

    // Another slot than the one in use: the effect keeps its slot and name,
    // and the window is told nothing.
    void deleteOfAnotherSlotKeepsTheEffect()
    {
        QVERIFY(link());
        // Slot 5 is deleted while slot 2 is in use. All names are set by hand, so whatever is
        // cleared can only come from the deletion.
        std::strcpy(userPresets[4].header.effectName, "Five");
        std::strcpy(currentImage.header.effectName, "Two");
        systemBlock.currentPreset = 2;
        ModalSteps script;
        script.steps << "确定";
        panel->presetButtons().at(4)->setFocus();
        QVERIFY(panel->presetButtons().at(4)->hasFocus());
        QSignalSpy deleted(panel, &MCUPreset_Load_Save_Dlg::currentPresetDeleted);
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(script.messages, QStringList { QString::fromUtf8("确定删除预置5？") });
        QCOMPARE(fieldText(userPresets[4].header.effectName), QString());
        QCOMPARE(shown(4), QString::fromUtf8("预置5"));
        QCOMPARE(int(systemBlock.currentPreset), 2);
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Two"));
        QCOMPARE(deleted.size(), 0);
    }

    // A downloaded online preset is applied only when the user agrees; the
    // window loads it from what the panel asks.
    void onlineDownloadAsksBeforeTheSceneLoads_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("agreed") << "确定" << true;
        QTest::newRow("cancelled") << "取消" << false;
    }
    void onlineDownloadAsksBeforeTheSceneLoads()
    {
        QFETCH(QString, answer);
        QFETCH(bool, loaded);
        const DataImage before = currentImage;
        const quint16 idBefore = systemBlock.onlinePresetId;
        ModalSteps script;
        script.steps << answer;
        QSignalSpy load(panel, &MCUPreset_Load_Save_Dlg::sceneLoadRequested);
        // The button's signal is emitted directly, with title, file path and online id, so no
        // download takes place and the file need not exist.
        emit panel->onlineButton()->downloadOver("Rock", "/docs/rock.jsah", 17);
        QCOMPARE(script.messages,
            QStringList { QString::fromUtf8("确定应用在线音效？\n(所有设置将会丢失)") });
        QCOMPARE(load.size(), loaded ? 1 : 0);
        // The three values must reach the window unchanged and in the same order.
        if (loaded)
            QCOMPARE(load.first(), QVariantList({ "Rock", "/docs/rock.jsah", 17 }));
        // The panel itself applies nothing.
        QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
        QCOMPARE(systemBlock.onlinePresetId, idBefore);
        QCOMPARE(int(presetOpPending), 0);
    }

    void rightPressWithoutFocusedSlotDoesNothing()
    {
        ModalSteps script;
        // Takes the focus off the slot buttons, which leaves the right press without a slot to
        // delete.
        panel->setFocus();
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
        // A question that opens a little later than the press would still be caught.
        QTest::qWait(50);
        QVERIFY(script.messages.isEmpty());
    }

    // link() is not called here. The click itself may toggle the button's checked state, so the
    // panel has to put back the state from before it.
    void withoutDeviceTheClickIsUndone()
    {
        ModalSteps script;
        myPushButton *b = panel->presetButtons().at(1);
        const bool checked = b->isChecked();
        b->click();
        QCOMPARE(b->isChecked(), checked);
        QCOMPARE(script.messages, QStringList { QStringLiteral("未连接设备") });
        QCOMPARE(int(presetOpPending), 0);
    }

    void slotNamesShown()
    {
        // The session flag alone makes the panel show stored names; no device is started, so
        // nothing overwrites the names set below.
        deviceSession = 1;
        // Fifteen spaces and a closing zero fill the 16-byte field: a name that is not empty but
        // has nothing to show.
        std::memset(userPresets[0].header.effectName, ' ', 15);
        userPresets[0].header.effectName[15] = 0;
        // The slot holds the Chinese form of built-in name 0 while the language is English, so a
        // match with effectNamesEn[0] shows that the name was translated for display and not
        // copied.
        writeGbkField(userPresets[1].header.effectName, 16, effectNamesCn[0]);
        std::strcpy(userPresets[2].header.effectName, "Club");
        uiLanguage = LanguageEnglish;
        panel->UpdatePresetNames();
        // Language and session are put back before the first check, because a failed QCOMPARE
        // leaves the function at once. The texts already set on the buttons stay until the next
        // UpdatePresetNames().
        uiLanguage = LanguageChinese;
        deviceSession = 0;
        QCOMPARE(shown(0), QString::fromUtf8("预置1")); // a blank name shows the slot number
        QCOMPARE(shown(1), effectNamesEn[0]); // a built-in name in the UI language
        QCOMPARE(shown(2), QStringLiteral("Club"));
        QCOMPARE(shown(3), QString::fromUtf8("预置4"));
        // Without a device: numbers only.
        panel->UpdatePresetNames();
        QCOMPARE(shown(2), QString::fromUtf8("预置3"));
    }

    // With the zones on, the buttons are lower (62 instead of 88) and the side margins narrower
    // (20 instead of 30). The second half checks that the change is undone as well.
    void zoneLayout()
    {
        systemBlock.multiZoneOn = 1;
        panel->UpdateButtonLayout();
        QCOMPARE(panel->presetButtons().at(0)->size(), QSize(136, 62));
        QCOMPARE(panel->contentsMargins(), QMargins(20, 9, 20, 9));
        systemBlock.multiZoneOn = 0;
        panel->UpdateButtonLayout();
        QCOMPARE(panel->presetButtons().at(0)->size(), QSize(136, 88));
        QCOMPARE(panel->contentsMargins(), QMargins(30, 9, 30, 9));
    }

    void onlineHint_data()
    {
        QTest::addColumn<QString>("serviceBase");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no service configured") << QString() << "*未配置在线音效服务";
        QTest::newRow("a service configured") << "http://presets.example"
                                              << "*联网获取在线音效";
    }
    // The hint in place of the online button says what keeps the presets
    // away, also after the language changed.
    void onlineHint()
    {
        QFETCH(QString, serviceBase);
        QFETCH(QString, hint);
        // The setting is written before a second panel is built, as the one from init() was
        // created without it.
        QSettings settings(settingsOrganisation, settingsAppSetting);
        if (serviceBase.isEmpty())
            settings.remove(keyOnlineServiceBase);
        else
            settings.setValue(keyOnlineServiceBase, serviceBase);
        MCUPreset_Load_Save_Dlg fresh;
        auto *label = fresh.findChild<QLabel *>(QStringLiteral("label_OnlineTies"));
        QCOMPARE(label->text(), hint);
        // The panel here is not shown, so isVisible() would be false for each child; isVisibleTo()
        // tells whether the child would appear with its parent.
        if (serviceBase.isEmpty()) {
            // Nothing is probed without a service: the hint stands from the start.
            QVERIFY(label->isVisibleTo(&fresh));
            QVERIFY(!fresh.onlineButton()->isVisibleTo(&fresh));
        }
        // Translating sets the label texts again and could bring back a fixed hint, so the text is
        // compared a second time.
        fresh.retranslateUi();
        QCOMPARE(label->text(), hint);
        settings.remove(keyOnlineServiceBase);
    }

private:
    // The slot text is read from the accessible name, which is what these tests rely on to know
    // what a button displays.
    QString shown(int index) { return panel->presetButtons().at(index)->accessibleName(); }

    // Links the device and waits for its complete read, as the window does.
    bool link() { return emulated->start() && emulated->waitForRead(Unit::First); }

    std::unique_ptr<EmulatedLink> emulated;
    // Points into *emulated and is set again by each init(); it does not own the device.
    EmulatedDevice *device = nullptr;
    MCUPreset_Load_Save_Dlg *panel = nullptr;
};

TONALYX_TEST_MAIN(TestPresetPanel)
#include "tst_presetpanel.moc"
