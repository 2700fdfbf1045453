#include "sources/maingain_dlg.h"

#include "device/globaldata.h"
#include "widgets/theme.h"
#include "ui_maingain_dlg.h"

namespace {

constexpr int volumeType = 8;
constexpr int highestVolume = 35;

} // namespace

MainGain_Dlg::MainGain_Dlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MainGain_Dlg)
{
    ui->setupUi(this);
    ui->QSP_Gain->SetType(volumeType, false);
    ui->QSP_Gain->SetRange(0, highestVolume);
    ui->QSlider_Gain->SetGroovePixmaps(
        themePublicDir + "Main/MainGain_Groove", themePublicDir + "Main/MainGain_Fill");
    ui->QSlider_Gain->SetThumbPixmaps(
        themePublicDir + "Main/MainGain_Thumb", themePublicDir + "Main/MainGain_Thumb");
    ui->QSlider_Gain->SetRange(0, highestVolume);
    ui->QBtn_Mute->SetIcons(themePublicDir + "Main/MainMute_Normal",
        themePublicDir + "Main/MainMute_Normal", themePublicDir + "Main/MainMute_Sel",
        themePublicDir + "Main/MainMute_Sel", QString(), QString());
}

MainGain_Dlg::~MainGain_Dlg()
{
    delete ui;
}

void MainGain_Dlg::UpdateData()
{
    // Shown only: a value out of range is shown at the limit rather than
    // offering the data-error box, whose answer would reset the device.
    const int volume = qMin(int(systemBlock.masterVolume), highestVolume);
    ui->QSlider_Gain->SetValue(volume, false);
    ui->QSP_Gain->SetValue(volume);
    ui->QBtn_Mute->SetSelected(systemBlock.masterSoundOn == 0, true);
}

void MainGain_Dlg::retranslateUi()
{
    ui->retranslateUi(this);
}
