#pragma once
// The home page, page 0 of the main window: the source panels of the zone
// layout in use, the preset panel and the sound-effect bar in one column.
// It is the one place through which the rest of the program refreshes,
// relays out and retranslates them, and through which the panels refresh
// each other. What the other pages and the window must follow it passes on
// with its signals.

#include <QWidget>

namespace Ui {
class HomeForm;
}

class HomeForm : public QWidget
{
    Q_OBJECT
public:
    explicit HomeForm(QWidget *parent = nullptr);
    ~HomeForm() override;

    void retranslateUi();
    void UpdateZoneLayout(bool refresh);
    void UpdateZoneSourceData();
    void UpdateData();
    void UpdateMainSourceLamp();
    void UpdateMixSourceLamp();
    void UpdateInputSourceData();
    void UpdateZone2SourceData();
    void UpdateAudioMixStyle();
    void UpdateZone2SourceStyle();
    void UpdateInputSourceStyle();
    void UpdateZoneMode();

public slots:
    void Slot_update_focus_PG();

signals:
    // Status replies must leave the sources, volume and mute alone for ms.
    void editHoldRequested(int ms);
    // A zone panel moved channels between the zones.
    void zoneChannelsChanged();
    // The preset panel's requests: apply a downloaded scene, show that the
    // slot in use was deleted.
    void sceneLoadRequested(const QString &name, const QString &path, int presetId);
    void currentPresetDeleted();

private:
    void connectPanels();

    Ui::HomeForm *ui;
};
