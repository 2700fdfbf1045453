/*
 * Keeps one row of source buttons in step with systemBlock.mixSource. UpdateData selects the
 * stored code, and a click hands the same field to the row, whose answer decides whether an edit
 * hold is requested. Both paths end in a restyle from the stored selection.
 */
#include "sources/audiomix.h"

#include "device/globaldata.h"
#include "sources/embeddedpanel.h"
#include "ui_audiomix.h"
#include "widgets/theme.h"

#include <QPainter>

AudioMix::AudioMix(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AudioMix)
{
    ui->setupUi(this);
    setWindowFlags(embeddedPanelFlags);
    InitControls();
}

AudioMix::~AudioMix()
{
    delete ui;
}

void AudioMix::InitControls()
{
    mSourceRow.build(this, QString(), true, SLOT(On_Source_Clicked()));
    mSourceRow.setPictures(themeRoot + "AudioMix/", false);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));
}

void AudioMix::retranslateUi()
{
    ui->retranslateUi(this);
}

void AudioMix::UpdateData()
{
    mSourceRow.select(systemBlock.mixSource);
    UpdateSourceStyle();
}

void AudioMix::UpdateSourceStyle()
{
    mSourceRow.restyle(SourceRow::SingleZoneMix, storedSourceSelection());
}

void AudioMix::On_Source_Clicked()
{
    if (mSourceRow.click(sender(), systemBlock.mixSource))
        emit editHoldRequested(sourceEditHoldMs);
    // Runs whether or not the click asked for a hold, so the greying matches the stored sources
    // afterwards.
    UpdateSourceStyle();
}

void AudioMix::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintPanelBackground(painter, this);
}
