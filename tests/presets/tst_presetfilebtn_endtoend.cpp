// The file menu in the main window: its entries follow the window's link,
// an all-presets save ends with the link, and a loaded file ends the links
// of the channels.

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "modalscript.h"
#include "presets/model/presetfileinfo.h"
#include "presets/presetfilebtn.h"
#include "slowmachine.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestPresetFileBtnEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        QSettings(settingsOrganisation, settingsAppPcFile).remove(keyPresetPath);
        fixture.setUp();
        fixture.window->show();
        button = fixture.window->findChild<PresetFileBtn *>(QStringLiteral("QB_File_Menu"));
        QVERIFY(button);
    }
    void cleanup() { fixture.tearDown(); }

    void entriesFollowTheLink()
    {
        const QList<QAction *> actions
            = button->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(actions.size(), 4);
        auto enabledCount = [&] {
            int n = 0;
            for (QAction *a : actions)
                n += a->isEnabled();
            return n;
        };
        QCOMPARE(enabledCount(), 2);
        QVERIFY(fixture.link());
        QCOMPARE(enabledCount(), 4);
        fixture.window->SLOT_USB_UnLink(false);
        QCOMPARE(enabledCount(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("加载电脑上场景文件"));
        QCOMPARE(actions.at(3)->text(), QStringLiteral("保存整机场景"));
    }

    void allPresetsSaveLostWithTheLink()
    {
        QVERIFY(fixture.link());
        QTemporaryDir dir;
        ModalScript script;
        script.paths << dir.filePath("lost.jsah");
        device->setSilent(true);
        button->OnSaveAllPreset();
        fixture.window->SLOT_USB_UnLink(false);
        QVERIFY(waitFor([&] { return !script.messages.isEmpty(); }));
        QCOMPARE(script.messages.first(), QStringLiteral("保存整机场景错误"));
        QVERIFY(!QFile::exists(dir.filePath("lost.jsah")));
        QVERIFY(!button->allPresetsSavePending());
    }

    // The link ends while the save dialog is open: the path that comes back
    // can no longer be saved, which is said, and no save is left waiting
    // for a later link.
    void allPresetsSaveAfterTheLinkEnded()
    {
        QVERIFY(fixture.link());
        QTemporaryDir dir;
        ModalScript script;
        script.paths << dir.filePath("late.jsah");
        QTimer::singleShot(0, fixture.window, [&] { fixture.window->SLOT_USB_UnLink(false); });
        button->OnSaveAllPreset();
        QVERIFY(!deviceSession);
        QVERIFY(!button->allPresetsSavePending());
        QVERIFY(waitFor([&] { return !script.messages.isEmpty(); }, slowMachineLimitMs));
        QCOMPARE(script.messages, QStringList { QStringLiteral("保存整机场景错误") });
        QVERIFY(!QFile::exists(dir.filePath("late.jsah")));
    }

    // The file's link groups are not kept: the window ends every link once
    // the file has loaded.
    void loadedFileEndsTheLinks()
    {
        QTemporaryDir dir;
        for (int ch : { 2, 3 }) {
            currentImage.outputs[ch].linkGroup = 1;
            outputLinkGroups[ch] = 1;
        }
        QVERIFY(PresetFileInfo().save(dir.filePath("linked.jssh"), true));
        ModalScript script;
        script.paths << dir.filePath("linked.jssh");
        button->OnOpenSiglePreset();
        QVERIFY(script.messages.isEmpty());
        for (int ch : { 2, 3 }) {
            QCOMPARE(int(currentImage.outputs[ch].linkGroup), 0);
            QCOMPARE(outputLinkGroups[ch], 0);
        }
    }

private:
    WindowFixture fixture;
    std::unique_ptr<EmulatedDevice> &device = fixture.device;
    PresetFileBtn *button = nullptr;
};

TONALYX_TEST_MAIN(TestPresetFileBtnEndToEnd)
#include "tst_presetfilebtn_endtoend.moc"
