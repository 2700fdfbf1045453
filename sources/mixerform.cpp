/*
 * Lays out the mix page: row labels and signal lamps on the left, the matrix of cells beside them,
 * and the input mode and unit switches on top. InitMixData and UpdateCascadeView refresh the page
 * from the global state. Label geometry drives the rest: paintEvent derives the brackets, icons
 * and lamp positions from it, and LayoutLamps later moves the lamp widgets there. Row labels are
 * kept by label number, not by screen row, so code starting from a row goes through
 * rowLabelNumbers.
 */
#include "sources/mixerform.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "sources/mixmatrix.h"
#include "sources/model/inputlamps.h"
#include "sources/model/mixrows.h"
#include "widgets/buttonrules.h"
#include "widgets/showmessage.h"
#include "widgets/signalwidget.h"
#include "widgets/switchbutton.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int designWidth = 1250;
constexpr int designHeight = 592;
constexpr int hiLevelRows = 12;
constexpr int routeStretch = 10;
constexpr int lampSize = 10;
constexpr int lampLayoutDelayMs = 50;
constexpr int switchDesignWidth = 167;
constexpr int switchHeight = 22;
constexpr int switchCornerRadius = 2;
// Room either side of each half's text, at scale 1: the two texts never read
// as one word.
constexpr int switchTextMargin = 6;
constexpr int pageMargin = 9;
constexpr int passiveActiveMode = 0; // the switch's texts: passive and active input
const QColor pageColour("#171d24");
const QColor bracketColour("#2f3740");

// The row labels in screen order: their numbers follow the stored order.
// clang-format off
const int rowLabelNumbers[mixRowCount] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                           13, 14, 15, 16, 19, 20, 17, 18, 21, 22 };
// clang-format on
const char *const namedRowTexts[mixRowCount - hiLevelRows] = {
    QT_TRANSLATE_NOOP("MixerForm", "低电平左"),
    QT_TRANSLATE_NOOP("MixerForm", "低电平右"),
    QT_TRANSLATE_NOOP("MixerForm", "光纤左"),
    QT_TRANSLATE_NOOP("MixerForm", "光纤右"),
    QT_TRANSLATE_NOOP("MixerForm", "同轴左"),
    QT_TRANSLATE_NOOP("MixerForm", "同轴右"),
    QT_TRANSLATE_NOOP("MixerForm", "蓝牙左"),
    QT_TRANSLATE_NOOP("MixerForm", "蓝牙右"),
    QT_TRANSLATE_NOOP("MixerForm", "USB AUDIO左"),
    QT_TRANSLATE_NOOP("MixerForm", "USB AUDIO右"),
};

// A group's bracket: the row labels (by label number) and factors of its top
// and bottom, and whether the top is the label's vertical centre.
struct LampGroup
{
    // Label numbers count from 1; subtracting 1 gives the index in mRowLabels.
    int topLabel;
    // Multiplies the label's y within the form, so the shift grows down the page: 1.031 moves y
    // 400 to 412, but y 100 only to 103.
    double topFactor;
    bool topAtCentre;
    int bottomLabel;
    double bottomFactor;
    int iconLift; // pixels the icon sits above the bracket's centre, at scale 1
};
// clang-format off
const LampGroup lampGroups[inputLampCount] = {
    { 1,  1.025, true,  12, 1.04,  2 },
    { 13, 1.031, false, 14, 1.036, 0 },
    { 15, 1.032, false, 16, 1.032, 2 },
    { 19, 1.028, false, 20, 1.032, 2 },
    { 17, 1.028, false, 18, 1.03,  2 },
    { 21, 1.024, false, 22, 1.026, 2 },
};
// clang-format on
// A group's lamp stands this far right of its icon, on the icon's vertical
// centre, in a column of its own between the brackets and the row labels,
// so that it covers no label, at scale 1.
constexpr int lampGap = 2;
constexpr int lampColumn = 6;
// Room left of the row labels for the brackets, group icons and lamps, and
// above and below them, so that each label stands beside its row of cells
// (whose routes end in two labels), at scale 1.
constexpr int labelColumnLeft = 30 + lampColumn;
constexpr int labelColumnTop = 2;
constexpr int labelColumnBottom = 35;
constexpr int bracketGap = 10;
const QString subLabelSpace = QStringLiteral(" ");
// The narrowest the label column is, at scale 1.
constexpr int labelColumnMinimum = 70;

int scaled(double size)
{
    // Cuts towards zero instead of rounding: 11 at a scale of 1.25 gives 13.
    return int(size * uiScale);
}

} // namespace

MixerForm::MixerForm(QWidget *parent)
    : QWidget(parent)
{
    // Lets a mix cell reach the form to refresh its bridge partner; the form built last holds the
    // place.
    mixerFormInstance = this;
    BuildForm();
    InitControls();
}

MixerForm::~MixerForm()
{
    // A newer form may have taken the place, and its pointer must survive the end of this one.
    if (mixerFormInstance == this)
        mixerFormInstance = nullptr;
}

void MixerForm::BuildForm()
{
    setObjectName(QStringLiteral("MixerForm"));
    resize(designWidth, designHeight);
    setWindowTitle(QStringLiteral("Form"));
    QBtn_switch_MS = new QPushButton(this);
    QBtn_switch_MS->setObjectName(QStringLiteral("QBtn_switch_MS"));
    QBtn_switch_MS->setCursor(Qt::PointingHandCursor);
    widget_model_switch = new SwitchButton(this);
    widget_model_switch->setObjectName(QStringLiteral("widget_model_switch"));
    widget_model_switch->setMinimumSize(switchDesignWidth, 21);
    widget_mixer_content = new MixMatrix(this);
    widget_mixer_content->setObjectName(QStringLiteral("widget_mixer_content"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setContentsMargins(27, 0, 0, 0);
    top->addWidget(QBtn_switch_MS);
    top->addSpacing(30);
    top->addWidget(widget_model_switch);
    top->addSpacing(40);
    top->addStretch();
    grid->addLayout(top, 0, 0);

    auto *matrix = new QHBoxLayout;
    matrix->setObjectName(QStringLiteral("horizontalLayout"));
    matrix->setSpacing(8);
    auto *labels = new QVBoxLayout;
    labels->setObjectName(QStringLiteral("verticalLayout"));
    labels->setSpacing(0);
    // The icons and lamps left of the labels and the rows grow with the UI.
    labels->setContentsMargins(
        scaled(labelColumnLeft), scaled(labelColumnTop), 0, scaled(labelColumnBottom));
    // Labels are added in screen order but named by number: row index 16 holds label_Mixer_19, and
    // row index 18 holds label_Mixer_17.
    for (int row = 0; row < mixRowCount; ++row) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("label_Mixer_%1").arg(rowLabelNumbers[row]));
        labels->addWidget(label);
    }
    // The labels share one vertical layout, so the minimum width of one widens the whole column.
    findChild<QLabel *>(QStringLiteral("label_Mixer_1"))->setMinimumWidth(labelColumnMinimum);
    matrix->addLayout(labels);
    matrix->addWidget(widget_mixer_content, routeStretch);
    grid->addLayout(matrix, 1, 0);
    // Links on_QBtn_switch_MS_clicked by name, so the button must exist and carry its object name
    // by now.
    QMetaObject::connectSlotsByName(this);
}

void MixerForm::InitControls()
{
    widget_model_switch->SetMode(passiveActiveMode);
    widget_model_switch->SetCornerRadius(switchCornerRadius);
    // Fills the list by number, so that label n is found at n - 1 wherever it stands on screen.
    for (int n = 1; n <= mixRowCount; ++n) {
        auto *label = findChild<QLabel *>(QStringLiteral("label_Mixer_%1").arg(n));
        label->setStyleSheet(QStringLiteral("color:#85a3c2"));
        mRowLabels.append(label);
    }
    // Each pass adds one entry to four lists, which keeps a lamp, its position, its icon and its
    // icon rectangle at the same index.
    for (const InputLamp &lamp : inputLamps) {
        auto *widget = new SignalWidget(this);
        widget->hide();
        mLamps.append(widget);
        // A starting place, used until the first paint works out the real one.
        mLampPositions.append(QPoint(lamp.startX, lamp.startY));
        mIconRects.append(QRect());
        mLampIcons.append(scaledPixmap(themeRoot + QLatin1String(lamp.icon)));
    }
    for (int row = 0; row < hiLevelRows; ++row) {
        auto *sub = new QLabel(QStringLiteral("(H%1)").arg(row + 1), this);
        sub->setStyleSheet(QStringLiteral("color:#7a8693;"));
        sub->setAlignment(Qt::AlignCenter);
        sub->hide();
        mSubLabels.append(sub);
    }
    // Needs the row labels and sub-labels, since it sets and measures their texts by index.
    retranslateUi();
    InitMixData();
    // Connected after InitMixData has set the switch, so showing the stored mode at start cannot
    // reach the slot.
    connect(
        widget_model_switch, &SwitchButton::changeType, this, &MixerForm::Slot_ModelSwitch_Changed);
    const int margin = scaled(pageMargin);
    setContentsMargins(margin, margin, margin, margin);
}

void MixerForm::InitMixData()
{
    widget_mixer_content->UpdateMixData();
    widget_model_switch->SetState(inputModeFlag());
    UpdateBridgeState(-1);
    emit navigationChanged();
}

void MixerForm::UpdateCascadeView()
{
    // The second unit's matrix needs both a cascade and a view other than the first unit's.
    widget_mixer_content->ShowSecondUnit(cascadePresent && deviceView != firstUnitView);
    QBtn_switch_MS->setVisible(cascadePresent != 0);
    UpdateMasterSlaveView();
    UpdateBridgeState(-1);
}

void MixerForm::UpdateMasterSlaveView()
{
    const bool firstUnit = deviceView == firstUnitView;
    // A sub-label stands on its row's line after the row's text: the label
    // column is as wide as the widest of both.
    int widest = labelColumnMinimum;
    for (int i = 0; i < hiLevelRows; ++i) {
        // The first unit counts 1 to 12 and the second 13 to 24. The second unit's first row thus
        // reads 13, with (H1) as its sub-label.
        mRowLabels[i]->setText(
            tr("高电平") + QString::number(firstUnit ? i + 1 : i + 1 + hiLevelRows));
        mSubLabels[i]->setVisible(!firstUnit);
        // A text ending at 64, space included, with a sub-label 25 wide needs 89, which replaces
        // the minimum of 70.
        if (!firstUnit)
            widest = qMax(widest, subLabelLeft(i) + subLabelWidth(i));
    }
    // Set on every call, so the column can shrink back to 70 when the first unit is shown again.
    mRowLabels[0]->setMinimumWidth(widest);
    QBtn_switch_MS->setText(firstUnit ? tr("主机") : tr("从机"));
}

void MixerForm::UpdateBridgeState(int ch)
{
    widget_mixer_content->UpdateBridgeState(ch);
    // The delay gives the event loop time to settle the layout and repaint, because LayoutLamps
    // reads the label geometry and the positions that paintEvent leaves. With this form as
    // context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(lampLayoutDelayMs, this, &MixerForm::LayoutLamps);
}

void MixerForm::UpdateRouteType(int ch)
{
    widget_mixer_content->UpdateRouteType(ch);
}

void MixerForm::UpdateSignalLamps()
{
    for (int i = 0; i < inputLampCount; ++i) {
        // An input without signal is passed over, not switched off; going dark is left to the
        // lamp's own StartAutoOff, called again at each update with signal.
        if (!isSignalLevel(lampData[inputLamps[i].statusByte]))
            continue;
        // Blinking is started only on a hidden lamp, so a steady signal does not restart it at
        // every update.
        if (mLamps[i]->isHidden()) {
            mLamps[i]->show();
            mLamps[i]->SetBlink(true);
        }
        mLamps[i]->StartAutoOff();
    }
}

void MixerForm::retranslateUi()
{
    // The texts follow the screen rows and the labels their numbers: row index 16 takes text 4 and
    // puts it on label 19, at index 18 of the list.
    for (int row = hiLevelRows; row < mixRowCount; ++row)
        mRowLabels[rowLabelNumbers[row] - 1]->setText(tr(namedRowTexts[row - hiLevelRows]));
    widget_model_switch->UpdateTexts();
    // Measures the button texts, so it has to follow their update.
    sizeModeSwitch();
    // The cells' tool tips are translated as they are shown.
    UpdateMasterSlaveView();
    UpdateRouteType(-1);
}

void MixerForm::sizeModeSwitch()
{
    QPushButton *left = widget_model_switch->leftButton();
    QPushButton *right = widget_model_switch->rightButton();
    // Applies the style first, as the font could otherwise still change after it was measured. The
    // left button's font serves for both texts.
    left->ensurePolished();
    const QFontMetrics metrics(left->font());
    const int widest
        = qMax(metrics.horizontalAdvance(left->text()), metrics.horizontalAdvance(right->text()));
    widget_model_switch->setFixedSize(
        switchWidth(scaled(switchDesignWidth), widest, scaled(switchTextMargin)),
        scaled(switchHeight));
}

void MixerForm::Slot_ModelSwitch_Changed(int m_type)
{
    // No question is asked if the mode is already the stored one. This also ends the call that
    // could follow from setting the switch back after a refusal.
    if ((m_type != 0) == inputModeFlag())
        return;
    const int buttons = uiLanguage == LanguageChinese ? ButtonsOkCancel : ButtonsYesNo;
    const bool confirmed
        = showMessage(tr("切换模式将清空已设置的数据，确认继续？"), MessageTips, buttons, 0) == 1;
    if (!confirmed) {
        // The switch already shows the refused mode, so it is returned to the stored one.
        widget_model_switch->SetState(inputModeFlag());
        return;
    }
    setInputModeFlag(m_type != 0);
    systemBlock.currentPreset = 0;
    // Every channel gets its defaults before any pair is copied. In a single loop, copying channel
    // 0 to its partner 1 would be undone when channel 1 then received its own defaults.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        applyDefaultInputMix(ch);
    // The covered half of a bridged pair follows its leader, not its own role.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        copyToBridgePartner(ch);
    // Reloads the matrix, the switch and the bridge display from the data just replaced.
    InitMixData();
}

void MixerForm::on_QBtn_switch_MS_clicked()
{
    // Only reports the wish; deviceView is not changed here, and the new view appears when
    // UpdateCascadeView is called.
    emit deviceViewToggled();
}

int MixerForm::subLabelLeft(int row) const
{
    const QLabel *label = mRowLabels[row];
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    // Relative to the label, as the end of its text plus one space; LayoutLamps adds the label's
    // own left edge.
    return label->contentsRect().left() + metrics.horizontalAdvance(label->text())
        + metrics.horizontalAdvance(subLabelSpace);
}

int MixerForm::subLabelWidth(int row) const
{
    mSubLabels[row]->ensurePolished();
    return QFontMetrics(mSubLabels[row]->font()).horizontalAdvance(mSubLabels[row]->text());
}

void MixerForm::LayoutLamps()
{
    // Sub-labels are siblings of the row labels, not part of their layout, so they are placed by
    // hand whenever the rows may have moved.
    for (int i = 0; i < hiLevelRows; ++i) {
        const QRect r = mRowLabels[i]->geometry();
        mSubLabels[i]->setGeometry(
            r.left() + subLabelLeft(i), r.top(), subLabelWidth(i), r.height());
    }
    for (int i = 0; i < inputLampCount; ++i)
        mLamps[i]->setGeometry(QRect(mLampPositions[i], QSize(scaled(lampSize), scaled(lampSize))));
}

// Besides drawing, stores each icon's rectangle and lamp position. The lamps themselves are moved
// later by LayoutLamps.
void MixerForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pageColour);
    painter.drawRoundedRect(rect(), 3, 3);
    painter.setPen(QPen(bracketColour, 1));
    painter.setBrush(Qt::NoBrush);
    // At scale 1, labels at x 50 give xL 34, where the bracket opens, and xB 24 for its upright.
    const int xL = int(mRowLabels[0]->x() - (bracketGap + lampColumn) * uiScale);
    const int xB = xL - scaled(bracketGap);
    const int iconX = int(xL - bracketGap * uiScale);
    for (int i = 0; i < inputLampCount; ++i) {
        const LampGroup &g = lampGroups[i];
        const QRect top = mRowLabels[g.topLabel - 1]->geometry();
        const double topY = g.topAtCentre ? top.center().y() + 0.5 : top.top();
        const int t = int(topY * g.topFactor);
        // Measured from the top edge of the bottom label, not its lower edge: 300 times 1.04 ends
        // the bracket at 312.
        const int b = int(mRowLabels[g.bottomLabel - 1]->geometry().top() * g.bottomFactor);
        painter.drawLine(xL, t, xB, t);
        painter.drawLine(xB, t, xB, b);
        painter.drawLine(xB, b, xL, b);
        const QPixmap &icon = mLampIcons[i];
        const int half = icon.width() / 2;
        // The two centres agree at scale 1 but can differ by a pixel through rounding: at 1.25
        // with xL 50, xB is 38 and iconX 37.
        const int centreX = i == 0 ? xB : iconX;
        // Half the width also centres the icon vertically, which suits square pictures. From 51 to
        // 312, a 20-pixel icon with a lift of 2 starts at y 169.
        const QPoint corner(centreX - half, (t + b) / 2 - half - scaled(g.iconLift));
        painter.drawPixmap(corner, icon);
        mIconRects[i] = QRect(corner, icon.size());
        // With that icon centred on x 24, the lamp lands at x 36 and y 174, between the bracket
        // and the labels at 50.
        mLampPositions[i] = QPoint(corner.x() + icon.width() + scaled(lampGap),
            corner.y() + icon.height() / 2 - scaled(lampSize) / 2);
    }
}
