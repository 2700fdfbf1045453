#pragma once
// The file menu button of the main window's top bar: loads and saves single
// scenes and all presets as files on the PC. A load sets the request that
// sends the file's data to the device; an all-presets save first has the
// device's preset slots read and writes the file once, after the last unit's
// slots have arrived.

#include "presets/model/presetfileinfo.h"

#include <QPushButton>

class QAction;
class QMenu;

class PresetFileBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit PresetFileBtn(QWidget *parent = nullptr);
    ~PresetFileBtn() override;

    void retranslateUi();
    // The all-presets entries need a linked device. Disabling them while an
    // all-presets save waits for the device's slots reports that save failed.
    void SetActionsEnabled(bool enabled);

    QString folder() const { return lastFolder; }
    bool allPresetsSavePending() const { return pendingSlotReads > 0; }

signals:
    void updateEffName();
    // Status replies must leave the lamps, voltage and temperature alone
    // while a file dialog is open, and the sources, volume and mute for ms.
    void lampHoldRequested();
    void editHoldRequested(int ms);
    // A file replaced the tuning; its link groups are not kept.
    void fileLoaded();

public slots:
    void popupmenu();
    void OnOpenSiglePreset();
    void OnSaveSiglePreset();
    void OnOpenAllPreset();
    void OnSaveAllPreset();
    // One unit's preset slots have been read (DataCommunication::readOutAllData).
    void SaveAllPresetFile();

private:
    void buildMenu();
    // The folder check and lamp hold every flow begins with.
    void beginFlow();
    QString askPath(bool save, const QString &caption, bool single);
    void rememberFolder(const QString &path);
    void setEffectNameFromFile(const QString &path);
    void finishAllPresetsSave(bool read);

    QString allPresetsPath;
    QString lastFolder;
    int pendingSlotReads = 0;
    QMenu *fileMenu = nullptr;
    QAction *saveSingleAction = nullptr;
    QAction *saveAllAction = nullptr;
    QAction *loadSingleAction = nullptr;
    QAction *loadAllAction = nullptr;
    PresetFileInfo fileInfo;
};
