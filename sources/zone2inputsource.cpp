/*
 * Passes the zone-2 panel's widget events on to a row of source buttons and a top bar, and lends
 * them the zone-2 bytes of systemBlock to read or write. Clicks and volume edits run from the
 * widgets to stored state; source and channel clicks then emit a signal, while volume edits emit
 * none here. UpdateData runs the other way and fills the widgets from systemBlock.
 */
#include "sources/zone2inputsource.h"

#include "device/globaldata.h"
#include "sources/embeddedpanel.h"
#include "ui_zone2inputsource.h"
#include "widgets/theme.h"

#include <QPainter>

Zone2InputSource::Zone2InputSource(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Zone2InputSource)
    , mTopBar(this, true)
{
    // The form's objects must exist before InitControls, since the row and the bar find them by
    // name.
    ui->setupUi(this);
    setWindowFlags(embeddedPanelFlags);
    InitControls();
}

Zone2InputSource::~Zone2InputSource()
{
    delete ui;
}

void Zone2InputSource::InitControls()
{
    mSourceRow.build(this, QString(), false, SLOT(On_Source_Clicked()));
    mSourceRow.setPictures(themeRoot + "SourceIco/", true);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));
    mTopBar.build(SLOT(SLOT_Btn_Clicked()), SLOT(Slot_LeftArr_Clicked()),
        SLOT(Slot_RightArr_Clicked()), SLOT(Slot_SliderZone1Gain(int)),
        SLOT(Slot_SpinZone1Gain(int)));
}

void Zone2InputSource::retranslateUi()
{
    ui->retranslateUi(this);
}

void Zone2InputSource::UpdateData()
{
    mTopBar.showVolume(systemBlock.zone2Volume);
    SelectSource(systemBlock.zone2Source);
    mTopBar.showZones();
}

void Zone2InputSource::SelectSource(int code)
{
    mSourceRow.select(code);
    UpdateSourceStyle();
}

void Zone2InputSource::UpdateSourceStyle()
{
    mSourceRow.restyle(SourceRow::ZoneTwo, storedSourceSelection());
}

void Zone2InputSource::UpdateCascadeView()
{
    mTopBar.updateCascadeView();
}

void Zone2InputSource::On_Source_Clicked()
{
    // The click handler gets the byte by reference and stores the new code itself, so the restyle
    // and the signal below come after the store.
    if (mSourceRow.click(sender(), systemBlock.zone2Source))
        emit editHoldRequested(sourceEditHoldMs);
    UpdateSourceStyle();
    emit zone2SourceChanged();
}

void Zone2InputSource::SLOT_Btn_Clicked()
{
    mTopBar.toggleChannel(sender());
    emit zoneChannelsChanged();
}

void Zone2InputSource::Slot_LeftArr_Clicked()
{
    mTopBar.scroll(-1);
}

void Zone2InputSource::Slot_RightArr_Clicked()
{
    mTopBar.scroll(1);
}

void Zone2InputSource::Slot_SpinZone1Gain(int mgain)
{
    // Passed by reference: the bar compares the edit with the stored volume and overwrites it when
    // they differ.
    mTopBar.spinEdited(mgain, systemBlock.zone2Volume);
}

void Zone2InputSource::Slot_SliderZone1Gain(int mgain)
{
    mTopBar.sliderMoved(mgain, systemBlock.zone2Volume);
}

void Zone2InputSource::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintPanelBackground(painter, this);
}
