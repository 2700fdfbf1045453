#pragma once
// The zone-2 panel of the home page's two-zone layout: the zone-2 volume,
// the channel strip of zone 2 and the zone-2 source.

#include "sources/sourcebuttonrow.h"
#include "sources/zonetopbar.h"

#include <QDialog>

namespace Ui {
class Zone2InputSource;
}

class Zone2InputSource : public QDialog
{
    Q_OBJECT
public:
    explicit Zone2InputSource(QWidget *parent = nullptr);
    ~Zone2InputSource() override;

    void retranslateUi();
    void UpdateData();
    void SelectSource(int code);
    void UpdateSourceStyle();
    void UpdateCascadeView();

public slots:
    void On_Source_Clicked();
    void SLOT_Btn_Clicked();
    void Slot_LeftArr_Clicked();
    void Slot_RightArr_Clicked();
    // Named as in the zone-1 panel; they serve the zone-2 volume.
    void Slot_SpinZone1Gain(int mgain);
    void Slot_SliderZone1Gain(int mgain);

signals:
    // Status replies must leave the sources alone for ms.
    void editHoldRequested(int ms);
    // The user chose the zone-2 source, or moved channels between the zones.
    void zone2SourceChanged();
    void zoneChannelsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitControls();

    Ui::Zone2InputSource *ui;
    SourceButtonRow mSourceRow;
    ZoneTopBar mTopBar;
};
