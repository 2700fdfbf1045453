#pragma once
// The zone-1 panel of the home page's two-zone layout: the zone-1 volume and
// channel strip, the main source with its attenuation, and the mix source.

#include "sources/attenuationcontrol.h"
#include "sources/sourcebuttonrow.h"
#include "sources/zonetopbar.h"

#include <QDialog>

namespace Ui {
class InputSourceAudio;
}

class InputSourceAudio : public QDialog
{
    Q_OBJECT
public:
    explicit InputSourceAudio(QWidget *parent = nullptr);
    ~InputSourceAudio() override;

    void retranslateUi();
    void UpdateData();
    // Shows the main source of code as chosen, then restyles the mix row.
    void SelectMainSource(int code);
    // Shows a mix source the device reported, then restyles the mix row.
    void SelectMixSource(int code);
    void UpdateSourceStyle();
    void UpdateCascadeView();

public slots:
    void On_Source_Clicked();
    void On_MixerSource_Clicked();
    void SLOT_Btn_Clicked();
    void Slot_LeftArr_Clicked();
    void Slot_RightArr_Clicked();
    void Slot_SpinZone1Gain(int mgain);
    void Slot_SliderZone1Gain(int mgain);

signals:
    // Status replies must leave the sources alone for ms.
    void editHoldRequested(int ms);
    // The user chose the main source, or moved channels between the zones.
    void mainSourceChanged();
    void zoneChannelsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitControls();

    Ui::InputSourceAudio *ui;
    SourceButtonRow mMainRow;
    SourceButtonRow mMixRow;
    ZoneTopBar mTopBar;
    AttenuationControl mAttenuation;
};
