/*
 * Edits the gain, polarity and bass phase of currentChannel and shows them from currentImage.
 * UpdateData first fits the gain controls to the channel's role, then loads the stored values, or
 * flat ones while dataLocked is set. Slider and spin are two views of one gain: a move of either
 * is stored by SetGain and copied to the other, and the slider counts steps where the spin holds
 * the gain code. Bass phase runs the same way through SetPhaseFrequency, but updateEQMap then
 * waits on curveTimer until the changes pause.
 */
#include "tuning/phasegainform.h"

#include "device/globaldata.h"
#include "device/roles.h"
#include "tuning/model/outputedits.h"
#include "tuning/panelbackground.h"
#include "ui_phasegainform.h"
#include "widgets/numspinrules.h"
#include "widgets/theme.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int channelGainOffset = 60;
constexpr int flatChannelGain = 600;

// Combo index and channel gain step, in the order of the combo's items.
// clang-format off
const char *const gainStepTexts[] = { QT_TRANSLATE_NOOP("PhaseGainForm", "0.1dB"),
                                      QT_TRANSLATE_NOOP("PhaseGainForm", "0.5dB"),
                                      QT_TRANSLATE_NOOP("PhaseGainForm", "1.0dB") };
// clang-format on

} // namespace

PhaseGainForm::PhaseGainForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PhaseGainForm)
    , curveTimer(new QTimer(this))
{
    ui->setupUi(this);
    const float s = uiScale;
    ui->QBtn_DelayRedu->setFixedSize(int(20 * s), int(12 * s));
    ui->QBtn_DelayAdd->setFixedSize(int(20 * s), int(12 * s));
    for (QWidget *w : { static_cast<QWidget *>(ui->spinBox_CH_Gain),
             static_cast<QWidget *>(ui->spinBox_Phase), static_cast<QWidget *>(ui->QBtn_Phase) })
        w->setFixedSize(int(74 * s), int(22 * s));
    ui->label->setFixedHeight(int(22 * s));
    scaleMaximumSize(ui->Label_Name);
    ui->gridLayout->setVerticalSpacing(int(14 * s));
    ui->gainSliderLayout->setSpacing(qRound(11 * s));
    ui->QSlider_CH_Gain->SetGroovePixmaps(
        themeOutputDir + "SLGAINBack2", themeOutputDir + "SLGAINBack");
    ui->QSlider_Phase->SetGroovePixmaps(
        themeOutputDir + "HLP_Normal", themeOutputDir + "HLP_Focus");
    for (PixmapSlider *slider : { ui->QSlider_CH_Gain, ui->QSlider_Phase }) {
        slider->SetThumbPixmaps(
            themeOutputDir + "Out_Gain_Thumb", themeOutputDir + "Out_Gain_Thumb");
        slider->SetMargins(0, 2, 0, 0);
    }
    ui->QSlider_Phase->SetRange(bassPhaseOff, highestBassPhase);
    ui->spinBox_Phase->SetType(SpinPhase, false);
    ui->spinBox_Phase->SetRange(bassPhaseOff, highestBassPhase);
    ui->spinBox_Phase->SetOffset(bassPhaseOff);
    ui->ChannelDB_Select->SetIcons(
        themePublicDir + "Dbstep_normal", themePublicDir + "Dbstep_focus");
    fillSteps();
    // The timer repeats, so Slot_UpdateEQMap has to stop it, or updateEQMap would go out again at
    // every interval.
    curveTimer->setSingleShot(false);
    connect(curveTimer, SIGNAL(timeout()), this, SLOT(Slot_UpdateEQMap()));
    connect(ui->ChannelDB_Select, SIGNAL(currentIndexChanged(int)), this,
        SLOT(Slot_ChannelDB_Select(int)));
    connect(
        ui->QSlider_CH_Gain, SIGNAL(valueChanged(int)), this, SLOT(Slot_SliderGainChanged(int)));
    connect(ui->QSlider_Phase, SIGNAL(valueChanged(int)), this, SLOT(Slot_SliderPhaseChanged(int)));
    connect(ui->spinBox_Phase, SIGNAL(spinValue_Changed(int)), this,
        SLOT(SLOT_PhaseSpinvalueChanged(int)));
    connect(ui->spinBox_CH_Gain, SIGNAL(spinValue_Changed(int)), this, SLOT(CHGain_Changed(int)));
    connect(ui->QBtn_DelayAdd, SIGNAL(mouseClicked()), this, SLOT(SLOT_DelayAdd()));
    connect(ui->QBtn_DelayRedu, SIGNAL(mouseClicked()), this, SLOT(SLOT_DelayRedu()));
}

PhaseGainForm::~PhaseGainForm()
{
    delete ui;
}

int PhaseGainForm::gainStep() const
{
    return isSubwooferRole(currentChannel) ? subwooferGainStep : channelGainStep;
}

void PhaseGainForm::SetGainControls()
{
    const bool sub = isSubwooferRole(currentChannel);
    ui->spinBox_CH_Gain->SetType(sub ? SpinSubGain : SpinChannelGain, false);
    ui->spinBox_CH_Gain->SetRange(lowestChannelGain, highestGainOf(currentChannel));
    ui->spinBox_CH_Gain->SetOffset(sub ? 0 : channelGainOffset);
    ui->spinBox_CH_Gain->SetStep(gainStep());
    ui->QSlider_CH_Gain->SetRange(0, highestGainOf(currentChannel) / gainStep());
    ui->ChannelDB_Select->setVisible(!sub);
    ui->label_channeldb->setVisible(!sub);
}

void PhaseGainForm::UpdateData()
{
    // Type, range and step belong to the role of the channel, so they are set before the values
    // that have to fit them.
    SetGainControls();
    if (dataLocked) {
        ui->QSlider_CH_Gain->SetValue(flatChannelGain / gainStep(), false);
        ui->spinBox_CH_Gain->SetValue(flatChannelGain);
        ui->QSlider_Phase->SetValue(bassPhaseOff, false);
        ui->spinBox_Phase->SetValue(bassPhaseOff);
        ui->QBtn_Phase->setChecked(false);
        ui->QBtn_Phase->setText(tr("正相"));
        UpdatePhaseTitle();
        return;
    }
    const OutputRecord &r = currentImage.outputs[currentChannel];
    // The division drops the remainder: at a step of 5 a gain of 603 puts the slider at 120, while
    // the spin is given 603 itself.
    ui->QSlider_CH_Gain->SetValue(r.gain / gainStep(), false);
    ui->spinBox_CH_Gain->SetValue(r.gain);
    UpdatePhaseFrequency();
    ui->QBtn_Phase->setChecked(r.phase != 0);
    UpdatePhaseText();
    UpdatePhaseTitle();
}

void PhaseGainForm::UpdatePhaseFrequency()
{
    const int v = shownBassPhase(currentChannel);
    ui->QSlider_Phase->SetValue(v, false);
    ui->spinBox_Phase->SetValue(v);
}

void PhaseGainForm::UpdatePhaseText()
{
    ui->QBtn_Phase->setText(
        currentImage.outputs[currentChannel].phase != 0 ? tr("反相") : tr("正相"));
}

void PhaseGainForm::UpdatePhaseTitle()
{
    ui->label_phase_Title->setText(isBassPhaseRole(currentChannel) ? tr("低音相位") : tr("相位"));
}

// Refills the step combo in the present language; it shows the step in force.
void PhaseGainForm::fillSteps()
{
    // Clearing and refilling changes the combo's index; unblocked, those changes would reach
    // Slot_ChannelDB_Select, which could overwrite channelGainStep or call back into this
    // function.
    const QSignalBlocker blocker(ui->ChannelDB_Select);
    ui->ChannelDB_Select->clear();
    for (const char *text : gainStepTexts)
        ui->ChannelDB_Select->addItem(tr(text));
    ui->ChannelDB_Select->setCurrentIndex(gainStepIndex(channelGainStep));
}

void PhaseGainForm::retranslateUi()
{
    // This puts the form's design texts back, so the calls after it must follow to restore the
    // step texts and the texts that depend on the channel's state.
    ui->retranslateUi(this);
    fillSteps();
    UpdateData();
}

void PhaseGainForm::Slot_ChannelDB_Select(int index)
{
    // An index outside the table, such as the -1 of an empty selection, keeps the old step and
    // makes the combo show it again.
    if (index < 0 || index >= gainStepCount) {
        fillSteps();
        return;
    }
    // gainStepTexts and gainStepCodes must keep the same order, since the row chosen in the one
    // indexes the other.
    channelGainStep = gainStepCodes[index];
    SetGainControls();
    ui->spinBox_CH_Gain->mSnapNextStepDown = channelGainStep != gainStepCodes[0];
    ui->QSlider_CH_Gain->mSnapNextStepDown = channelGainStep != gainStepCodes[0];
    // A new step leaves the stored gain alone and only recounts the slider's position: a gain of
    // 600 sits at 120 with a step of 5 and at 60 with a step of 10.
    ui->QSlider_CH_Gain->SetValue(currentImage.outputs[currentChannel].gain / gainStep(), false);
}

void PhaseGainForm::Slot_SliderGainChanged(int v)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    const int g = v * gainStep();
    if (g == currentImage.outputs[currentChannel].gain)
        return;
    SetGain(g);
    ui->spinBox_CH_Gain->SetValue(g);
}

void PhaseGainForm::CHGain_Changed(int g)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    // SetGain stores the gain before the slider's slot sets the spin, so a spin that reports the
    // value back ends here instead of storing it again.
    if (g == currentImage.outputs[currentChannel].gain)
        return;
    SetGain(g);
    ui->QSlider_CH_Gain->SetValue(g / gainStep(), false);
}

void PhaseGainForm::SLOT_DelayAdd()
{
    ui->QSlider_CH_Gain->StepUp();
}

void PhaseGainForm::SLOT_DelayRedu()
{
    ui->QSlider_CH_Gain->StepDown();
}

void PhaseGainForm::SetGain(int g)
{
    const int ch = currentChannel;
    // The difference is taken before setChannelGain overwrites the old gain, so that receivers of
    // gainChanged can read it: going from 600 to 585 gives -15.
    mGainDelta = g - currentImage.outputs[ch].gain;
    setChannelGain(ch, g);
    emit gainChanged(ch);
}

void PhaseGainForm::on_QBtn_Phase_clicked(bool checked)
{
    // The click has already toggled the button, so UpdateData is needed to uncheck it again.
    if (dataLocked) {
        UpdateData();
        return;
    }
    setPolarity(currentChannel, checked);
    UpdatePhaseText();
    emit polarityChanged(currentChannel);
}

void PhaseGainForm::Slot_SliderPhaseChanged(int v)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    SetPhaseFrequency(v);
    ui->spinBox_Phase->SetValue(v);
}

void PhaseGainForm::SLOT_PhaseSpinvalueChanged(int v)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    SetPhaseFrequency(v);
    ui->QSlider_Phase->SetValue(v, false);
}

void PhaseGainForm::SetPhaseFrequency(int v)
{
    setBassPhase(currentChannel, v);
    // Each start begins the wait anew: with 500 ms, changes at 0, 200 and 400 ms give one
    // updateEQMap at about 900 ms, although setBassPhase was called for each of them at once.
    curveTimer->start(curveDelayMs);
}

void PhaseGainForm::Slot_UpdateEQMap()
{
    curveTimer->stop();
    emit updateEQMap();
}

void PhaseGainForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    paintPanelBackground(this);
}
