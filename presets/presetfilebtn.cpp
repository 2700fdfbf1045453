/*
 * Runs four file flows from one menu: load or save a single scene, and load or save all presets.
 * Each flow starts with beginFlow and askPath, where an empty path means cancelled, and then hands
 * the path to fileInfo or applyAllPresetsFile. Three of them finish within their slot. Saving all
 * presets spans several events: OnSaveAllPreset stores the path and requests a slot read,
 * SaveAllPresetFile counts the units that report, and finishAllPresetsSave writes the file or
 * reports the failure.
 */
#include "presets/presetfilebtn.h"

#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "presets/model/presetfileapply.h"
#include "presets/model/presetfilerules.h"
#include "widgets/filedialogscale.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSettings>
#include <QShortcut>

namespace {

// Status replies leave sources, volume and mute alone while a complete file
// loads and reaches the device.
constexpr int loadAllHoldMs = 3000;

void notice(const QString &text, int kind)
{
    showMessage(text, kind, ButtonsNone, noticeCloseMs);
}

} // namespace

PresetFileBtn::PresetFileBtn(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    buildMenu();
}

PresetFileBtn::~PresetFileBtn() = default;

// Runs once, from the constructor. The actions are created without text, so retranslateUi must
// follow their creation; it can be called again later to change the language.
void PresetFileBtn::buildMenu()
{
    fileMenu = new QMenu(this);
    fileMenu->setObjectName(QStringLiteral("PresetFileMenu"));
    loadSingleAction = new QAction(this);
    saveSingleAction = new QAction(this);
    loadAllAction = new QAction(this);
    saveAllAction = new QAction(this);
    loadSingleAction->setIcon(QIcon(scaledPixmap(themeRoot + "Menu_ico/open_ico")));
    saveSingleAction->setIcon(QIcon(scaledPixmap(themeRoot + "Menu_ico/savesignal_ico")));
    fileMenu->addAction(loadSingleAction);
    fileMenu->addAction(saveSingleAction);
    fileMenu->addAction(loadAllAction);
    fileMenu->addAction(saveAllAction);
    retranslateUi();

    connect(this, &QPushButton::clicked, this, &PresetFileBtn::popupmenu);
    connect(loadSingleAction, &QAction::triggered, this, &PresetFileBtn::OnOpenSiglePreset);
    connect(saveSingleAction, &QAction::triggered, this, &PresetFileBtn::OnSaveSiglePreset);
    connect(loadAllAction, &QAction::triggered, this, &PresetFileBtn::OnOpenAllPreset);
    connect(saveAllAction, &QAction::triggered, this, &PresetFileBtn::OnSaveAllPreset);
    // The shortcuts belong to the button and not to the menu, so they work anywhere in its window
    // while the menu is closed. They cover the single-scene flows only.
    auto *open = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, &PresetFileBtn::OnOpenSiglePreset);
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &PresetFileBtn::OnSaveSiglePreset);

    // No save is pending yet, so this only enables the two entries.
    SetActionsEnabled(true);
    const QSettings settings(settingsOrganisation, settingsAppPcFile);
    lastFolder = presetStartFolder(settings.value(keyPresetPath).toString());
}

void PresetFileBtn::retranslateUi()
{
    loadSingleAction->setText(tr("加载电脑上场景文件"));
    saveSingleAction->setText(tr("另存为电脑上场景文件"));
    loadAllAction->setText(tr("加载整机场景"));
    saveAllAction->setText(tr("保存整机场景"));
}

void PresetFileBtn::SetActionsEnabled(bool enabled)
{
    loadAllAction->setEnabled(enabled);
    saveAllAction->setEnabled(enabled);
    // The link ended before the device's slots arrived: nothing is written.
    if (!enabled && pendingSlotReads > 0)
        finishAllPresetsSave(false);
}

void PresetFileBtn::popupmenu()
{
    fileMenu->exec(mapToGlobal(QPoint(0, height())));
}

// Called before the dialog opens, because askPath starts in lastFolder and then blocks in exec
// until the user has chosen.
void PresetFileBtn::beginFlow()
{
    lastFolder = presetStartFolder(lastFolder);
    emit lampHoldRequested();
}

QString PresetFileBtn::askPath(bool save, const QString &caption, bool single)
{
    const QString ext = single ? singleSceneExt : allPresetsExt;
    QFileDialog dialog(this, caption, lastFolder, single ? singleSceneFilter : allPresetsFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The default suffix is given without the dot, so the first character of the extension is
    // dropped.
    dialog.setDefaultSuffix(ext.mid(1));
    scaleFileDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return withPresetExtension(dialog.selectedFiles().constFirst(), ext);
}

// Called by the save flows before they write, so the folder is kept for the next session even when
// the save then fails.
void PresetFileBtn::rememberFolder(const QString &path)
{
    lastFolder = QFileInfo(path).absolutePath();
    QSettings settings(settingsOrganisation, settingsAppPcFile);
    settings.setValue(keyPresetPath, lastFolder);
}

// The signal goes out only when nameCurrentEffect returns true.
void PresetFileBtn::setEffectNameFromFile(const QString &path)
{
    if (nameCurrentEffect(effectNameFromFile(path)))
        emit updateEffName();
}

void PresetFileBtn::OnOpenSiglePreset()
{
    beginFlow();
    const QString path = askPath(false, tr("加载电脑上场景文件"), true);
    if (path.isEmpty())
        return;
    // Raised before the load and taken back if the file is refused. After a good load it stays
    // set, together with downloadOutputsRequest below.
    if (deviceSession)
        presetOpPending = 1;
    if (!fileInfo.load(path, true)) {
        presetOpPending = 0;
        notice(tr("场景文件错误"), MessageError);
        return;
    }
    // Requested only after the load succeeded, so a refused file starts no download. Without a
    // session the file is still loaded, but nothing is requested.
    if (deviceSession)
        downloadOutputsRequest = 1;
    setEffectNameFromFile(path);
    // The file's link groups are not kept.
    emit fileLoaded();
}

void PresetFileBtn::OnOpenAllPreset()
{
    beginFlow();
    const QString path = askPath(false, tr("加载整机场景"), false);
    if (path.isEmpty())
        return;
    // The effect name travels with the other settings here, so this flow does not call
    // setEffectNameFromFile as the others do.
    const AllPresetsApply how { effectNameFromFile(path), loadAllHoldMs, 0, std::nullopt };
    if (!applyAllPresetsFile(fileInfo, path, how, [this](int ms) { emit editHoldRequested(ms); })) {
        notice(tr("加载整机场景错误"), MessageError);
        return;
    }
    // Named only while a device is linked, as after any file.
    if (deviceSession)
        emit updateEffName();
    emit fileLoaded();
}

void PresetFileBtn::OnSaveSiglePreset()
{
    beginFlow();
    const QString path = askPath(true, tr("另存为电脑上场景文件"), true);
    if (path.isEmpty())
        return;
    rememberFolder(path);
    if (!fileInfo.save(path, true)) {
        notice(tr("另存为电脑上场景保存错误"), MessageError);
        return;
    }
    setEffectNameFromFile(path);
    notice(tr("保存场景成功"), MessageTips);
}

void PresetFileBtn::OnSaveAllPreset()
{
    beginFlow();
    // Kept in a member because the file is written after this slot has returned, when the slot
    // reads are complete.
    allPresetsPath = askPath(true, tr("保存整机场景"), false);
    if (allPresetsPath.isEmpty())
        return;
    rememberFolder(allPresetsPath);
    // The link ended while the dialog was open: no slots will arrive.
    if (!deviceSession) {
        // Takes the common failure path, which clears the count and shows the error without
        // touching the file.
        finishAllPresetsSave(false);
        return;
    }
    // Each linked unit reports the end of its slot read once.
    pendingSlotReads = cascadePresent ? 2 : 1;
    // The slot ends here with the save still pending. SaveAllPresetFile continues it, or
    // SetActionsEnabled(false) ends it as failed.
    readPresetsRequest = 1;
}

// With a cascaded unit the count starts at 2: the first report lowers it to 1 and returns, the
// second lowers it to 0 and the file is written. A report that comes while the count is 0 is
// ignored.
void PresetFileBtn::SaveAllPresetFile()
{
    // The complete read of a newly linked unit reports the same signal.
    if (pendingSlotReads <= 0 || --pendingSlotReads > 0)
        return;
    finishAllPresetsSave(true);
}

void PresetFileBtn::finishAllPresetsSave(bool read)
{
    // Cleared first on both outcomes, so that a late report cannot write the file again.
    pendingSlotReads = 0;
    // When read is false the save is not attempted, so an existing file of that name stays as it
    // was.
    if (!read || !fileInfo.save(allPresetsPath, false)) {
        notice(tr("保存整机场景错误"), MessageError);
        return;
    }
    setEffectNameFromFile(allPresetsPath);
    notice(tr("保存整机场景成功"), MessageTips);
}
