/*
 * Builds the delay strips and wires them and the car picture to the shared data model. Edits come
 * in as signals from a strip or the car; the handlers refresh the other views of the same channels
 * and pass the change on as signals of the page. The Update methods go the other way and bring the
 * views in line with global state such as currentChannel, the delay groups and the cascade view,
 * so that state must be set before they are called.
 */
#include "delay/delayform.h"
#include "ui_delayform.h"

#include "delay/model/delaygroups.h"
#include "delay/singledelayform.h"
#include "delay/speakerform.h"
#include "device/globaldata.h"
#include "device/roles.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int stripSpacing = 5;
constexpr int carWidth = 550;
constexpr int carHeight = 640;
// The picture shows the current channel once the main window has bound it.
constexpr int firstHighlightMs = 500;
constexpr int cornerRadius = 4;
const QColor pageColour("#171d24");

// Whether strip ch belongs to the unit in view.
bool stripShown(int ch)
{
    // Without a cascaded unit the first unit's strips show, whatever deviceView holds.
    const bool secondUnit = ch >= unitChannelCount;
    return cascadePresent && deviceView == cascadedUnitView ? secondUnit : !secondUnit;
}

} // namespace

DelayForm::DelayForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DelayForm)
{
    ui->setupUi(this);
    SetupStrips();
}

DelayForm::~DelayForm()
{
    // Another page may have registered itself since, and its pointer must stay.
    if (delayFormInstance == this)
        delayFormInstance = nullptr;
    delete ui;
}

void DelayForm::SetupStrips()
{
    delayFormInstance = this;
    for (QWidget *column : { ui->widget_delay_left, ui->widget_delay_right }) {
        auto *box = new QVBoxLayout(column);
        box->setSpacing(stripSpacing);
        box->setContentsMargins(0, 0, 0, 0);
    }
    for (int i = 0; i < outputChannelCount; ++i) {
        // Even channels go left and odd ones right, so channels 0 and 1 head the two columns.
        QWidget *column = i % 2 ? ui->widget_delay_right : ui->widget_delay_left;
        auto *strip = new SingleDelayForm(column);
        column->layout()->addWidget(strip);
        strip->SetChannel(i);
        connect(strip, &SingleDelayForm::clicked, this, &DelayForm::SLOT_ChannelID_Changed);
        connect(strip, &SingleDelayForm::groupClicked, this, &DelayForm::Slot_updatelink_changed);
        connect(strip, &SingleDelayForm::delaysChanged, this, [this](const QVector<int> &written) {
            for (int ch : written)
                UpdateChannel(ch);
        });
        connect(strip, &SingleDelayForm::muteChanged, this, &DelayForm::onStripMute);
        connect(strip, &SingleDelayForm::polarityChanged, this, &DelayForm::polarityChanged);
        strip->setVisible(i < unitChannelCount);
        mStrips[i] = strip;
    }
    mStrips[currentChannel]->SetSelected(true);
    connect(ui->widget_car, &SpeakerForm::muteChanged, this, &DelayForm::onCarMute);
    // With this page as context, the call is dropped if the page is destroyed first. The channel
    // is read when the timer fires, not now.
    QTimer::singleShot(
        firstHighlightMs, this, [this] { ui->widget_car->HighlightChannel(currentChannel); });
    ui->widget_car->setFixedSize(int(carWidth * uiScale), int(carHeight * uiScale));
}

void DelayForm::retranslateUi()
{
    for (SingleDelayForm *strip : mStrips)
        strip->retranslateUi();
}

void DelayForm::UpdateData()
{
    ui->widget_car->UpdateData();
    for (SingleDelayForm *strip : mStrips) {
        strip->UpdateLabels();
        strip->UpdateData(true);
    }
    // The groups may have changed with the data (a role change gives every
    // channel a group of its own): no strip keeps the look of a member.
    HighlightGroupStrips();
}

void DelayForm::UpdateChannel(int ch)
{
    mStrips[ch]->UpdateData(true);
}

void DelayForm::UpdateMute(int ch, bool carOnly)
{
    ui->widget_car->UpdateMuteIcons();
    if (carOnly)
        return;
    // The covered half of a pair is the next channel and shares its leader's mute, so both buttons
    // are refreshed.
    if (isBridgedChannel(ch, true))
        mStrips[ch + 1]->UpdateMuteButton();
    mStrips[ch]->UpdateMuteButton();
}

void DelayForm::ClearGroupButtons()
{
    for (SingleDelayForm *strip : mStrips)
        strip->ClearGroupButtons();
}

void DelayForm::UpdateGroupHighlight(int ch)
{
    ui->widget_car->HighlightChannel(ch);
    HighlightGroupStrips();
}

void DelayForm::HighlightGroupStrips()
{
    for (int i = 0; i < outputChannelCount; ++i) {
        // shareDelayGroup is false for a channel and itself, so without this test the current
        // strip would lose its selection.
        if (i != currentChannel)
            mStrips[i]->SetSelected(shareDelayGroup(i, currentChannel));
    }
}

// Acts on the channel that is current at the call: clear the old strip with false before
// currentChannel changes, then call with true, which also renews the group highlight.
void DelayForm::SetChannelSelected(bool on)
{
    mStrips[currentChannel]->SetSelected(on);
    if (on)
        UpdateGroupHighlight(currentChannel);
}

void DelayForm::UpdateCascade()
{
    for (int i = 0; i < outputChannelCount; ++i) {
        mStrips[i]->setVisible(stripShown(i));
        mStrips[i]->UpdateCascadeGroups();
    }
    ui->widget_car->UpdateData();
}

void DelayForm::UpdateBridge(int ch)
{
    for (int i = 0; i < outputChannelCount; ++i) {
        // A negative ch stands for all covered positions; otherwise just strip ch is refreshed.
        if (ch == i || (ch < 0 && isCoveredPosition(i)))
            mStrips[i]->UpdateBridge(true);
    }
    ui->widget_car->UpdateBridgeButtons();
    // A pair bridged meanwhile took its leader's mute, as the covered strip shows.
    ui->widget_car->UpdateMuteIcons();
}

void DelayForm::onStripMute(const QVector<int> &channels)
{
    emit channelsMuteChanged(channels);
    // The covered strip of a pair shows its mute too, under the cover.
    for (int ch : channels.mid(1))
        UpdateChannel(ch);
    // The list must not be empty. The strip of its first channel gets no refresh here, only the
    // car does.
    UpdateMute(channels.first(), true);
}

void DelayForm::onCarMute(const QVector<int> &channels)
{
    // The first channel goes out as channelEdited and the rest as channelsMuteChanged, which is
    // emitted with an empty list when there is no second channel.
    emit channelsMuteChanged(channels.mid(1));
    emit channelEdited(channels.first());
    for (int ch : channels)
        UpdateChannel(ch);
}

void DelayForm::SLOT_ChannelID_Changed(int ch)
{
    if (ch != currentChannel)
        emit channelClicked(ch);
}

void DelayForm::Slot_updatelink_changed()
{
    UpdateGroupHighlight(currentChannel);
}

void DelayForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(pageColour);
    p.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}
