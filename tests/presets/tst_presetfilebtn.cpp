// The file menu button alone against the emulated device: its entries, the
// file dialogs with the remembered folder and the added extension, the
// effect name after a file, the all-presets save after the device's slots
// have arrived, the messages, and the holds and the loaded file it tells the
// window of.

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "emulatedlink.h"
#include "modalscript.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetfilerules.h"
#include "presets/model/scrambler.h"
#include "presets/presetfilebtn.h"
#include "shelltest.h"
#include "testmain.h"
#include "teststate.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// Status replies leave the sources, volume and mute alone this long while
// all presets load from a file.
constexpr int loadHoldMs = 3000;

} // namespace

class TestPresetFileBtn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareShellTest(); }
    void init()
    {
        QSettings(settingsOrganisation, settingsAppPcFile).remove(keyPresetPath);
        resetTestState();
        emulated = std::make_unique<EmulatedLink>();
        device = &emulated->device;
        button = std::make_unique<PresetFileBtn>();
        button->show();
        lampHolds = std::make_unique<QSignalSpy>(button.get(), &PresetFileBtn::lampHoldRequested);
        editHolds = std::make_unique<QSignalSpy>(button.get(), &PresetFileBtn::editHoldRequested);
        loaded = std::make_unique<QSignalSpy>(button.get(), &PresetFileBtn::fileLoaded);
        nameShown = std::make_unique<QSignalSpy>(button.get(), &PresetFileBtn::updateEffName);
    }
    void cleanup()
    {
        button.reset();
        emulated.reset();
    }

    void nameAndExtensionRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("single scene") << "/home/u/Club.jssh"
                                      << "Club";
        QTest::newRow("all presets, other case") << "/home/u/Club.JSAH"
                                                 << "Club";
        QTest::newRow("no extension kept whole") << "/home/u/Club"
                                                 << "Club";
        QTest::newRow("other extension kept") << "/home/u/Club.txt"
                                              << "Club.txt";
        QTest::newRow("cut to 13 bytes") << "/x/ABCDEFGHIJKLMNOP.jssh"
                                         << "ABCDEFGHIJKLM";
        QTest::newRow("Chinese cut to 6 characters")
            << QString::fromUtf8("/x/舞台演唱会标准.jsah") << QString::fromUtf8("舞台演唱会标");
    }
    void nameAndExtensionRules()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(effectNameFromFile(path), name);
    }

    void extensionAndFolderRules()
    {
        QCOMPARE(withPresetExtension("/a/club", ".jssh"), QStringLiteral("/a/club.jssh"));
        QCOMPARE(withPresetExtension("/a/club.jsah", ".jsah"), QStringLiteral("/a/club.jsah"));
        QCOMPARE(withPresetExtension("/a.b/club", ".jsah"), QStringLiteral("/a.b/club.jsah"));
        QCOMPARE(withPresetExtension(QString(), ".jsah"), QString());
        QCOMPARE(presetStartFolder("/no/such/folder"), QDir::homePath());
        QCOMPARE(presetStartFolder(QString()), QDir::homePath());
        QCOMPARE(presetStartFolder(QDir::tempPath()), QDir::tempPath());
    }

    void iconsGrowWithTheScale_data()
    {
        QTest::addColumn<float>("scale");
        for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f })
            QTest::addRow("%.2f", double(scale)) << scale;
    }

    // The single-scene entries' 16 px icons grow with the UI as every skin
    // picture.
    void iconsGrowWithTheScale()
    {
        QFETCH(float, scale);
        uiScale = scale;
        PresetFileBtn scaled;
        uiScale = 1.0f;
        const QList<QAction *> actions
            = scaled.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        const QSize side(int(16 * scale), int(16 * scale));
        for (int entry : { 0, 1 })
            QCOMPARE(actions.at(entry)->icon().availableSizes(), QList<QSize>({ side }));
    }

    // The all-presets entries follow what the window says of the link; a
    // single scene is loaded and saved also without a device.
    void entriesNeedALinkForAllPresets()
    {
        const QList<QAction *> actions
            = button->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(actions.size(), 4);
        auto enabled = [&] {
            QList<bool> e;
            for (QAction *a : actions)
                e << a->isEnabled();
            return e;
        };
        button->SetActionsEnabled(false);
        QCOMPARE(enabled(), QList<bool>({ true, true, false, false }));
        button->SetActionsEnabled(true);
        QCOMPARE(enabled(), QList<bool>({ true, true, true, true }));
        QCOMPARE(actions.at(0)->text(), QStringLiteral("加载电脑上场景文件"));
        QCOMPARE(actions.at(3)->text(), QStringLiteral("保存整机场景"));
        QCOMPARE(lampHolds->size() + editHolds->size() + loaded->size(), 0);
    }

    void singleSceneWithoutDevice()
    {
        QTemporaryDir dir;
        ModalScript script;
        std::memcpy(currentImage.header.effectName, "Before", 7);
        currentImage.outputs[5].gain = 321;
        script.paths << dir.filePath("club"); // no extension typed
        button->OnSaveSiglePreset();
        QVERIFY(QFile::exists(dir.filePath("club.jssh")));
        QCOMPARE(script.messages, QStringList { QStringLiteral("保存场景成功") });
        // Without a device the effect keeps its name.
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Before"));
        QCOMPARE(QSettings(settingsOrganisation, settingsAppPcFile).value(keyPresetPath).toString(),
            dir.path());
        QCOMPARE(lampHolds->size(), 1);
        QCOMPARE(loaded->size() + nameShown->size(), 0);

        currentImage.outputs[5].gain = 600;
        currentImage.outputs[5].linkGroup = 3;
        script.paths << dir.filePath("club.jssh");
        button->OnOpenSiglePreset();
        QCOMPARE(int(currentImage.outputs[5].gain), 321);
        QCOMPARE(int(presetOpPending), 0);
        QCOMPARE(int(downloadOutputsRequest), 0);
        QCOMPARE(int(effectNameRequest), 0);
        QCOMPARE(script.messages.size(), 1); // a load shows no message
        // Each dialog holds the lamps; the loaded file has the window reset
        // the links and refresh the pages.
        QCOMPARE(lampHolds->size(), 2);
        QCOMPARE(loaded->size(), 1);
        QCOMPARE(editHolds->size(), 0);
        // The saved folder is where the next dialog opens.
        QCOMPARE(script.dialogFolders.last(), dir.path());
    }

    void refusedFilesReportTheirEntry()
    {
        QVERIFY(link());
        QTemporaryDir dir;
        PresetFileInfo record;
        QFile single(dir.filePath("s.jssh"));
        QVERIFY(single.open(QIODevice::WriteOnly));
        single.write(record.encode(true));
        single.close();
        QFile plain(dir.filePath("p.jssh"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(QJsonDocument(record.singleFileJson()).toJson());
        plain.close();

        const DataImage before = currentImage;
        ModalScript script;
        script.paths << single.fileName(); // a single scene offered as all presets
        button->OnOpenAllPreset();
        script.paths << plain.fileName();
        button->OnOpenSiglePreset();
        QCOMPARE(script.messages,
            QStringList({ QStringLiteral("加载整机场景错误"), QStringLiteral("场景文件错误") }));
        QCOMPARE(int(presetOpPending), 0);
        QCOMPARE(int(downloadAllRequest), 0);
        QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
        // The all-presets load holds the status mirror before it reads the
        // file; a refused file is not reported loaded.
        QCOMPARE(*editHolds, QList<QVariantList> { { loadHoldMs } });
        QCOMPARE(loaded->size(), 0);
    }

    void savedSingleNamesTheEffectOnTheDevice()
    {
        QVERIFY(link());
        systemBlock.currentPreset = 2;
        QTemporaryDir dir;
        ModalScript script;
        script.paths << dir.filePath("Club.jssh");
        button->OnSaveSiglePreset();
        QCOMPARE(int(systemBlock.currentPreset), 0);
        QCOMPARE(int(systemShadow.currentPreset), 0);
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("Club"));
        QCOMPARE(nameShown->size(), 1);
        QCOMPARE(loaded->size(), 0);
        QVERIFY(waitFor([&] { return fieldText(device->unit(0).effectName) == "Club"; }));
    }

    void allPresetsSavedOnceAfterTheSlotsArrive()
    {
        QVERIFY(link());
        device->editUnit(0, [](EmulatedUnit &u) { u.presets[3].outputs[7].gain = 444; });
        QTemporaryDir dir;
        ModalScript script;
        script.paths << dir.filePath("car");
        button->OnSaveAllPreset();
        QVERIFY(button->allPresetsSavePending());
        QVERIFY(!QFile::exists(dir.filePath("car.jsah"))); // not before the slots are read
        QVERIFY(waitFor([&] { return !script.messages.isEmpty(); }));
        QTest::qWait(200);
        QCOMPARE(script.messages, QStringList { QStringLiteral("保存整机场景成功") });
        QCOMPARE(fieldText(currentImage.header.effectName), QStringLiteral("car"));
        QCOMPARE(nameShown->size(), 1);
        QCOMPARE(loaded->size(), 0);

        // The file holds the slot as the device has it.
        userPresets[3].outputs[7].gain = 0;
        PresetFileInfo reader;
        QVERIFY(reader.load(dir.filePath("car.jsah"), false));
        QCOMPARE(int(userPresets[3].outputs[7].gain), 444);
    }

    // The window disables the entries when the link ends: a save still
    // waiting for the slots fails, and none is left for a later link.
    void disabledEntriesEndTheWaitingSave()
    {
        QVERIFY(link());
        QTemporaryDir dir;
        ModalScript script;
        script.paths << dir.filePath("lost.jsah");
        device->setSilent(true);
        button->OnSaveAllPreset();
        QVERIFY(button->allPresetsSavePending());
        button->SetActionsEnabled(false);
        QVERIFY(!button->allPresetsSavePending());
        QVERIFY(waitFor([&] { return !script.messages.isEmpty(); }));
        QCOMPARE(script.messages, QStringList { QStringLiteral("保存整机场景错误") });
        QVERIFY(!QFile::exists(dir.filePath("lost.jsah")));
        QCOMPARE(nameShown->size(), 0);
    }

    void allPresetsLoadReachesTheDevice()
    {
        QVERIFY(link());
        QTemporaryDir dir;
        const DataImage slotAsRead = userPresets[1];
        const SystemBlock systemAsRead = systemBlock;
        std::strcpy(userPresets[1].header.effectName, "FromFile");
        userPresets[1].outputs[0].gain = 555;
        systemBlock.shutdownDelay = 42;
        systemBlock.modeBits = 5;
        PresetFileInfo record;
        QVERIFY(record.save(dir.filePath("car.jsah"), false));
        // The data model forgets what the file holds: what reaches the
        // device can only come from the file.
        userPresets[1] = slotAsRead;
        systemBlock = systemAsRead;
        ModalScript script;
        script.paths << dir.filePath("car.jsah");
        button->OnOpenAllPreset();
        QVERIFY(script.messages.isEmpty());
        QCOMPARE(int(systemBlock.modeBits & 0x3f), 0); // no preset kept for the other zone
        QCOMPARE(*editHolds, QList<QVariantList> { { loadHoldMs } });
        QCOMPARE(loaded->size(), 1);
        QCOMPARE(nameShown->size(), 1);
        QVERIFY(waitFor([&] {
            const EmulatedUnit u = device->unit(0);
            return fieldText(u.presets[1].name) == "FromFile" && u.presets[1].outputs[0].gain == 555
                && u.system.shutdownDelay == 42;
        }));
        QVERIFY(waitFor([&] { return fieldText(device->unit(0).effectName) == "car"; }));
    }

    void cancelledDialogChangesNothing()
    {
        ModalScript script;
        const DataImage before = currentImage;
        button->OnOpenSiglePreset();
        button->OnSaveSiglePreset();
        QVERIFY(script.messages.isEmpty());
        QVERIFY(std::memcmp(&currentImage, &before, sizeof before) == 0);
        QVERIFY(!QSettings(settingsOrganisation, settingsAppPcFile).contains(keyPresetPath));
        // With no stored folder the dialogs open at home.
        QCOMPARE(script.dialogFolders.first(), QDir::homePath());
        QCOMPARE(lampHolds->size(), 2);
        QCOMPARE(loaded->size() + editHolds->size() + nameShown->size(), 0);
    }

private:
    // Links the device and waits for its complete read; the slots read for
    // a save reach the button, as the window has them.
    bool link()
    {
        if (!emulated->start())
            return false;
        connect(emulated->link, &DataCommunication::readOutAllData, button.get(),
            &PresetFileBtn::SaveAllPresetFile);
        return emulated->waitForRead(Unit::First);
    }

    std::unique_ptr<EmulatedLink> emulated;
    EmulatedDevice *device = nullptr;
    std::unique_ptr<PresetFileBtn> button;
    std::unique_ptr<QSignalSpy> lampHolds;
    std::unique_ptr<QSignalSpy> editHolds;
    std::unique_ptr<QSignalSpy> loaded;
    std::unique_ptr<QSignalSpy> nameShown;
};

TONALYX_TEST_MAIN(TestPresetFileBtn)
#include "tst_presetfilebtn.moc"
