/*
 * Passes refreshes, relayouts and language changes on to the panels of the page, and wires the
 * panels to each other. The values come from systemBlock, which is read at the moment of each
 * call; the page keeps no copy. A change on one panel reaches the others through the lambdas in
 * connectPanels, while requests meant for the rest of the program leave as signals. Hidden panels
 * are kept connected and most updates reach them too, so both zone layouts can follow a change.
 */
#include "home/homeform.h"

#include "device/globaldata.h"
#include "ui_homeform.h"

HomeForm::HomeForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HomeForm)
{
    // Creates the panels, so it has to run before connectPanels dereferences their pointers.
    ui->setupUi(this);
    connectPanels();
}

HomeForm::~HomeForm()
{
    // Frees only the struct of pointers; the panels are children of this widget and go with the
    // QWidget base.
    delete ui;
}

// A source chosen on one panel greys what now clashes with it on the others;
// channels moved between the zones show on the other zone's strip.
void HomeForm::connectPanels()
{
    connect(ui->widget_inputsource, &AudioSetDlg::mainSourceChanged, this, [this] {
        UpdateAudioMixStyle();
        UpdateZone2SourceStyle();
    });
    connect(ui->zone_inputsource, &InputSourceAudio::mainSourceChanged, this, [this] {
        UpdateZone2SourceStyle();
        UpdateAudioMixStyle();
    });
    connect(ui->zone_inputsource2, &Zone2InputSource::zone2SourceChanged, this, [this] {
        UpdateInputSourceStyle();
        UpdateAudioMixStyle();
    });
    // The strip is refreshed before the signal goes out, so listeners find both zone panels
    // already handled.
    connect(ui->zone_inputsource, &InputSourceAudio::zoneChannelsChanged, this, [this] {
        UpdateZone2SourceData();
        emit zoneChannelsChanged();
    });
    connect(ui->zone_inputsource2, &Zone2InputSource::zoneChannelsChanged, this, [this] {
        UpdateInputSourceData();
        emit zoneChannelsChanged();
    });
    // Signal to signal: from here on the panels' requests leave with their arguments unchanged and
    // no code of this page runs.
    connect(ui->widget_inputsource, &AudioSetDlg::editHoldRequested, this,
        &HomeForm::editHoldRequested);
    connect(ui->widget_audiomix, &AudioMix::editHoldRequested, this, &HomeForm::editHoldRequested);
    connect(ui->zone_inputsource, &InputSourceAudio::editHoldRequested, this,
        &HomeForm::editHoldRequested);
    connect(ui->zone_inputsource2, &Zone2InputSource::editHoldRequested, this,
        &HomeForm::editHoldRequested);
    connect(ui->widget_PG, &MCUPreset_Load_Save_Dlg::sceneLoadRequested, this,
        &HomeForm::sceneLoadRequested);
    connect(ui->widget_PG, &MCUPreset_Load_Save_Dlg::currentPresetDeleted, this,
        &HomeForm::currentPresetDeleted);
}

void HomeForm::retranslateUi()
{
    ui->widget_inputsource->retranslateUi();
    ui->widget_audiomix->retranslateUi();
    ui->widget_PG->retranslateUi();
    ui->zone_inputsource->retranslateUi();
    ui->zone_inputsource2->retranslateUi();
    ui->widget_KVPreset->retranslateUi();
}

// A nonzero multiZoneOn shows the two zone panels, zero the source and mix panels. The preset
// panel and the effect bar are laid out again in either case, whatever refresh says.
void HomeForm::UpdateZoneLayout(bool refresh)
{
    const bool multiZone = systemBlock.multiZoneOn != 0;
    ui->widget_inputsource->setVisible(!multiZone);
    ui->widget_audiomix->setVisible(!multiZone);
    ui->zone_inputsource->setVisible(multiZone);
    ui->zone_inputsource2->setVisible(multiZone);
    if (refresh && multiZone) {
        ui->zone_inputsource->UpdateData();
    } else if (refresh) {
        ui->widget_inputsource->UpdateData();
        ui->widget_audiomix->UpdateData();
    }
    ui->widget_PG->UpdateButtonLayout();
    ui->widget_KVPreset->UpdateLayout();
}

void HomeForm::UpdateZoneSourceData()
{
    ui->zone_inputsource->UpdateData();
    ui->zone_inputsource2->UpdateData();
}

void HomeForm::UpdateData()
{
    // False, because the panels are refreshed right below whether shown or not; true would refresh
    // some of them twice.
    UpdateZoneLayout(false);
    ui->widget_inputsource->UpdateData();
    ui->widget_audiomix->UpdateData();
    UpdateZoneSourceData();
    ui->widget_PG->UpdatePresetNames();
    ui->widget_KVPreset->UpdateData();
}

void HomeForm::UpdateMainSourceLamp()
{
    // Both layouts get the new source, so the hidden one is right when it is shown later.
    ui->widget_inputsource->SelectSource(systemBlock.mainSource);
    ui->zone_inputsource->SelectMainSource(systemBlock.mainSource);
    // What clashes with the new main source is greyed, as after a click.
    UpdateAudioMixStyle();
    UpdateZone2SourceStyle();
}

void HomeForm::UpdateMixSourceLamp()
{
    ui->widget_audiomix->UpdateData();
    ui->zone_inputsource->SelectMixSource(systemBlock.mixSource);
}

void HomeForm::UpdateInputSourceData()
{
    ui->zone_inputsource->UpdateData();
}

void HomeForm::UpdateZone2SourceData()
{
    ui->zone_inputsource2->UpdateData();
}

void HomeForm::UpdateAudioMixStyle()
{
    ui->widget_audiomix->UpdateSourceStyle();
}

void HomeForm::UpdateZone2SourceStyle()
{
    ui->zone_inputsource2->UpdateSourceStyle();
}

void HomeForm::UpdateInputSourceStyle()
{
    ui->zone_inputsource->UpdateSourceStyle();
}

void HomeForm::UpdateZoneMode()
{
    ui->zone_inputsource->UpdateCascadeView();
    ui->zone_inputsource2->UpdateCascadeView();
}

void HomeForm::Slot_update_focus_PG()
{
    // Preset numbers count from 1 and the panel's from 0: preset 1 selects entry 0.
    ui->widget_PG->SetCurrentPreset(systemBlock.currentPreset - 1);
}
