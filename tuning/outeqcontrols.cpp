/*
 * Shows and edits one equalizer band of one output channel, reading currentImage by mChannel and
 * mBand, which the owner sets before calling UpdateData. A spin or button change enters a slot
 * that writes the band through the model's functions, reloads the controls that depend on it and
 * signals the band number. While dataLocked is set, the editing slots write nothing and put
 * default values back. Focus takes a separate path: ChangeBGCol and ClearBGCol switch mEditing and
 * the text colours, and paintEvent tints the column according to mEditing.
 */
#include "tuning/outeqcontrols.h"

#include "device/globaldata.h"
#include "tuning/model/outputedits.h"
#include "ui_outeqcontrols.h"
#include "widgets/fittextrow.h"
#include "widgets/numspin.h"
#include "widgets/numspinrules.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

// Ranges of the three spins.
constexpr int lowestBandFrequency = 20;
constexpr int highestBandFrequency = 40000;
constexpr int highestBandwidthIndex = 295;
constexpr int gainSpinStep = 10;
const QString labelNormalColour = QStringLiteral("#6e7c89");
const QColor editingFill("#399efc");
constexpr double editingOpacity = 0.2;
constexpr int editingTop = 25;
constexpr int spinHeight = 20;

} // namespace

OutEQControls::OutEQControls(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::OutEQControls)
{
    // setupUi also connects on_QB_ByPass_clicked by its name, so renaming the slot or the button
    // would cut the link without a compile error, and an explicit connect would toggle the bypass
    // twice per click.
    ui->setupUi(this);
    const float s = uiScale;
    colourLabel(labelNormalColour);
    ui->QLabel_EQ_Number->setFixedHeight(int(spinHeight * s));
    ui->QSpin_Freq->SetType(SpinEqFrequency, false);
    ui->QSpin_Freq->SetRange(lowestBandFrequency, highestBandFrequency);
    ui->QSpin_EQBW->SetType(SpinQ, false);
    ui->QSpin_EQBW->SetRange(0, highestBandwidthIndex);
    ui->QSpin_EQDB->SetType(SpinEqGain, false);
    ui->QSpin_EQDB->SetRange(minBandGainCode, maxBandGainCode);
    ui->QSpin_EQDB->SetStep(gainSpinStep);
    ui->QSpin_EQDB->SetOffset(flatGainCode);
    for (NumSpin *spin : { ui->QSpin_Freq, ui->QSpin_EQBW, ui->QSpin_EQDB }) {
        spin->setFrame(true);
        spin->setFixedHeight(int(spinHeight * s));
        connect(spin, SIGNAL(spinClicked()), this, SLOT(ChangeBGCol()));
        connect(spin, SIGNAL(spinFocusOut()), this, SLOT(ClearBGCol()));
    }
    ui->verticalLayout->setAlignment(ui->QB_ByPass, Qt::AlignHCenter);
    ui->verticalLayout->setAlignment(ui->QB_allpass, Qt::AlignHCenter);
    for (myPushButton *b : { ui->QB_ByPass, ui->QB_allpass })
        b->SetIcons(themePublicDir + "EQ/EQByPass_Normal", themePublicDir + "EQ/EQByPass_Focus",
            themePublicDir + "EQ/EQByPass_Sel", themePublicDir + "EQ/EQByPass_Sel", QString(),
            QString());
    ui->QB_ByPass->mFocusWidget = ui->QSpin_EQDB;
    connect(ui->QSpin_Freq, SIGNAL(spinValue_Changed(int)), this, SLOT(On_Change_EQFreq(int)));
    connect(ui->QSpin_EQBW, SIGNAL(spinValue_Changed(int)), this, SLOT(On_Change_EQBW(int)));
    connect(ui->QSpin_EQDB, SIGNAL(spinValue_Changed(int)), this, SLOT(On_Change_EditDB(int)));
    connect(ui->QB_allpass, SIGNAL(clicked()), this, SLOT(Slot_Allpass_Clicked()));
}

OutEQControls::~OutEQControls()
{
    delete ui;
}

// A style sheet is set only when the colour changes: every new sheet
// restyles the widget, and a refresh of the page colours 93 spins.
void OutEQControls::colourSpin(NumSpin *spin, const QString &colour)
{
    // The entries follow the order frequency 0, Q 1, gain 2. Text colours must be set through here
    // alone: a colour set directly on a spin would leave its entry stale, and a later call could
    // be skipped as unchanged.
    QString &shown = mSpinColours[spin == ui->QSpin_Freq ? 0 : spin == ui->QSpin_EQBW ? 1 : 2];
    if (shown == colour)
        return;
    shown = colour;
    spin->SetTextColor(colour);
}

void OutEQControls::colourLabel(const QString &colour)
{
    if (ui->QLabel_EQ_Number->textColor() != colour)
        ui->QLabel_EQ_Number->SetTextColor(colour);
}

void OutEQControls::JoinTextRows(FitTextRow *frequency, FitTextRow *q, FitTextRow *gain)
{
    frequency->add(ui->QSpin_Freq);
    q->add(ui->QSpin_EQBW);
    gain->add(ui->QSpin_EQDB);
}

void OutEQControls::SetBandNumber(int b)
{
    // mBand counts from 0 and indexes the image's bands, while the label counts from 1: band 30 is
    // shown as 31.
    mBand = b;
    ui->QLabel_EQ_Number->setText(QString::number(b + 1));
}

bool OutEQControls::parametric() const
{
    return currentImage.outputs[mChannel].eqMode == ParametricMode;
}

bool OutEQControls::gainEnabled() const
{
    // The phase band keeps its gain editable even when its type is all-pass; on the other bands
    // all-pass disables the gain.
    return mBand == phaseBand || currentImage.outputs[mChannel].bands[mBand].type != BandAllPass;
}

void OutEQControls::UpdateData()
{
    // Locked data shows the default image with both buttons unselected; the return leaves enabled
    // states and colours as they were.
    if (dataLocked) {
        const EqBand &d = defaultImage.outputs[mChannel].bands[mBand];
        ui->QSpin_EQBW->SetValue(d.bandwidth);
        ui->QSpin_EQDB->SetValue(d.gain);
        ui->QSpin_Freq->SetValue(d.frequency);
        ui->QB_ByPass->SetSelected(false, true);
        ui->QB_allpass->SetSelected(false, true);
        return;
    }
    const EqBand &band = currentImage.outputs[mChannel].bands[mBand];
    ui->QSpin_EQBW->SetValue(band.bandwidth);
    ui->QSpin_EQDB->SetValue(band.gain);
    // The frequency goes through shownBandFrequency rather than band.frequency, and
    // On_Change_EQFreq compares against the same function, so the two must stay paired.
    ui->QSpin_Freq->SetValue(shownBandFrequency(mChannel, mBand));
    UpdateBypassButton();
    UpdateButtons();
}

void OutEQControls::UpdateButtons()
{
    // The early return leaves the phase band's spins and bypass button alone; only its all-pass
    // button is disabled here.
    if (mBand == phaseBand) {
        ui->QB_allpass->setEnabled(false);
        return;
    }
    const bool peq = parametric();
    const bool allPass = currentImage.outputs[mChannel].bands[mBand].type == BandAllPass;
    for (NumSpin *spin : { ui->QSpin_Freq, ui->QSpin_EQBW }) {
        spin->setEnabled(peq);
        colourSpin(spin, peq ? bandTextColour : bandDisabledColour);
    }
    ui->QSpin_EQDB->setEnabled(!allPass);
    colourSpin(ui->QSpin_EQDB, allPass ? bandDisabledColour : bandTextColour);
    ui->QB_ByPass->setEnabled(!allPass);
    ui->QB_allpass->SetSelected(
        currentImage.outputs[mChannel].bands[mBand].type != BandPeaking, true);
    ui->QB_allpass->setEnabled(peq);
}

void OutEQControls::SetEqMode(int mode)
{
    const bool peq = mode == ParametricMode;
    for (NumSpin *spin : { ui->QSpin_Freq, ui->QSpin_EQBW }) {
        spin->setEnabled(peq);
        colourSpin(spin, peq ? bandTextColour : bandDisabledColour);
    }
    ui->QSpin_EQDB->setEnabled(gainEnabled());
    colourSpin(ui->QSpin_EQDB, gainEnabled() ? bandTextColour : bandDisabledColour);
}

void OutEQControls::SetActiveColour(bool active)
{
    colourLabel(active ? bandActiveColour : labelNormalColour);
}

void OutEQControls::UpdateBypassButton()
{
    ui->QB_ByPass->SetSelected(
        currentImage.outputs[mChannel].bands[mBand].gain != flatGainCode, true);
}

void OutEQControls::FocusGain()
{
    ui->QSpin_EQDB->setFocus(Qt::OtherFocusReason);
}

QList<NumSpin *> OutEQControls::navigationSpins(bool withFrequencyAndQ) const
{
    if (withFrequencyAndQ)
        return { ui->QSpin_Freq, ui->QSpin_EQBW, ui->QSpin_EQDB };
    return { ui->QSpin_EQDB };
}

void OutEQControls::On_Change_EQFreq(int f)
{
    // There is no early return: locked, unchanged or written, the spin is reloaded at the end, so
    // it shows what is stored rather than what was entered.
    if (!dataLocked && f != shownBandFrequency(mChannel, mBand)) {
        setBandFrequency(mChannel, mBand, f);
        emit eqChanged(mBand);
    }
    ui->QSpin_Freq->SetValue(dataLocked ? defaultImage.outputs[mChannel].bands[mBand].frequency
                                        : shownBandFrequency(mChannel, mBand));
}

void OutEQControls::On_Change_EQBW(int w)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    if (w == currentImage.outputs[mChannel].bands[mBand].bandwidth)
        return;
    writeBandwidthIndex(mChannel, mBand, w);
    ui->QSpin_Freq->SetValue(shownBandFrequency(mChannel, mBand));
    emit eqChanged(mBand);
}

void OutEQControls::On_Change_EditDB(int g)
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    if (g == currentImage.outputs[mChannel].bands[mBand].gain)
        return;
    setBandGain(mChannel, mBand, g);
    UpdateBypassButton();
    // Gain edits are announced by updateEQMap, while the other edits in this class use eqChanged.
    emit updateEQMap(mBand);
}

void OutEQControls::on_QB_ByPass_clicked()
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    mEditing = true;
    toggleBandBypass(mChannel, mBand);
    // The image already holds the toggled gain, so if the spin reports this value back,
    // On_Change_EditDB finds no difference and stops.
    ui->QSpin_EQDB->SetValue(currentImage.outputs[mChannel].bands[mBand].gain);
    UpdateBypassButton();
    update();
    emit eqChanged(mBand);
}

void OutEQControls::Slot_Allpass_Clicked()
{
    if (dataLocked) {
        UpdateData();
        return;
    }
    // The new state is the opposite of what the button shows, so the button has to match the band
    // type beforehand; UpdateButtons restores that match afterwards.
    const bool on = !ui->QB_allpass->IsSelected();
    setBandAllPass(mChannel, mBand, on);
    ui->QSpin_EQDB->SetValue(currentImage.outputs[mChannel].bands[mBand].gain);
    UpdateBypassButton();
    UpdateButtons();
    emit eqChanged(mBand);
}

void OutEQControls::colourSpins(bool withFocus)
{
    const bool peq = parametric();
    for (NumSpin *spin : { ui->QSpin_Freq, ui->QSpin_EQBW }) {
        const bool active = peq && withFocus && spin->hasFocus();
        colourSpin(spin, !peq ? bandDisabledColour : active ? bandActiveColour : bandTextColour);
    }
    const bool gainActive = withFocus && ui->QSpin_EQDB->hasFocus();
    colourSpin(ui->QSpin_EQDB,
        !ui->QSpin_EQDB->isEnabled() ? bandDisabledColour
            : gainActive             ? bandActiveColour
                                     : bandTextColour);
}

void OutEQControls::ChangeBGCol()
{
    // This goes out before mEditing is set: a receiver that answers by calling ClearBGCol on every
    // column, this one included, would otherwise wipe the new highlight.
    emit clearLastBGCol();
    mEditing = true;
    // Sent on focus alone, so a receiver cannot take eqChanged as proof that a value changed.
    emit eqChanged(mBand);
    colourSpins(true);
    colourLabel(bandActiveColour);
    update();
}

void OutEQControls::ClearBGCol()
{
    mEditing = false;
    colourSpins(false);
    colourLabel(bandTextColour);
    update();
}

void OutEQControls::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!mEditing)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(editingOpacity);
    p.setPen(Qt::NoPen);
    p.setBrush(editingFill);
    // The rectangle is as tall as the widget but starts 25 pixels down, so its lowest 25 rows fall
    // outside and are clipped: a height of 200 fills rows 25 to 199.
    p.drawRect(QRect(QPoint(0, editingTop), QPoint(width() - 1, height() + editingTop - 1)));
}
