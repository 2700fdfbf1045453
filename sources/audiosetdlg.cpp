#include "sources/audiosetdlg.h"

#include "app/homeform.h"
#include "device/globaldata.h"
#include "sources/embeddedpanel.h"
#include "sources/model/levelrules.h"
#include "ui_audiosetdlg.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

constexpr int percentOffsetType = 9; // shows offset - value followed by "%"
constexpr int fieldHeight = 24;
// The divider left of the attenuation group, in unscaled pixels.
constexpr int dividerGap = 17;
constexpr int dividerInset = 20;
const QColor dividerColour(0x2d, 0x37, 0x3d);

} // namespace

AudioSetDlg::AudioSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AudioSetDlg)
{
    ui->setupUi(this);
    setWindowFlags(embeddedPanelFlags);
    InitControls();
}

AudioSetDlg::~AudioSetDlg()
{
    delete ui;
}

void AudioSetDlg::InitControls()
{
    mSourceRow.build(this, QString(), false, SLOT(On_Source_Clicked()));
    mSourceRow.setPictures(themeRoot + "AudioMix/", false);
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));

    ui->QSlider_attenuation->SetGroovePixmaps(
        themeRoot + "AudioMix/slider_normal", themeRoot + "AudioMix/slider_focus");
    ui->QSlider_attenuation->SetThumbPixmaps(
        themeRoot + "AudioMix/m_Thumb", themeRoot + "AudioMix/m_Thumb");
    ui->QSlider_attenuation->SetRange(0, fullSourceLevel);
    ui->QSp_attenuation->SetType(percentOffsetType, false);
    ui->QSp_attenuation->SetOffset(fullSourceLevel);
    ui->QSp_attenuation->SetRange(0, fullSourceLevel);
    ui->QSp_attenuation->setFixedHeight(int(fieldHeight * uiScale));
    connect(
        ui->QSlider_attenuation, SIGNAL(valueChanged(int)), this, SLOT(Slot_SliderChanged(int)));
    connect(ui->QSp_attenuation, SIGNAL(spinValue_Changed(int)), this, SLOT(Slot_SpinChanged(int)));
}

void AudioSetDlg::retranslateUi()
{
    ui->retranslateUi(this);
}

void AudioSetDlg::UpdateData()
{
    ui->QSlider_attenuation->SetValue(attenuationOfLevel(systemBlock.mainSourceLevel), false);
    ui->QSp_attenuation->SetValue(systemBlock.mainSourceLevel);
    SelectSource(systemBlock.mainSource);
}

void AudioSetDlg::SelectSource(int code)
{
    mSourceRow.select(code);
}

void AudioSetDlg::On_Source_Clicked()
{
    mSourceRow.click(sender(), systemBlock.mainSource);
    if (HomeForm *home = homePageOf(this)) {
        home->UpdateAudioMixStyle();
        home->UpdateZone2SourceStyle();
    }
}

void AudioSetDlg::Slot_SliderChanged(int position)
{
    const int level = levelOfAttenuation(position);
    if (level == systemBlock.mainSourceLevel)
        return;
    systemBlock.mainSourceLevel = quint8(level);
    ui->QSp_attenuation->SetValue(level);
}

void AudioSetDlg::Slot_SpinChanged(int value)
{
    if (value == systemBlock.mainSourceLevel)
        return;
    systemBlock.mainSourceLevel = quint8(value);
    ui->QSlider_attenuation->SetValue(attenuationOfLevel(value), false);
}

void AudioSetDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintPanelBackground(painter, this);
    painter.setPen(dividerColour);
    const int x = ui->QSlider_attenuation->x() - dividerGap;
    painter.drawLine(x, dividerInset, x, height() - dividerInset);
}
