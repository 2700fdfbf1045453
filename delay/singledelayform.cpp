/*
 * Shows and edits the delay, group, phase and mute of one output channel, whose number SetChannel
 * must set before any data is read. A delay edit from any of the four controls runs through one
 * function, which stores it by the delay rules, reads the stored value back into the other
 * controls and signals the channels written. Data edits are refused while dataLocked is set. A
 * strip that can be the covered half of a bridged pair also owns a label laid over it while the
 * pair is bridged.
 */
#include "delay/singledelayform.h"
#include "ui_singledelayform.h"

#include "delay/model/delaygroups.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "widgets/numspinrules.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int groupButtonCount = stripDelayGroupCount + 1; // the last is "x"
constexpr int headerHeight = 20;
// The strip's button texts, as its style sheet sets them for the phase button.
constexpr int stripFontPixelSize = 10;

const QColor groupTextColour("#bbc6d1");
const QColor groupSelectedTextColour("#e0effb");
const QColor framePlain("#2f3740");
const QColor frameSelected("#3ca1ff");
const QColor headerSelected("#1f3c58");

// Rounds down: 18 at a scale of 1.25 gives 22, not 22.5.
int scaled(int size)
{
    return int(size * uiScale);
}

} // namespace

SingleDelayForm::SingleDelayForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SingleDelayForm)
{
    ui->setupUi(this);
    SetupWidgets();
}

SingleDelayForm::~SingleDelayForm()
{
    delete ui;
}

void SingleDelayForm::SetupWidgets()
{
    const QString imageDir = themeRoot + "Delay_Uint/";
    ui->widget_delay_rect->setFixedSize(scaled(70), scaled(58));
    ui->label_CHType->setFixedHeight(scaled(headerHeight));
    ui->label_CH_Number->setFixedHeight(scaled(headerHeight));
    ui->QBtn_Phase->setFixedSize(scaled(35), scaled(18));
    ui->QBtn_Mute->SetDrawBackground(true);
    ui->QBtn_Mute->SetIcons(imageDir + "mute_normal", imageDir + "mute_focus",
        imageDir + "mute_sel", imageDir + "mute_sel", QString(), QString());

    for (int i = 1; i <= groupButtonCount; ++i) {
        // The form must hold a button for each number from 1 to groupButtonCount, as the result is
        // used unchecked. Names count from 1, while mValue and the list index count from 0.
        auto *b = findChild<myPushButton *>(QStringLiteral("QBtn_Groud%1").arg(i));
        b->mValue = i - 1;
        b->SetIcons(imageDir + "A_Normal", imageDir + "A_Focus", imageDir + "A_Sel",
            imageDir + "A_Sel", QString(), QString());
        b->SetTexts(b->text(), b->text());
        b->SetTextColors(
            groupTextColour, groupTextColour, groupSelectedTextColour, groupSelectedTextColour);
        b->SetTextTopMargin(-1);
        b->SetFontPixelSize(stripFontPixelSize);
        mGroupButtons << b;
        connect(b, &QPushButton::clicked, this, &SingleDelayForm::Slot_Groud_Clicked);
    }

    // All four controls hold the same delay code over the same range, so a code passes between
    // them without conversion; the spin boxes differ in the unit type set.
    ui->QSpin_DelayMS->SetRange(0, maxDelayCode);
    ui->QSpin_DelayMS->SetType(SpinDelayMs, false);
    ui->QSpin_DelayINCH->SetRange(0, maxDelayCode);
    ui->QSpin_DelayINCH->SetType(SpinDelayInch, false);
    ui->QSpin_DelayCM->SetRange(0, maxDelayCode);
    ui->QSpin_DelayCM->SetType(SpinDelayCm, false);
    ui->QSlider_Delay->SetRange(0, maxDelayCode);
    ui->QSlider_Delay->SetGroovePixmaps(imageDir + "Delay_SL_Normal", imageDir + "Delay_SL_Focus");
    ui->QSlider_Delay->SetThumbPixmaps(
        themeOutputDir + "Out_Gain_Thumb", themeOutputDir + "Out_Gain_Thumb");
    ui->QSlider_Delay->SetMargins(0, 0, 0, 0);

    connect(ui->QSpin_DelayMS, &NumSpin::spinValue_Changed, this,
        &SingleDelayForm::SLOT_SpinMSDelayChanged);
    connect(ui->QSpin_DelayCM, &NumSpin::spinValue_Changed, this,
        &SingleDelayForm::SLOT_SpinCMDelayChanged);
    connect(ui->QSpin_DelayINCH, &NumSpin::spinValue_Changed, this,
        &SingleDelayForm::SLOT_SpinINCHDelayChanged);
    connect(ui->QSlider_Delay, &PixmapSlider::valueChanged, this,
        &SingleDelayForm::SLOT_SliderDelayChanged);
}

void SingleDelayForm::SetChannel(int ch)
{
    mChannel = ch;
    UpdateLabels();
    // No cover exists yet on the first call, so the bridge part returns at once. The cover made
    // below stays hidden until a later UpdateBridge finds the channel bridged.
    UpdateData(true);
    if (!isCoveredPosition(ch))
        return;
    mBridgeCover = new QLabel(this);
    mBridgeCover->setObjectName(QStringLiteral("MixerCtrlBK"));
    mBridgeCover->raise();
    mBridgeCover->setGeometry(rect());
    mBridgeCover->hide();
}

void SingleDelayForm::UpdateLabels()
{
    ui->label_CH_Number->setText(QStringLiteral("CH-") + QString::number(mChannel + 1));
    ui->label_CHType->setText(roleName(roleCode(mChannel)));
}

void SingleDelayForm::UpdatePhaseText()
{
    ui->QBtn_Phase->setText(ui->QBtn_Phase->isChecked() ? tr("反相") : tr("正相"));
}

void SingleDelayForm::retranslateUi()
{
    ui->retranslateUi(this);
    UpdateLabels();
    UpdatePhaseText();
}

void SingleDelayForm::UpdateData(bool alsoBridge)
{
    const OutputRecord &r = currentImage.outputs[mChannel];
    // Locked data is not shown; the fields then commit nothing the user did not type.
    showDelay(dataLocked ? 0 : r.delay, nullptr);
    ui->QBtn_Phase->setChecked(!dataLocked && r.phase != 0);
    UpdatePhaseText();
    showGroup();
    // UpdateBridge can call back into UpdateData. The two flags keep this from looping: each
    // function passes false to the other.
    if (alsoBridge)
        UpdateBridge(false);
    UpdateMuteButton();
}

// Puts one code into every delay control but source, so that a field being typed in is not
// rewritten. With nullptr all four are set.
void SingleDelayForm::showDelay(int code, QWidget *source)
{
    for (NumSpin *spin : { ui->QSpin_DelayMS, ui->QSpin_DelayCM, ui->QSpin_DelayINCH }) {
        if (spin != source)
            spin->SetValue(code);
    }
    if (ui->QSlider_Delay != source)
        ui->QSlider_Delay->SetValue(code, false);
}

void SingleDelayForm::showGroup()
{
    const int shown = delayGroupButtonOf(mChannel);
    for (int i = 0; i < mGroupButtons.size(); ++i)
        mGroupButtons[i]->SetSelected(i == shown, false);
}

void SingleDelayForm::UpdateBridge(bool refresh)
{
    if (!mBridgeCover)
        return;
    // The strip may have changed size since the cover was made, so it is fitted again at every
    // call.
    mBridgeCover->setGeometry(rect());
    const bool covered = isBridgedChannel(mChannel, false);
    if (covered) {
        mBridgeCover->show();
        mBridgeCover->raise();
        if (refresh)
            UpdateData(false);
    } else {
        mBridgeCover->hide();
    }
    // The cover only keeps the mouse off the controls; disabling the spin boxes keeps the keyboard
    // out as well.
    for (NumSpin *spin : { ui->QSpin_DelayMS, ui->QSpin_DelayCM, ui->QSpin_DelayINCH })
        spin->setEnabled(!covered);
}

void SingleDelayForm::UpdateMuteButton()
{
    ui->QBtn_Mute->SetSelected(currentImage.outputs[mChannel].soundOn == 0, false);
}

void SingleDelayForm::UpdateCascadeGroups()
{
    // Only the upper half of the groups depends on the cascaded unit. The \"x\" button, at index
    // stripDelayGroupCount, lies past the loop and is left as it is.
    for (int i = stripDelayGroupCount / 2; i < stripDelayGroupCount; ++i)
        mGroupButtons[i]->setVisible(cascadePresent != 0);
}

void SingleDelayForm::ClearGroupButtons()
{
    for (myPushButton *b : qAsConst(mGroupButtons))
        b->SetSelected(false, false);
}

void SingleDelayForm::SetSelected(bool selected)
{
    mSelected = selected;
    update();
}

void SingleDelayForm::SLOT_SpinMSDelayChanged(int nDelay)
{
    editDelay(nDelay, ui->QSpin_DelayMS);
}

void SingleDelayForm::SLOT_SpinCMDelayChanged(int nDelay)
{
    editDelay(nDelay, ui->QSpin_DelayCM);
}

void SingleDelayForm::SLOT_SpinINCHDelayChanged(int nDelay)
{
    editDelay(nDelay, ui->QSpin_DelayINCH);
}

void SingleDelayForm::SLOT_SliderDelayChanged(int nDelay)
{
    editDelay(nDelay, ui->QSlider_Delay);
}

void SingleDelayForm::editDelay(int code, QWidget *source)
{
    if (dataLocked) {
        // Sets all four controls back to 0, the source included, so the refused value does not
        // stay on view.
        UpdateData(false);
        return;
    }
    // Also ends the round trip if a control reports back a value that showDelay has just put into
    // it.
    if (code == currentImage.outputs[mChannel].delay)
        return;
    const QVector<int> written = setChannelDelay(mChannel, code);
    // Shows the stored delay rather than the requested code, so the controls follow whatever the
    // delay rules wrote.
    showDelay(currentImage.outputs[mChannel].delay, source);
    emit delaysChanged(written);
}

void SingleDelayForm::Slot_Groud_Clicked()
{
    const auto *b = qobject_cast<myPushButton *>(sender());
    if (!b)
        return;
    const int position = b->mValue.toInt();
    // Position 0 is stored as group 1, and so on; the last button stores noDelayGroup. The group
    // lives in delayLinkGroups, not in currentImage, and can be changed under a data lock.
    delayLinkGroups[mChannel] = position < stripDelayGroupCount ? position + 1 : noDelayGroup;
    showGroup();
    emit groupClicked();
}

// Connected by its name in setupUi, as is the mute slot. Qt has already toggled the button when
// this runs, so under a lock UpdateData must uncheck it again.
void SingleDelayForm::on_QBtn_Phase_clicked(bool mPase)
{
    if (dataLocked) {
        UpdateData(false);
        return;
    }
    currentImage.outputs[mChannel].phase = mPase ? 1 : 0;
    UpdatePhaseText();
    emit polarityChanged(mChannel);
}

void SingleDelayForm::on_QBtn_Mute_clicked()
{
    if (dataLocked)
        return;
    // The button is selected while soundOn is 0, so its selected state is just the new sound
    // state: a muted channel is turned on, a sounding one off.
    const QVector<int> written = setChannelSoundOn(mChannel, ui->QBtn_Mute->IsSelected());
    UpdateMuteButton();
    emit muteChanged(written);
}

void SingleDelayForm::mouseReleaseEvent(QMouseEvent *event)
{
    // The strip takes the click: the page and the window beneath have no use for it.
    event->accept();
    // Clicks on the cover reach the strip too, because a plain label passes them to its parent. A
    // bridged channel must not become the selected one.
    if (isBridgedChannel(mChannel, false))
        return;
    SetSelected(true);
    emit clicked(mChannel);
}

void SingleDelayForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor pen = mSelected ? frameSelected : framePlain;
    const QColor brush = mSelected ? headerSelected : framePlain;
    p.setPen(pen);
    // A one-pixel pen draws one pixel beyond the rectangle's size, hence the 2: a strip 70 wide
    // gives corner 68 and a right edge at pixel 69. No brush is set yet, so this is outline only;
    // the header below is filled.
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
    p.setBrush(brush);
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, scaled(headerHeight) - 1)));
}
