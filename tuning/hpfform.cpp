/*
 * Edits one crossover filter of the current output, the high pass or the low pass depending on
 * mHighPass: its family, slope and frequency, and whether it is on. A control's change is compared
 * with the stored value, written through the model functions, copied to the neighbouring control
 * and reported with hlpChanged. In the other direction UpdateData fills the controls from
 * shownCrossover. While dataLocked is set, edits are dropped and UpdateData puts the controls
 * back.
 */
#include "tuning/hpfform.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/tables.h"
#include "tuning/eqform.h"
#include "tuning/model/outputedits.h"
#include "tuning/panelbackground.h"
#include "ui_hpfform.h"
#include "widgets/numspinrules.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

namespace {

constexpr int protectNoticeMs = 2200;

// clang-format off
const char *const familyNames[] = { QT_TRANSLATE_NOOP("HPFForm", "宁克-锐"),
                                    QT_TRANSLATE_NOOP("HPFForm", "巴特沃斯"),
                                    QT_TRANSLATE_NOOP("HPFForm", "贝塞尔") };
// clang-format on
constexpr int slopeWithoutFamily = 0; // 6 dB per octave: the families do not differ

// Shows the defaults while the data is locked. The edit handlers return early in that state, so
// past their check this is the crossover in currentImage.
const Crossover &shownCrossover()
{
    return (dataLocked ? defaultImage : currentImage).outputs[currentChannel].crossover;
}

} // namespace

HPFForm::HPFForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HPFForm)
{
    ui->setupUi(this);
    const float s = uiScale;
    ui->QBtn_DelayRedu->setFixedSize(int(20 * s), int(12 * s));
    ui->QBtn_DelayAdd->setFixedSize(int(20 * s), int(12 * s));
    for (QWidget *w : { static_cast<QWidget *>(ui->QBtn_type),
             static_cast<QWidget *>(ui->QSP_HiFreq), static_cast<QWidget *>(ui->spinBox_oct) })
        w->setFixedSize(int(74 * s), int(22 * s));
    ui->titleLayout->setContentsMargins(int(2 * s), 0, int(8 * s), 0);
    scaleMaximumSize(ui->Label_Name);
    ui->QB_HiFreq_switch->SetIcons(themePublicDir + "EQ/HLPFreq_Open",
        themePublicDir + "EQ/HLPFreq_Open", themePublicDir + "EQ/HLPFreq_Close",
        themePublicDir + "EQ/HLPFreq_Close", QString(), QString());
    ui->QSlider_type->SetGroovePixmaps(themeOutputDir + "HLP_Normal", themeOutputDir + "HLP_Focus");
    ui->QSlider_oct->SetGroovePixmaps(themeOutputDir + "HLP_Normal", themeOutputDir + "HLP_Focus");
    ui->QSlider_freq->SetGroovePixmaps(
        themeOutputDir + "SLGAINBack2", themeOutputDir + "SLGAINBack");
    for (PixmapSlider *slider : { ui->QSlider_type, ui->QSlider_freq, ui->QSlider_oct }) {
        slider->SetThumbPixmaps(
            themeOutputDir + "Out_Gain_Thumb", themeOutputDir + "Out_Gain_Thumb");
        slider->SetMargins(0, 2, 0, 0);
    }
    ui->QSlider_type->SetRange(0, familyCount - 1);
    // This slider holds an index into crossoverFrequencies, whereas the spin box holds the
    // frequency itself; the slots convert between the two.
    ui->QSlider_freq->SetRange(0, crossoverFrequencyCount - 1);
    ui->QSlider_oct->SetRange(0, highestSlopeCode);
    ui->QSP_HiFreq->SetType(SpinCrossover, false);
    // The range reaches to both off frequencies, so that a filter which is switched off still has
    // a value the box can show.
    ui->QSP_HiFreq->SetRange(highPassOffFrequency, lowPassOffFrequency);
    ui->spinBox_oct->SetType(SpinSlope, false);
    ui->spinBox_oct->SetRange(0, highestSlopeCode);
    connect(
        ui->QSP_HiFreq, SIGNAL(spinValue_Changed(int)), this, SLOT(SLOT_HiFreq_SpinChanged(int)));
    connect(ui->QSlider_type, SIGNAL(valueChanged(int)), this, SLOT(Slot_slidertype_Changed(int)));
    connect(ui->QSlider_freq, SIGNAL(valueChanged(int)), this, SLOT(Slot_sliderfreq_Changed(int)));
    connect(ui->QSlider_oct, SIGNAL(valueChanged(int)), this, SLOT(Slot_sliderOct_Changed(int)));
    connect(ui->spinBox_oct, SIGNAL(spinValue_Changed(int)), this, SLOT(Slot_spinOct_Changed(int)));
    connect(ui->QBtn_DelayAdd, SIGNAL(mouseClicked()), this, SLOT(SLOT_HLP_Add()));
    connect(ui->QBtn_DelayRedu, SIGNAL(mouseClicked()), this, SLOT(SLOT_HLP_Redu()));
}

HPFForm::~HPFForm()
{
    delete ui;
}

// True selects the high pass, false the low pass. Only the title changes here; the values follow
// at the next UpdateData.
void HPFForm::SetLowPassMode(bool highPass)
{
    mHighPass = highPass;
    showTitle();
}

void HPFForm::showTitle()
{
    ui->Label_Name->setText(mHighPass ? tr("高通滤波器") : tr("低通滤波器"));
}

// A code outside the table gives the text for an empty entry. UpdateFamilyText passes -1 to get it
// on purpose.
QString HPFForm::FamilyName(int code)
{
    if (code >= 0 && code < familyCount)
        return tr(familyNames[code]);
    return tr("空");
}

void HPFForm::showFrequency(int f)
{
    ui->QSP_HiFreq->SetValue(f);
    ui->QSlider_freq->SetValue(indexOfStdFrequency(f), false);
}

// The stored "off" slope lies outside the slope controls' codes: the spin
// box then takes it into its range for as long as it shows it, so that it
// reads as off instead of as a data error.
void HPFForm::showSlope(int slope)
{
    // The range is set before the value, which has to lie inside it. The next ordinary slope
    // brings the upper limit back to highestSlopeCode.
    ui->spinBox_oct->SetRange(0, slope == slopeCodeOff ? slopeCodeOff : highestSlopeCode);
    ui->spinBox_oct->SetValue(slope);
    ui->QSlider_oct->SetValue(slope, false);
}

void HPFForm::UpdateData(bool remember)
{
    const Crossover &x = shownCrossover();
    showFrequency(crossoverFrequency(x, mHighPass));
    const int family = crossoverFamily(x, mHighPass);
    ui->QBtn_type->setText(FamilyName(family));
    ui->QSlider_type->SetValue(family, false);
    showSlope(crossoverSlope(x, mHighPass));
    // Locked data shows defaults, and those must not replace the remembered frequencies.
    if (!dataLocked && remember)
        rememberCrossoverWithLinks(currentChannel);
    // Runs after the family was filled in above, because at the lowest slope it replaces that text
    // and disables the controls.
    UpdateFamilyText();
    UpdateSwitch();
}

void HPFForm::FocusFrequency()
{
    ui->QSP_HiFreq->setFocus(Qt::OtherFocusReason);
}

void HPFForm::Retranslate()
{
    ui->retranslateUi(this);
    ui->QBtn_type->setText(QString());
    showTitle();
    UpdateFamilyText();
}

// At slope code 0 the family has no effect, so the button shows the empty text, the slider goes to
// 0 and both are disabled. Only the display changes: a stored family 2 is shown again once the
// slope is steeper.
void HPFForm::UpdateFamilyText()
{
    const Crossover &x = shownCrossover();
    const bool withFamily = crossoverSlope(x, mHighPass) != slopeWithoutFamily;
    const int family = crossoverFamily(x, mHighPass);
    ui->QBtn_type->setText(FamilyName(withFamily ? family : -1));
    ui->QSlider_type->SetValue(withFamily ? family : 0, false);
    ui->QBtn_type->setEnabled(withFamily);
    ui->QSlider_type->setEnabled(withFamily);
}

void HPFForm::UpdateSwitch()
{
    ui->QB_HiFreq_switch->SetSelected(isCrossoverOff(shownCrossover(), mHighPass), true);
}

void HPFForm::emitChanged()
{
    emit hlpChanged(mHighPass ? EQFilter::highPassRow : EQFilter::lowPassRow);
}

void HPFForm::SetFamily(int v)
{
    setCrossoverFamily(currentChannel, mHighPass, v);
}

void HPFForm::on_QBtn_type_clicked()
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    const int family = crossoverFamily(shownCrossover(), mHighPass);
    // A stored code outside the table has no successor, so the click leaves it alone.
    if (family < 0 || family >= familyCount)
        return;
    // Steps round the list: with three families, 0 goes to 1, 1 to 2 and 2 back to 0.
    const int next = (family + 1) % familyCount;
    SetFamily(next);
    ui->QSlider_type->SetValue(next, false);
    ui->QBtn_type->setText(FamilyName(next));
    emitChanged();
}

void HPFForm::Slot_slidertype_Changed(int v)
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    // Ends the round trip when a control merely reports the value already stored; nothing is
    // written or signalled.
    if (v == crossoverFamily(shownCrossover(), mHighPass))
        return;
    SetFamily(v);
    ui->QBtn_type->setText(FamilyName(v));
    emitChanged();
}

void HPFForm::SetSlope(int v)
{
    setCrossoverSlope(currentChannel, mHighPass, v);
    // Moving to or from code 0 turns the family controls off or on.
    UpdateFamilyText();
    emitChanged();
}

void HPFForm::Slot_sliderOct_Changed(int v)
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    if (v == crossoverSlope(shownCrossover(), mHighPass))
        return;
    SetSlope(v);
    // Brings both slope controls to the value, whichever one it came from, since the spin box uses
    // this slot too.
    showSlope(v);
}

void HPFForm::Slot_spinOct_Changed(int v)
{
    Slot_sliderOct_Changed(v);
}

int HPFForm::SetFrequency(int f)
{
    const int applied = setCrossoverFrequency(currentChannel, mHighPass, f);
    // The model may apply another frequency than the one asked for. If a request for 80 came back
    // as 100, both controls would go to 100, and the caller gets 100 as well.
    if (applied != f)
        showFrequency(applied);
    UpdateSwitch();
    emitChanged();
    return applied;
}

void HPFForm::Slot_sliderfreq_Changed(int i)
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    const int f = crossoverFrequencies[qBound(0, i, crossoverFrequencyCount - 1)];
    if (f == crossoverFrequency(shownCrossover(), mHighPass))
        return;
    // The write happens first and the box takes what was applied. It must be set here because
    // SetFrequency leaves the controls alone when the request was accepted unchanged.
    ui->QSP_HiFreq->SetValue(SetFrequency(f));
}

void HPFForm::SLOT_HiFreq_SpinChanged(int v)
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    if (v == crossoverFrequency(shownCrossover(), mHighPass))
        return;
    // Moved for the requested value; SetFrequency corrects it if another one is applied.
    ui->QSlider_freq->SetValue(indexOfStdFrequency(v), false);
    SetFrequency(v);
}

void HPFForm::SLOT_HLP_Add()
{
    // Goes through the slider so that a press moves by one entry of the frequency table, not by 1
    // Hz.
    ui->QSlider_freq->StepUp();
}

void HPFForm::SLOT_HLP_Redu()
{
    ui->QSlider_freq->StepDown();
}

void HPFForm::on_QB_HiFreq_switch_clicked()
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    const SwitchResult result = switchCrossover(currentChannel, mHighPass);
    if (result == SwitchResult::Protected)
        showMessage(
            tr("高音保护开启，高通滤波器不可关闭"), MessageTips, ButtonsNone, protectNoticeMs);
    // Without a switch the stored values are unchanged, so there is nothing to refresh or report.
    if (result != SwitchResult::Switched)
        return;
    // Read again after the switch, because turning the filter off or on changes the frequency to
    // be shown.
    const int f = crossoverFrequency(shownCrossover(), mHighPass);
    ui->QB_HiFreq_switch->SetSelected(isCrossoverOff(shownCrossover(), mHighPass), true);
    showFrequency(f);
    emitChanged();
}

void HPFForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Painted in the panel's own paint event, so the child controls are drawn on top of it.
    paintPanelBackground(this);
}
