/*
 * Builds the master volume row in code and ties its slider, number field and mute button to
 * systemBlock. An edit in the slider or the field goes through SetMasterVolume, which stores it,
 * and is then copied to the other control. The mute button writes the sound-on switch directly.
 * UpdateData goes the other way and shows the stored values.
 */
#include "sources/maingain_dlg.h"

#include "device/globaldata.h"
#include "widgets/mypushbutton.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int highestVolume = 35;
constexpr int itemSpacing = 15;
constexpr int formWidth = 488;
constexpr int formHeight = 61;
constexpr int fieldWidth = 50;
constexpr int fieldHeight = 21;
constexpr int editHoldMs = 800;

} // namespace

MainGain_Dlg::MainGain_Dlg(QWidget *parent)
    : QWidget(parent)
    , MainGainlabel(new QLabel(this))
    , QButton_GainMute(new myPushButton(this))
    , QSlider_Gain(new PixmapSlider(this))
    , QSP_Gain(new NumSpin(this))
{
    setObjectName(QStringLiteral("MainGain_Dlg"));
    resize(formWidth, formHeight);
    setWindowTitle(QStringLiteral("Form"));
    MainGainlabel->setObjectName(QStringLiteral("MainGainlabel"));
    MainGainlabel->setAlignment(Qt::AlignCenter);
    QButton_GainMute->setObjectName(QStringLiteral("QButton_GainMute"));
    QButton_GainMute->setFocusPolicy(Qt::NoFocus);
    QSlider_Gain->setObjectName(QStringLiteral("QSlider_Gain"));
    QSP_Gain->setObjectName(QStringLiteral("QSP_Gain"));

    auto *row = new QHBoxLayout(this);
    row->setSpacing(itemSpacing);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(MainGainlabel);
    row->addWidget(QButton_GainMute);
    row->addWidget(QSlider_Gain);
    row->addWidget(QSP_Gain);

    retranslateUi();
    // Connects the mute button to on_QButton_GainMute_clicked by object name, so the names must be
    // set first and renaming either side breaks the link.
    QMetaObject::connectSlotsByName(this);
    // Ranges are set before the two connections below, so setting them up cannot reach the slots
    // and change the stored volume.
    InitControls();
    connect(QSlider_Gain, &PixmapSlider::valueChanged, this, &MainGain_Dlg::SLOT_UpdateGainToEdit);
    connect(QSP_Gain, &NumSpin::spinValue_Changed, this, &MainGain_Dlg::SLOT_UpdateGainToSlider);
}

void MainGain_Dlg::InitControls()
{
    QSlider_Gain->SetGroovePixmaps(
        themeOutputDir + "MainVol_Back", themeOutputDir + "MainVol_Back2");
    QSlider_Gain->SetThumbPixmaps(
        themeOutputDir + "Out_Gain_Thumb", themeOutputDir + "Out_Gain_Thumb");
    QSlider_Gain->SetMargins(0, 0, 0, 0);
    QSP_Gain->SetRange(0, highestVolume);
    QSlider_Gain->SetRange(0, highestVolume);
    QSP_Gain->SetType(SpinVolume, false);
    QSP_Gain->SetStep(1.0);
    // The product is cut to whole pixels: at a scale of 1.5 the field is 75 by 31.
    QSP_Gain->setFixedSize(int(fieldWidth * uiScale), int(fieldHeight * uiScale));
    // Selected means sounding: a muted control shows "MUTESel".
    QButton_GainMute->SetIcons(themeOutputDir + "MUTESel", themeOutputDir + "MUTESel",
        themeOutputDir + "MUTENormal", themeOutputDir + "MUTEFocus", QString(), QString());
}

void MainGain_Dlg::UpdateData()
{
    QSlider_Gain->SetValue(systemBlock.masterVolume, false);
    QSP_Gain->SetValue(systemBlock.masterVolume);
    QButton_GainMute->SetSelected(systemBlock.masterSoundOn != 0, true);
}

void MainGain_Dlg::retranslateUi()
{
    MainGainlabel->setText(tr("总音量"));
}

void MainGain_Dlg::SetMasterVolume(int value)
{
    // Ends an echo: if the other control reports the value just copied to it, that value is
    // already stored, so no second hold starts. It also means that an unchanged value does not end
    // a mute.
    if (value == systemBlock.masterVolume)
        return;
    // The hold is requested before the store, so a directly connected receiver is already holding
    // when the value changes.
    emit editHoldRequested(editHoldMs);
    // Fits quint16, as both controls are limited to 0 to 35. Moving from 12 to 13 while muted
    // stores 13 and switches the sound on below.
    systemBlock.masterVolume = quint16(value);
    // A volume change always leaves the device sounding.
    if (systemBlock.masterSoundOn == 0) {
        systemBlock.masterSoundOn = 1;
        QButton_GainMute->SetSelected(true, true);
    }
}

void MainGain_Dlg::SLOT_UpdateGainToEdit(int mGain)
{
    SetMasterVolume(mGain);
    QSP_Gain->SetValue(mGain);
}

void MainGain_Dlg::SLOT_UpdateGainToSlider(int mGain)
{
    SetMasterVolume(mGain);
    QSlider_Gain->SetValue(mGain, false);
}

void MainGain_Dlg::on_QButton_GainMute_clicked()
{
    emit editHoldRequested(editHoldMs);
    // The button's look is the reference here: shown as selected, it means sounding, so the click
    // stores 0 and deselects it.
    const bool soundOn = !QButton_GainMute->IsSelected();
    systemBlock.masterSoundOn = soundOn ? 1 : 0;
    QButton_GainMute->SetSelected(soundOn, true);
}
