/*
 * Shows one output channel's settings from the global tables and writes the user's edits back. An
 * edit handler changes the model or finds it changed by the button, brings this row's controls in
 * line, then emits a signal so that others can refresh. SetChannel comes first, because the update
 * methods index the tables with mChannel; UpdateData then fills the whole row.
 */
#include "tuning/ch_outroute.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "tuning/model/outputedits.h"
#include "ui_ch_outroute.h"
#include "widgets/channelrules.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor frameColour("#3798f2");
const QColor frameFill("#19232e");
const char *const overlayStyle = "background-color:#951b232b;";
constexpr int lastFirstUnitChannel = unitChannelCount - 1;
constexpr int lastCascadeChannel = outputChannelCount - 1;

} // namespace

CH_OutRoute::CH_OutRoute(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CH_OutRoute)
{
    ui->setupUi(this);
    SetupWidgets();
}

CH_OutRoute::~CH_OutRoute()
{
    delete ui;
}

void CH_OutRoute::SetupWidgets()
{
    const float s = uiScale;
    setCursor(Qt::PointingHandCursor);
    ui->QCH_B_Mute->SetIcons(themeOutputDir + "MUTENormal", themeOutputDir + "MUTEFocus",
        themeOutputDir + "MUTESel", themeOutputDir + "MUTESel", QString(), QString());
    ui->QLabel_CH_Btn->setFixedSize(int(70 * s), int(24 * s));
    ui->QBtn_zoneSwitch->setFixedHeight(int(22 * s));
    ui->QB_CH_TypeName->setFixedSize(int(73 * s), int(22 * s));
    ui->QB_Link->setFixedSize(int(20 * s), int(20 * s));
    // The mute button has no connect here: setupUi wires on_QCH_B_Mute_clicked by name, so
    // renaming the slot or the button cuts the link without a compile error.
    connect(ui->QBtn_zoneSwitch, SIGNAL(clicked()), this, SLOT(SLOT_ZoneSwitch_Clicked()));
    connect(ui->QB_Link, SIGNAL(mouseClicked()), this, SLOT(Slot_LinkClicked()));
    connect(ui->QB_CH_TypeName, SIGNAL(eqChanged()), this, SLOT(On_CHType_Changed()));
}

void CH_OutRoute::SetChannel(int ch)
{
    mChannel = ch;
    ui->QLabel_CH_Btn->SetChannel(ch);
    ui->QB_Link->mChannel = ch;
    ui->QB_Link->mDataType = OutputDataType;
    if (ch == lastFirstUnitChannel || ch == lastCascadeChannel) {
        mOverlay = new QLabel(this);
        mOverlay->setStyleSheet(QLatin1String(overlayStyle));
        mOverlay->setGeometry(rect());
        mOverlay->raise();
        mOverlay->hide();
    }
    if (ch == currentChannel)
        SetHighlighted(true);
    ui->QB_CH_TypeName->mDataType = OutputDataType;
    ui->QB_CH_TypeName->mChannel = ch;
    showRole();
}

// The role button restyles itself with every text it is given, at about a
// millisecond each: a refresh of 24 selectors gives it one only when its
// role, the role's name or the language changed.
void CH_OutRoute::showRole()
{
    const int role = roleCode(mChannel);
    if (role == mShownRole && uiLanguage == mShownLanguage
        && ui->QB_CH_TypeName->text() == roleName(role))
        return;
    ui->QB_CH_TypeName->UpdateText();
    mShownRole = roleCode(mChannel);
    mShownLanguage = uiLanguage;
}

void CH_OutRoute::UpdateData()
{
    ui->QCH_B_Mute->SetSelected(currentImage.outputs[mChannel].soundOn == 0, false);
    showRole();
    UpdateZoneVisibility();
    UpdateZoneButton();
    UpdateLinkButton();
    // The role and link buttons write the data before they report: while the
    // data are locked they take no click at all.
    ui->QB_CH_TypeName->SetLocked(outputLinkGroups[mChannel] != 0 || dataLocked);
}

void CH_OutRoute::UpdateMuteButton()
{
    ui->QCH_B_Mute->SetSelected(currentImage.outputs[mChannel].soundOn == 0, true);
}

void CH_OutRoute::UpdateTypeName()
{
    showRole();
}

void CH_OutRoute::UpdateZoneButton()
{
    const bool zone2 = isZone2Channel(mChannel);
    ui->QBtn_zoneSwitch->setChecked(zone2);
    ui->QBtn_zoneSwitch->setText(zone2 ? tr("音区二") : tr("音区一"));
}

void CH_OutRoute::UpdateZoneVisibility()
{
    ui->QBtn_zoneSwitch->setVisible(systemBlock.multiZoneOn != 0);
}

void CH_OutRoute::UpdateLinkButton()
{
    // A refresh can change the model here: a channel without a role (code 0) is taken out of its
    // link group. UpdateData therefore calls this before it derives the role button's lock from
    // that group.
    if (roleCode(mChannel) != 0) {
        ui->QB_Link->setEnabled(!dataLocked);
        ui->QB_Link->setChecked(outputLinkGroups[mChannel] != 0);
    } else {
        ui->QB_Link->setEnabled(false);
        leaveLinkGroup(mChannel);
        ui->QB_Link->setChecked(false);
    }
    ui->QB_Link->UpdateText();
}

bool CH_OutRoute::IsZone2Checked() const
{
    return ui->QBtn_zoneSwitch->isChecked();
}

void CH_OutRoute::SetBridged(bool b)
{
    // The flag is kept even for rows without an overlay, since mouseReleaseEvent tests it. The
    // overlay is sized anew on each showing because the row may have been resized since
    // SetChannel.
    mBridged = b;
    if (!mOverlay)
        return;
    if (b) {
        mOverlay->setGeometry(0, 0, width(), height());
        mOverlay->show();
        mOverlay->raise();
    } else {
        mOverlay->hide();
    }
}

void CH_OutRoute::SetHighlighted(bool b)
{
    ui->QLabel_CH_Btn->SetSelected(b);
    // The frame follows currentChannel, not b: paintEvent compares the two channels when the
    // queued repaint runs, so currentChannel must be set by then.
    update();
}

void CH_OutRoute::LeaveLinkGroupForBridge()
{
    if ((mChannel != lastFirstUnitChannel && mChannel != lastCascadeChannel)
        || outputLinkGroups[mChannel] == 0)
        return;
    leaveLinkGroup(mChannel);
    ui->QB_Link->UpdateText();
    Slot_LinkClicked();
    SetHighlighted(false);
}

// Centred on the role button: between two selectors it lies in the gap
// between their role buttons, where no text is (under the name plate it
// would cover the power text).
int CH_OutRoute::MenuAnchorX(int width) const
{
    const QRect role = ui->QB_CH_TypeName->geometry();
    // QRect::right() is left + width - 1, hence the + 1. A role button at 40 with width 73 has
    // right 112; a menu 101 wide gets (40 + 112 + 1 - 101) / 2 = 26, and both centres lie at 76.5.
    return (role.left() + role.right() + 1 - width) / 2;
}

FreeLinkButton *CH_OutRoute::linkButton() const
{
    return ui->QB_Link;
}

void CH_OutRoute::retranslateUi()
{
    ui->QBtn_zoneSwitch->setText(QString());
    ui->QB_Link->setText(QString());
    ui->QB_CH_TypeName->RebuildMenu();
    UpdateZoneButton();
    ui->QB_Link->RebuildMenu();
}

void CH_OutRoute::SLOT_ZoneSwitch_Clicked()
{
    if (dataLocked) {
        // The button has already toggled itself when the click arrives, so a refused click must be
        // undone from the model.
        UpdateZoneButton();
        return;
    }
    setZone2(mChannel, ui->QBtn_zoneSwitch->isChecked());
    UpdateZoneButton();
    emit zoneChanged(mChannel);
}

void CH_OutRoute::Slot_LinkClicked()
{
    ui->QB_Link->setChecked(outputLinkGroups[mChannel] != 0);
    emit linkGroupChanged(mChannel);
    // Read after the emit, so that a group changed by a directly connected receiver still decides
    // the lock.
    ui->QB_CH_TypeName->SetLocked(outputLinkGroups[mChannel] != 0 || dataLocked);
}

void CH_OutRoute::On_CHType_Changed()
{
    applyDefaultChannelGain(mChannel);
    bool paired = false;
    // Pairing gives a role to mChannel + 1, which the last channel does not have.
    if (mChannel < lastCascadeChannel)
        paired = autoPairRole(mChannel);
    UpdateLinkButton();
    copyToBridgePartner(mChannel);
    assignDelayLinkGroups(delayLinkPreset);
    rememberCrossover(mChannel);
    // The paired channel took this channel's crossover with the copy.
    if (paired)
        rememberCrossover(mChannel + 1);
    emit roleChanged(mChannel, paired);
    updateMidFocusChannels();
}

void CH_OutRoute::on_QCH_B_Mute_clicked()
{
    // This button does not flip itself: IsSelected is still the state before the click. A muted
    // channel reads true here and is set to unmuted, whereas the zone handler reads the new state.
    const bool muted = ui->QCH_B_Mute->IsSelected();
    if (dataLocked) {
        UpdateMuteButton();
        return;
    }
    setChannelMuted(mChannel, !muted);
    ui->QCH_B_Mute->SetSelected(!muted, true);
    emit muteChanged(mChannel);
}

void CH_OutRoute::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (mChannel != currentChannel)
        return;
    QPainter p(this);
    p.setPen(frameColour);
    p.setBrush(frameFill);
    // The corners are inclusive and the pen adds a pixel: at width 200 the outline covers columns
    // 0 to 198 and leaves the last one free.
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 3, height() - 3)));
}

void CH_OutRoute::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The overlay is a plain QLabel, which passes mouse events on to its parent, so covering the
    // row is not enough and the flag must be tested too.
    if (event->button() == Qt::LeftButton && !mBridged)
        emit channelClicked(mChannel);
}
