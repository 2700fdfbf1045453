// The preset panel with the main window: a name typed at once and saved, a
// save cut short by the device unplugged, and what the window does with an
// online preset the panel's user agreed to and with the deletion of the slot
// in use.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/wireformat.h"
#include "modalsteps.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/model/presetfileinfo.h"
#include "presets/pg_online.h"
#include "slowmachine.h"
#include "testmain.h"
#include "widgets/mypushbutton.h"
#include "windowfixture.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>

class TestPresetPanelEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        fixture.setUp();
        fixture.window->show();
        fixture.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture.window, slowMachineLimitMs));
        panel = fixture.window->findChild<MCUPreset_Load_Save_Dlg *>();
        QVERIFY(panel);
    }
    void cleanup() { fixture.tearDown(); }

    // The device is unplugged after some of the slot's records: the user is
    // told that the preset was not saved.
    void saveCutShortSaysThePresetWasNotSaved()
    {
        QVERIFY(fixture.link());
        ReplyFault cut;
        cut.command = 0xA1;
        cut.type = OutputDataType;
        cut.removeDevice = true;
        cut.after = 5;
        device->addFault(cut);
        ModalSteps script;
        script.steps << "保存"
                     << "name:Cut";
        panel->presetButtons().at(2)->click();
        QVERIFY(waitFor(
            [&] {
                return script.messages.contains(QString::fromUtf8("USB连接已断开，预置3未保存"));
            },
            slowMachineLimitMs));
        QVERIFY(!script.messages.contains(QString::fromUtf8("USB连接已断开")));
        QCOMPARE(fieldText(device->unit(0).presets[2].name), QString());
    }

    // Typed as soon as the name dialog opens, with no click first: the old
    // name goes, a space is part of the name, Return saves.
    void typedNameIsSaved()
    {
        QVERIFY(fixture.link());
        std::strcpy(userPresets[2].header.effectName, "Old");
        ModalSteps script;
        script.steps << "保存"
                     << "type:My Car";
        panel->presetButtons().at(2)->click();
        QTRY_COMPARE_WITH_TIMEOUT(fieldText(device->unit(0).presets[2].name),
            QStringLiteral("My Car"), slowMachineLimitMs);
    }

    // The home page's panel asks for the downloaded scene; the window loads
    // it and names the effect after its title.
    void agreedOnlinePresetIsApplied()
    {
        QVERIFY(fixture.link());
        QTemporaryDir dir;
        QVERIFY(PresetFileInfo().save(dir.filePath("online.jsah"), false));
        ModalSteps script;
        script.steps << "确定";
        emit panel->onlineButton()->downloadOver("Online", dir.filePath("online.jsah"), 12);
        QCOMPARE(int(systemBlock.onlinePresetId), 12);
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：Online"));
    }

    // Deleting the slot in use takes its name off the window's effect label.
    void deletedCurrentSlotLeavesTheLabel()
    {
        QVERIFY(fixture.link());
        std::strcpy(userPresets[3].header.effectName, "Four");
        systemBlock.currentPreset = 4;
        fixture.window->SLOT_Show_CurEffName();
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：Four"));
        panel->presetButtons().at(3)->setFocus();
        QVERIFY(panel->presetButtons().at(3)->hasFocus());
        ModalSteps script;
        script.steps << "确定";
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(script.messages, QStringList { QString::fromUtf8("确定删除预置4？") });
        QCOMPARE(effectLabel(), QString::fromUtf8("当前音效：自定义"));
    }

private:
    QString effectLabel()
    {
        return fixture.window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))->text();
    }

    WindowFixture fixture;
    std::unique_ptr<EmulatedDevice> &device = fixture.device;
    MCUPreset_Load_Save_Dlg *panel = nullptr;
};

TONALYX_TEST_MAIN(TestPresetPanelEndToEnd)
#include "tst_presetpanel_endtoend.moc"
