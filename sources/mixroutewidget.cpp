/*
 * Builds a column of mix cells above two centred labels and passes channel-wide changes on to
 * every cell. The constructor creates the cells and fixes which stored input each row shows;
 * SetRouteIndex then ties the column to an output channel. It has to run before UpdateRouteType
 * and UpdateBridgeState, which read the mChannel and mCover it sets. mCells is filled in screen
 * order, so a list position doubles as a row number.
 */
#include "sources/mixroutewidget.h"

#include "delay/model/delaygroups.h"
#include "device/roles.h"
#include "sources/mixcontrol.h"
#include "sources/model/mixrows.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int cellSpacing = 4;
constexpr int cellStretch = 10;
constexpr int designWidth = 118;
constexpr int designHeight = 626;
constexpr int hiLevelRows = 12;

// Tool tips of the rows after the Hi-level rows, in screen order.
// clang-format off
const char *const namedRowTips[mixRowCount - hiLevelRows] = {
    QT_TRANSLATE_NOOP("MixRouteWidget", "低电平左"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "低电平右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "光纤左"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "光纤右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "同轴左"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "同轴右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "蓝牙左"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "蓝牙右"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "USB AUDIO左"),
    QT_TRANSLATE_NOOP("MixRouteWidget", "USB AUDIO右"),
};
// clang-format on

QLabel *centredLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MixRouteWidget::MixRouteWidget(QWidget *parent)
    : QWidget(parent)
    , widget_mixer(new QWidget(this))
    , label_mixer_ch(centredLabel(this, "label_mixer_ch"))
    , label_RouteType(centredLabel(this, "label_RouteType"))
{
    setObjectName(QStringLiteral("MixRouteWidget"));
    resize(designWidth, designHeight);
    widget_mixer->setObjectName(QStringLiteral("widget_mixer"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // The cell area alone has a stretch factor, so spare height goes to the cells and not to the
    // labels.
    column->addWidget(widget_mixer, cellStretch);
    column->addWidget(label_mixer_ch);
    column->addWidget(label_RouteType);
    grid->addLayout(column, 0, 0);
    BuildCells();
}

void MixRouteWidget::BuildCells()
{
    mChannel = -1;
    auto *layout = new QVBoxLayout(widget_mixer);
    layout->setSpacing(cellSpacing);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < mixRowCount; ++row) {
        auto *cell = new MixControl(this);
        // The row's stored input is set here; SetRouteIndex later changes only the channel.
        cell->SetDataIndex(mixIndexOfRow(row));
        cell->show();
        layout->addWidget(cell);
        mCells.append(cell);
    }
    InitCellToolTips();
}

void MixRouteWidget::InitCellToolTips()
{
    for (int row = 0; row < mixRowCount; ++row) {
        // Row 0 is numbered 1 and row 11 is 12; row 12 takes namedRowTips[0]. The table only marks
        // its strings for translation, so tr has to look them up here.
        const QString tip = row < hiLevelRows ? tr("高电平") + QString::number(row + 1)
                                              : tr(namedRowTips[row - hiLevelRows]);
        mCells[row]->setToolTip(tip);
    }
}

void MixRouteWidget::SetRouteIndex(int ch)
{
    mChannel = ch;
    for (MixControl *cell : qAsConst(mCells))
        cell->SetRouteIndex(ch);
    label_mixer_ch->setText(QStringLiteral("CH-%1").arg(ch + 1));
    // The cover is made only for a position that can trail a bridged pair, and stays hidden until
    // UpdateBridgeState decides.
    if (isCoveredPosition(ch)) {
        mCover = new QLabel(this);
        mCover->setObjectName(QStringLiteral("MixerCtrlBK"));
        mCover->raise();
        mCover->hide();
    }
}

void MixRouteWidget::UpdateMixData()
{
    for (MixControl *cell : qAsConst(mCells))
        cell->UpdateData();
    UpdateRouteType();
}

void MixRouteWidget::UpdateRouteType()
{
    // A role code outside the name table shows no name.
    label_RouteType->setText(roleName(roleCode(mChannel)));
}

void MixRouteWidget::UpdateBridgeState()
{
    if (!mCover)
        return;
    // No layout holds the cover, so it takes the widget's current size only when this method runs.
    mCover->setGeometry(0, 0, width(), height());
    // With false the test is for the trailing half, whose partner is the channel before it; its
    // cells are locked while covered.
    const bool bridged = isBridgedChannel(mChannel, false);
    mCover->setVisible(bridged);
    for (MixControl *cell : qAsConst(mCells))
        cell->SetEditable(!bridged);
}

void MixRouteWidget::UpdateCell(int row)
{
    if (row >= 0 && row < mCells.size())
        mCells[row]->UpdateData();
}
