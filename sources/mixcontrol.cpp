/*
 * Edits one byte of currentImage, the mix level at mIndex of output mChannel. Slider moves and
 * typed numbers meet in Store, which writes the byte, brings both controls to the same value and
 * copies it to a bridged partner. The step buttons only move the slider and rely on its change
 * signal to get there. UpdateData is the way back from the image to the controls. Both indices
 * have to be set before the cell shows or stores a level.
 */
#include "sources/mixcontrol.h"

#include "device/globaldata.h"
#include "device/roles.h"
#include "sources/mixerform.h"
#include "sources/mixroutewidget.h"
#include "sources/model/mixrows.h"
#include "widgets/custombutton.h"
#include "widgets/numspin.h"
#include "widgets/numspinrules.h"
#include "widgets/pixmapslider.h"
#include "widgets/theme.h"

#include <QGridLayout>
#include <QPainter>

namespace {

constexpr int highestLevel = 100;
constexpr int stepButtonSize = 11;
constexpr int sliderWidth = 39;
constexpr int sliderHeight = 6;
constexpr int fieldMinimumWidth = 23;
constexpr int designWidth = 126;
constexpr int designHeight = 26;
const QString cellFont = QStringLiteral("Arial");
const QString focusTextColour = QStringLiteral("#fff");

// The frame and background of a cell in one state; paintEvent picks one of the three looks below.
struct CellLook
{
    QColor border;
    QColor fill;
};
const CellLook disabledLook = { QColor("#1b2228"), QColor("#151a1e") };
const CellLook focusedLook = { QColor("#4791ec"), QColor("#263647") };
const CellLook normalLook = { QColor("#3b4756"), QColor("#2b333c") };

CustomButton *stepButton(QWidget *parent, const char *name)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    // Cut to whole pixels: 11 at a scale of 1.5 gives 16.
    button->setFixedSize(int(stepButtonSize * uiScale), int(stepButtonSize * uiScale));
    return button;
}

} // namespace

MixControl::MixControl(QWidget *parent)
    : QWidget(parent)
    , QBtn_Redu(stepButton(this, "QBtn_Redu"))
    , QSlider_Mix(new PixmapSlider(this))
    , QBtn_Add(stepButton(this, "QBtn_Add"))
    , QSP_MixEdit(new NumSpin(this))
{
    setObjectName(QStringLiteral("MixControl"));
    resize(designWidth, designHeight);
    QSlider_Mix->setObjectName(QStringLiteral("QSlider_Mix"));
    QSlider_Mix->setMinimumSize(sliderWidth, sliderHeight);
    QSlider_Mix->setMaximumWidth(sliderWidth);
    QSlider_Mix->SetRange(0, highestLevel);
    QSlider_Mix->SetGroovePixmaps(
        themeRoot + "MixInput/Channel_Normal", themeRoot + "MixInput/Channel_ACT");
    QSlider_Mix->SetThumbPixmaps(themeRoot + "MixInput/Thumb", themeRoot + "MixInput/Thumb");
    QSlider_Mix->SetMargins(2, 0, 2, 0);
    QSlider_Mix->SetFocusWidget(QSP_MixEdit, true);
    QSP_MixEdit->setObjectName(QStringLiteral("QSP_MixEdit"));
    QSP_MixEdit->SetRange(0, highestLevel);
    QSP_MixEdit->SetType(SpinMixLevel, false);
    QSP_MixEdit->setMinimumWidth(int(fieldMinimumWidth * uiScale));
    QSP_MixEdit->setFrame(false);
    QSP_MixEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QSP_MixEdit->setAlignment(Qt::AlignCenter);
    QFont font = QSP_MixEdit->font();
    font.setFamily(cellFont);
    QSP_MixEdit->setFont(font);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 3, 0);
    grid->addWidget(QBtn_Redu, 0, 0);
    grid->addWidget(QSlider_Mix, 0, 1);
    grid->addWidget(QBtn_Add, 0, 2);
    grid->addWidget(QSP_MixEdit, 0, 3);

    connect(QSlider_Mix, &PixmapSlider::valueChanged, this, &MixControl::On_SliderMix_Changed);
    connect(QSP_MixEdit, &NumSpin::spinValue_Changed, this, &MixControl::On_SPMIXEdit_Changed);
    connect(QSP_MixEdit, &NumSpin::spinClicked, this, &MixControl::On_Spin_Clicked);
    connect(QSP_MixEdit, &NumSpin::spinFocusOut, this, &MixControl::On_SpinFocus_Out);
    connect(QBtn_Add, &CustomButton::mouseClicked, this, &MixControl::QBtn_Add_clicked);
    connect(QBtn_Redu, &CustomButton::mouseClicked, this, &MixControl::QBtn_Redu_clicked);
}

void MixControl::SetRouteIndex(int ch)
{
    // Only remembers the channel; UpdateData has to be called for the cell to show its level.
    mChannel = ch;
}

void MixControl::SetDataIndex(int index)
{
    mIndex = index;
}

void MixControl::UpdateData()
{
    // Both indices start at -1, so a cell not yet placed in the matrix never reads outside the
    // arrays.
    if (mChannel < 0 || mIndex < 0)
        return;
    const int stored = currentImage.outputs[mChannel].mix[mIndex];
    // A stored byte of 120 is shown as 100 but stays 120 in the image until an edit replaces it.
    const int v = dataLocked ? 0 : qMin(stored, highestLevel);
    QSlider_Mix->SetValue(v, false);
    QSP_MixEdit->SetValue(v);
}

void MixControl::SetEditable(bool editable)
{
    QSP_MixEdit->setEnabled(editable);
    if (!editable)
        UpdateData();
}

void MixControl::Store(int value)
{
    if (mChannel < 0 || mIndex < 0)
        return;
    // While locked the cell shows 0 instead of the level: nothing it shows
    // may be stored.
    if (dataLocked) {
        // Puts the slider and the field back to 0, undoing on screen the edit that is refused.
        UpdateData();
        return;
    }
    quint8 &byte = currentImage.outputs[mChannel].mix[mIndex];
    // Stops the circle that would arise if setting one control made it report the same value
    // again.
    if (value == byte)
        return;
    // Both controls are limited to 0 to 100, so the value fits a byte.
    byte = quint8(value);
    QSlider_Mix->SetValue(value, false);
    QSP_MixEdit->SetValue(value);
    // Comes after this cell's own byte is written, so both halves hold the new level once Store
    // returns.
    MirrorToBridgePartner(value);
}

void MixControl::On_SliderMix_Changed(int nPos)
{
    Store(nPos);
}

void MixControl::On_SPMIXEdit_Changed(int m_MixPos)
{
    Store(m_MixPos);
}

void MixControl::QBtn_Add_clicked()
{
    // Nothing is stored here: the new level arrives through valueChanged and On_SliderMix_Changed.
    QSlider_Mix->StepUp();
}

void MixControl::QBtn_Redu_clicked()
{
    QSlider_Mix->StepDown();
}

void MixControl::MirrorToBridgePartner(int value)
{
    // The index mChannel + 1 below relies on this check to let through only a channel with its
    // partner right after it.
    if (!isBridgedChannel(mChannel, true))
        return;
    // Written straight to the image: level 40 at index 5 of channel 2 also becomes index 5 of
    // channel 3. The partner's cell is then redrawn by its screen row, which mixRowOfIndex finds
    // from the stored index.
    currentImage.outputs[mChannel + 1].mix[mIndex] = quint8(value);
    if (mixerFormInstance)
        mixerFormInstance->route(mChannel + 1)->UpdateCell(mixRowOfIndex(mIndex));
}

void MixControl::On_Spin_Clicked()
{
    // Picks the focused look at the repaint that update() requests.
    mFocused = true;
    QSP_MixEdit->SetTextColor(focusTextColour);
    update();
}

void MixControl::On_SpinFocus_Out()
{
    mFocused = false;
    QSP_MixEdit->SetTextColor(focusTextColour);
    update();
}

// The disabled look wins over the focused one and follows the enabled state of the whole cell.
// SetEditable switches the field alone, so it does not bring up that look.
void MixControl::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const CellLook &look = !isEnabled() ? disabledLook : mFocused ? focusedLook : normalLook;
    QPainter painter(this);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(look.fill);
    // A one-pixel outline reaches one pixel past the given size, so a cell 126 wide is framed from
    // column 0 to 124.
    painter.drawRect(0, 0, width() - 2, height() - 2);
}
