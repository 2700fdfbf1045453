/*
 * Binds a fixed set of buttons and labels to output channels and keeps their mute, selected and
 * covered looks in step with the device data. UpdateData rebinds everything from the role places;
 * the narrower updates then work from the channel each button holds. A click goes the other way:
 * it writes the sound state through the delay rules, refreshes the mute looks and signals the
 * channels written. The selected look depends on the shared currentChannel.
 */
#include "delay/speakerform.h"
#include "ui_speakerform.h"

#include "delay/model/delaygroups.h"
#include "delay/model/speakerplaces.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "widgets/mutebutton.h"
#include "widgets/theme.h"

#include <QPainter>

namespace {

// Picture set of each row of speakerImageGroups: folder under the skin and prefix.
struct PictureSet
{
    const char *folder;
    const char *prefix;
};

// clang-format off
const PictureSet pictureSets[] = {
    { "Sound/Left/",   "L_Hight" },
    { "Sound/Left/",   "L_Gen" },
    { "Sound/Right/",  "R_Hight" },
    { "Sound/Right/",  "R_Gen" },
    { "Sound/Center/", "C_Hight" },
    { "Sound/Center/", "C_Gen" },
    { "Sound/Pass/",   "L_Pass" },
    { "Sound/Pass/",   "R_Pass" },
    { "Sound/Pass/",   "Pass" },
    { "Sound/Center/", "RC_Gen" },
    { "Sound/Center/", "R_Hight" },
    { "Sound/Backup/", "Backup" },
};
// clang-format on

// The six states in MuteButton::SetIcons order.
const char *const pictureStates[]
    = { "_Normal", "_Focus", "_Sel", "_Normal_Mute", "_Focus_Mute", "_Sel_Mute" };

const QString labelOpen = QStringLiteral("color:#fff;");
const QString labelCovered = QStringLiteral("color:#7e7e7e;");
// The picture sits a little right of the centre, under the car's mirrors.
constexpr int carOffsetX = 3;

} // namespace

SpeakerForm::SpeakerForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SpeakerForm)
{
    ui->setupUi(this);
    SetupButtons();
}

SpeakerForm::~SpeakerForm()
{
    delete ui;
}

void SpeakerForm::SetupButtons()
{
    // This order fixes the index used throughout: role r is at r - 1 for place A and carRoleCount
    // + r - 1 for place B. Role 5 gives 4 and 41, named QBtn_CHDelay_5 and QBtn_CHDelayB_5.
    for (const char *place : { "", "B" }) {
        for (int n = 1; n <= carRoleCount; ++n) {
            mAllButtons << findChild<MuteButton *>(
                QStringLiteral("QBtn_CHDelay%1_%2").arg(QLatin1String(place)).arg(n));
            mAllLabels << findChild<QLabel *>(
                QStringLiteral("QLabel_CHDelay%1_%2").arg(QLatin1String(place)).arg(n));
        }
    }
    for (QLabel *label : qAsConst(mAllLabels))
        label->setStyleSheet(labelOpen);
    for (MuteButton *b : qAsConst(mAllButtons))
        connect(b, &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);

    // Rows are matched by index, so pictureSets needs at least as many rows as speakerImageGroups,
    // in the same order.
    for (int g = 0; g < speakerImageGroups.size(); ++g) {
        const QString base = themeRoot + pictureSets[g].folder + pictureSets[g].prefix;
        QStringList paths;
        for (const char *state : pictureStates)
            paths << base + state;
        for (int role : speakerImageGroups[g]) {
            for (MuteButton *b : { mAllButtons[role - 1], mAllButtons[carRoleCount + role - 1] })
                b->SetIcons(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
        }
    }
}

void SpeakerForm::UpdateData()
{
    const QVector<RolePlaces> places = bindSpeakerPlaces();
    for (int k = 0; k < carRoleCount; ++k) {
        bindPlace(k, places[k].a);
        bindPlace(carRoleCount + k, places[k].b);
    }
    // A button may now stand for another channel: its selected look is
    // derived afresh, not kept from the channel it showed before.
    HighlightChannel(currentChannel);
}

void SpeakerForm::bindPlace(int i, const SpeakerPlace &place)
{
    MuteButton *b = mAllButtons[i];
    QLabel *label = mAllLabels[i];
    b->mChannel = place.channel;
    b->SetMuted(place.channel >= 0 && currentImage.outputs[place.channel].soundOn == 0, false);
    label->setText(place.channel >= 0 ? QStringLiteral("CH-%1").arg(place.channel + 1) : QString());
    b->setVisible(place.channel >= 0 && place.shown);
    // isVisibleTo asks whether the button would show if the form did. Plain isVisible is false
    // while the form is off screen and would hide the label for good.
    label->setVisible(b->isVisibleTo(this));
    setCovered(i, place.covered);
}

void SpeakerForm::setCovered(int i, bool covered)
{
    mAllButtons[i]->setEnabled(!covered);
    applyStyleSheet(mAllLabels[i], covered ? labelCovered : labelOpen);
}

void SpeakerForm::UpdateMuteIcons()
{
    for (MuteButton *b : qAsConst(mAllButtons)) {
        if (b->mChannel >= 0)
            b->SetMuted(currentImage.outputs[b->mChannel].soundOn == 0, false);
    }
}

void SpeakerForm::HighlightChannel(int ch)
{
    // The test for -1 keeps unbound buttons unselected even when ch is -1.
    for (MuteButton *b : qAsConst(mAllButtons))
        b->SetSelected(b->mChannel >= 0 && b->mChannel == ch);
    HighlightGroupMembers();
}

// Only adds to the selection, so members of a former group stay selected until HighlightChannel
// clears them. It goes by currentChannel, not by the channel given to HighlightChannel; callers
// must set that first for both to agree.
void SpeakerForm::HighlightGroupMembers()
{
    for (MuteButton *b : qAsConst(mAllButtons)) {
        if (b->mChannel >= 0 && shareDelayGroup(b->mChannel, currentChannel))
            b->SetSelected(true);
    }
}

void SpeakerForm::UpdateBridgeButtons()
{
    QVector<int> channels;
    for (const MuteButton *b : qAsConst(mAllButtons))
        channels << b->mChannel;
    // The list runs through places A, then B, and the search only goes forward: a leader at A
    // finds its follower at A before one at B, while a leader at B finds only later B buttons.
    const QVector<CoverLook> looks = coverLooks(channels);
    for (int i = 0; i < looks.size(); ++i) {
        // CoverKept leaves the look bindPlace gave, so this may run without a rebind.
        if (looks[i] != CoverKept)
            setCovered(i, looks[i] == CoverCovered);
    }
}

void SpeakerForm::DelayBtnClicked()
{
    const auto *b = qobject_cast<MuteButton *>(sender());
    // Locked data takes no edit, here as on the strips.
    if (!b || b->mChannel < 0 || dataLocked)
        return;
    const int ch = b->mChannel;
    // A muted button asks for sound on, an unmuted one for sound off. The write may reach other
    // channels, so every bound button is refreshed afterwards.
    const QVector<int> written = setChannelSoundOn(ch, b->IsMuted());
    UpdateMuteIcons();
    emit muteChanged(written);
}

void SpeakerForm::paintEvent(QPaintEvent *)
{
    if (mCarPixmap.isNull())
        mCarPixmap = scaledPixmap(themePublicDir + "che");
    QPainter p(this);
    // A form 400 wide and a picture 300 wide give x = 50 + 3 = 53.
    p.drawPixmap((width() - mCarPixmap.width()) / 2 + carOffsetX, 0, mCarPixmap);
}
