/*
 * Shows the preset slots as buttons and turns clicks on them into recalling, saving or deleting a
 * slot. Buttons go by a 0-based index while slots and systemBlock.currentPreset count from 1, so
 * the code adds or subtracts one where the two meet. The constructor collects the buttons;
 * UpdatePresetNames later gives them their texts and, with a device session, the selection.
 * Signals of the online button swap it with a hint, report a failed download, or lead to
 * sceneLoadRequested once the user agrees.
 */
#include "presets/mcupreset_load_save_dlg.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "presets/model/onlinepresets.h"
#include "presets/model/presetslots.h"
#include "presets/pg_online.h"
#include "presets/savedlg.h"
#include "ui_mcupreset_load_save_dlg.h"
#include "widgets/mypushbutton.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <memory>

namespace {

// Rounded panel ground, in absolute pixels.
constexpr int panelRadius = 10;
const QColor panelColour(0x17, 0x1d, 0x24);
// The online button's design minimum size.
constexpr int onlineButtonWidth = 90;
constexpr int onlineButtonHeight = 24;

// The button looks of one and of two listening zones.
struct ZoneLook
{
    int textTopMargin;
    const char *normal;
    const char *selected;
    // Left and right content margin of the whole panel, not of a button.
    int sideMargin;
};
// clang-format off
const ZoneLook zoneLooks[] = {
    { 10, "MCUPreset/Normal_nav",  "MCUPreset/Focus_nav",  30 },
    {  5, "MCUPreset/Normal_nav2", "MCUPreset/Focus_nav2", 20 },
};
// clang-format on
constexpr int panelVerticalMargin = 9;

const QColor slotTextColour(0xcb, 0xd3, 0xdb);
const QColor slotSelectedColour(0x3d, 0xa6, 0xff);

} // namespace

MCUPreset_Load_Save_Dlg::MCUPreset_Load_Save_Dlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MCUPreset_Load_Save_Dlg)
{
    ui->setupUi(this);
    // These flags name no window type, which takes away QDialog's own Qt::Dialog: given a parent,
    // the panel is embedded in it as a child widget instead of opening as a window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    mSlotPrefix = tr("预置");
    ui->label_Nav_ico->setPixmap(scaledPixmap(themePublicDir + "nav_bar"));
    // The products are cut to whole pixels: a scale of 1.25 gives 112 by 30.
    ui->QBtn_PG_Menu->setMinimumSize(
        int(onlineButtonWidth * uiScale), int(onlineButtonHeight * uiScale));

    connect(ui->QBtn_PG_Menu, &PG_Online::networkStatus, this,
        &MCUPreset_Load_Save_Dlg::Slot_CheckNetwork_Status);
    connect(ui->QBtn_PG_Menu, &PG_Online::downfail, this,
        &MCUPreset_Load_Save_Dlg::Slot_Download_Failed);
    connect(ui->QBtn_PG_Menu, &PG_Online::downloadOver, this,
        &MCUPreset_Load_Save_Dlg::Slot_DownloadFile_Over);

    showOnlineHint();

    // A button's position in this list is its slot number less one, so the order of the form's
    // children decides which slot each button serves. A further myPushButton in the form would be
    // taken for a slot too.
    mPresetButtons = findChildren<myPushButton *>();
    for (myPushButton *b : qAsConst(mPresetButtons)) {
        // Must match the initial false of mTwoZoneLook; otherwise UpdateButtonLayout would take
        // the pictures for up to date and skip the first change.
        setButtonLook(b, false);
        b->SetTextColors(slotTextColour, slotTextColour, slotSelectedColour, QColor());
        b->SetDrawBackground(true);
        connect(b, &QPushButton::clicked, this, &MCUPreset_Load_Save_Dlg::OnClickPresetBtn);
    }
}

MCUPreset_Load_Save_Dlg::~MCUPreset_Load_Save_Dlg()
{
    delete ui;
}

void MCUPreset_Load_Save_Dlg::setButtonLook(myPushButton *button, bool twoZones)
{
    const ZoneLook &look = zoneLooks[twoZones ? 1 : 0];
    const QString normal = themeRoot + look.normal;
    button->SetIcons(normal, normal, themeRoot + look.selected, QString(), QString(), QString());
    button->SetTextTopMargin(look.textTopMargin);
}

void MCUPreset_Load_Save_Dlg::setSlotText(int index, const QString &text)
{
    // The index is not checked here: callers pass 0 to the number of buttons less one.
    mPresetButtons[index]->SetTexts(text, QString());
    // The text is drawn, not the button's own: screen readers get it here.
    mPresetButtons[index]->setAccessibleName(text);
}

void MCUPreset_Load_Save_Dlg::retranslateUi()
{
    // The form's texts are reset first, so the hint has to be set again after them, and the prefix
    // is renewed before UpdatePresetNames builds names from it.
    ui->retranslateUi(this);
    showOnlineHint();
    mSlotPrefix = tr("预置");
    UpdatePresetNames();
    ui->QBtn_PG_Menu->buildMenu();
}

PG_Online *MCUPreset_Load_Save_Dlg::onlineButton() const
{
    return ui->QBtn_PG_Menu;
}

// Without a service there is nothing to fetch whatever the network does:
// the hint in place of the online button says so.
void MCUPreset_Load_Save_Dlg::showOnlineHint()
{
    if (onlineServiceConfigured())
        return;
    ui->label_OnlineTies->setText(tr("*未配置在线音效服务"));
    // No probe runs to report the network: the hint stands from the start.
    Slot_CheckNetwork_Status(false);
}

void MCUPreset_Load_Save_Dlg::Slot_CheckNetwork_Status(bool islink)
{
    // Exactly one of the two is shown at a time, the hint taking over when the link is down.
    ui->QBtn_PG_Menu->setVisible(islink);
    ui->label_OnlineTies->setVisible(!islink);
}

void MCUPreset_Load_Save_Dlg::Slot_Download_Failed()
{
    showMessage(tr("音效下载失败"), MessageTips, ButtonsNone, noticeCloseMs);
}

void MCUPreset_Load_Save_Dlg::Slot_DownloadFile_Over(
    const QString &m_title, const QString &m_file, int mPGID)
{
    if (showMessage(tr("确定应用在线音效？\n(所有设置将会丢失)"), MessageTips, ButtonsOkCancel, 0)
        != 1)
        return;
    emit sceneLoadRequested(m_title, m_file, mPGID);
}

void MCUPreset_Load_Save_Dlg::UpdateButtonLayout()
{
    const bool twoZones = systemBlock.multiZoneOn != 0;
    // Every refresh asks; the pictures change only with the zone count.
    if (twoZones != mTwoZoneLook) {
        mTwoZoneLook = twoZones;
        for (myPushButton *b : qAsConst(mPresetButtons))
            setButtonLook(b, twoZones);
    }
    // The margins are set on every call, even when the pictures stay: 30 at each side for one
    // zone, 20 for two.
    const int side = zoneLooks[twoZones ? 1 : 0].sideMargin;
    setContentsMargins(side, panelVerticalMargin, side, panelVerticalMargin);
}

void MCUPreset_Load_Save_Dlg::UpdatePresetNames()
{
    // Index 2 shows the prefix and 3 when there is no session or the slot's name is empty. Without
    // a session the selection stays as it was.
    for (int i = 0; i < mPresetButtons.size(); ++i) {
        const QString numbered = mSlotPrefix + QString::number(i + 1);
        if (!deviceSession) {
            setSlotText(i, numbered);
            continue;
        }
        const QString name = presetSlotName(i + 1);
        setSlotText(i, translatePresetName(name.isEmpty() ? numbered : name));
    }
    if (deviceSession)
        SetCurrentPreset(systemBlock.currentPreset - 1);
}

void MCUPreset_Load_Save_Dlg::SetCurrentPreset(int index)
{
    for (int i = 0; i < mPresetButtons.size(); ++i)
        mPresetButtons[i]->SetSelected(i == index, true);
}

int MCUPreset_Load_Save_Dlg::currentPreset() const
{
    for (int i = 0; i < mPresetButtons.size(); ++i) {
        if (mPresetButtons[i]->IsSelected())
            return i;
    }
    return -1;
}

void MCUPreset_Load_Save_Dlg::OnClickPresetBtn()
{
    // All slot buttons share this handler, so the sender tells which was clicked; a direct call
    // has no sender and does nothing.
    auto *button = qobject_cast<myPushButton *>(sender());
    if (!button)
        return;
    if (!deviceSession) {
        // A checkable button has already toggled itself when clicked arrives, so flipping it again
        // restores its state from before the click.
        button->setChecked(!button->isChecked());
        showMessage(tr("未连接设备"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    const int choice = showMessage(tr("请选择操作方式"), MessageTips, ButtonsSaveRecall, 0);
    if (choice == ChoiceSkipOrClosed) {
        // Nothing was chosen, so the selection goes back to the slot in use.
        SetCurrentPreset(systemBlock.currentPreset - 1);
        return;
    }
    const int index = mPresetButtons.indexOf(button);
    if (choice == ChoiceNext)
        recallPreset(index);
    else
        savePreset(index + 1);
}

void MCUPreset_Load_Save_Dlg::recallPreset(int index)
{
    recallPresetSlot(index + 1);
    SetCurrentPreset(index);
}

void MCUPreset_Load_Save_Dlg::savePreset(int slot)
{
    // Until the save is accepted, the clicked button appears selected only if its slot is already
    // the current one; cancelling leaves it that way.
    mPresetButtons[slot - 1]->SetSelected(slot == systemBlock.currentPreset, true);
    auto dialog = std::make_unique<SaveDlg>(window());
    dialog->setSlot(slot);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The link may have ended while the dialog was open.
    storePresetSlot(slot);
    setSlotText(slot - 1, dialog->mName);
    SetCurrentPreset(slot - 1);
}

void MCUPreset_Load_Save_Dlg::mousePressEvent(QMouseEvent *event)
{
    // Presses of other mouse buttons end here, as QDialog's own handler is not called.
    if (event->button() != Qt::RightButton)
        return;
    // The pointer's position plays no part, and without a focused slot button nothing is deleted.
    for (int i = 0; i < mPresetButtons.size(); ++i) {
        if (mPresetButtons[i]->hasFocus()) {
            deletePreset(i + 1);
            return;
        }
    }
}

void MCUPreset_Load_Save_Dlg::deletePreset(int slot)
{
    const QString question = tr("确定删除预置") + QString::number(slot) + tr("？");
    if (showMessage(question, MessageTips, ButtonsOkCancel, 0) != 1)
        return;
    // Checked after the question, so that a session which ended while it stood open is noticed
    // before the slot is touched.
    if (!deviceSession) {
        showMessage(tr("未连接设备"), MessageTips, ButtonsNone, noticeCloseMs);
        return;
    }
    const bool wasCurrent = deletePresetSlot(slot);
    // The button falls back to its numbered text, the same that UpdatePresetNames gives a slot
    // with an empty name.
    setSlotText(slot - 1, mSlotPrefix + QString::number(slot));
    if (wasCurrent)
        emit currentPresetDeleted();
}

void MCUPreset_Load_Save_Dlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(panelColour);
    // rect() includes the content margins, so the colour also fills the border that
    // UpdateButtonLayout keeps around the buttons.
    p.drawRoundedRect(rect(), panelRadius, panelRadius);
}
