/*
 * Paints the level cells of the routes in view and turns presses, drags and typed numbers into mix
 * levels of currentImage. A cell is one integer made of output channel and row, and mShown keeps
 * the level it displays beside the stored byte. Edits by slider, step button or field end in
 * Store, which writes the byte and passes the level on to a bridged partner; levels changed
 * elsewhere come in through UpdateCell. Painting and hit-testing share the grid that relayout
 * builds from the sizes taken by readMetrics, so readMetrics has to run first. One field does the
 * typing, and mEdited names the cell it writes to.
 */
#include "sources/mixmatrix.h"

#include "delay/model/delaygroups.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "widgets/buttonrules.h"
#include "widgets/fitrules.h"
#include "widgets/numspin.h"
#include "widgets/numspinrules.h"
#include "widgets/theme.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolTip>

namespace {

// Upper end of the field's range, of the slider's travel and of the clamps in UpdateCell and
// SlideTo; these have to agree, or a level could be shown that cannot be set.
constexpr int highestLevel = 100;
// Rows 0 to 11 are numbered Hi-level inputs. The tip table for the other rows is sized from this,
// 22 - 12 = 10 entries, so the two change together.
constexpr int hiLevelRows = 12;
constexpr int stepButtonSize = 11;
constexpr int fieldMinimumWidth = 23;
constexpr int sliderTravelMargin = 2; // left and right of the thumb's path
constexpr int firstStepMs = 100; // a press steps once after this
constexpr int repeatMs = 200; // and again at this interval while held
constexpr qreal disabledSliderOpacity = 0.5;
const QString cellFont = QStringLiteral("Arial");
// Room either side of a role name within its route, at scale 1: the names
// under neighbouring routes stay apart.
constexpr int roleNameMargin = 3;
const QString focusTextColour = QStringLiteral("#fff");

// Border and background of a cell in one state. paintCell picks one per cell, and disabled wins
// over focused.
struct CellLook
{
    QColor border;
    QColor fill;
};
const CellLook disabledLook = { QColor("#1b2228"), QColor("#151a1e") };
const CellLook focusedLook = { QColor("#4791ec"), QColor("#263647") };
const CellLook normalLook = { QColor("#3b4756"), QColor("#2b333c") };

// The tool tips keep the context of the routes that once held the cells, so
// that the catalogues keep their translations.
const char *const tipContext = "MixRouteWidget";
const char *const hiLevelTip = QT_TRANSLATE_NOOP("MixRouteWidget", "高电平");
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

int channelOf(int cell)
{
    // Cells run route by route, 22 to a route: cell 268 is channel 268 / 22 = 12, row 268 % 22 =
    // 4, and cellOf(12, 4) gives 268 again.
    return cell / mixRowCount;
}

int rowOf(int cell)
{
    return cell % mixRowCount;
}

int cellOf(int ch, int row)
{
    return ch * mixRowCount + row;
}

// Guards the public calls that take a channel and a row. cellOf itself checks nothing, and a row
// of 22 would silently become row 0 of the next channel.
bool validCell(int ch, int row)
{
    return ch >= 0 && ch < outputChannelCount && row >= 0 && row < mixRowCount;
}

// Returns a reference into currentImage, so assigning to it changes the data model at once. Screen
// rows are not in storage order: mixIndexOfRow has to translate the row before it indexes the mix
// array.
quint8 &storedLevel(int cell)
{
    return currentImage.outputs[channelOf(cell)].mix[mixIndexOfRow(rowOf(cell))];
}

QLabel *centredLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A step button's picture stretched over the button, as a border image is.
QPixmap stretchedPicture(const QString &path, const QSize &size)
{
    const QPixmap source(path);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), size), source);
    return picture;
}

} // namespace

const MixMatrix::Pictures &MixMatrix::pictures()
{
    // One set serves all matrices. A new skin or scale refills it in place, so a reference taken
    // earlier stays valid but then sees the new pictures.
    static Pictures p;
    if (p.skin == themeRoot && p.scale == uiScale)
        return p;
    p.skin = themeRoot;
    p.scale = uiScale;
    p.groove = scaledPixmap(themeRoot + "MixInput/Channel_Normal");
    // The fill is made the same size as the groove, so that paintCell can use one rectangle both
    // to cut from it and to place it.
    p.fill = loadScaledTo(themeRoot + "MixInput/Channel_ACT", p.groove.size());
    p.thumb = scaledPixmap(themeRoot + "MixInput/Thumb");
    const int button = int(stepButtonSize * uiScale);
    p.stepDown = stretchedPicture(themeRoot + "MixInput/Btn_Redu", QSize(button, button));
    p.stepUp = stretchedPicture(themeRoot + "MixInput/Btn_Add", QSize(button, button));
    return p;
}

// Builds the shared field, the hidden field that lends its look, and labels for the routes of both
// units. Switching units later just shows and hides labels.
MixMatrix::MixMatrix(QWidget *parent)
    : SpinCells(parent)
    , QSP_MixEdit(new NumSpin(this))
    , mFieldLook(new NumSpin(this))
    , mShown(outputChannelCount * mixRowCount, 0)
    , mVeiled(outputChannelCount, false)
{
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change as the pointer passes over a cell.
    setMouseTracking(true);
    // Both fields get the same object name, range, font and frame, so that a number painted by
    // paintNumber does not shift or change when the real field opens over it.
    for (NumSpin *field : { QSP_MixEdit, mFieldLook }) {
        field->setObjectName(QStringLiteral("QSP_MixEdit"));
        field->SetRange(0, highestLevel);
        field->SetType(SpinMixLevel, false);
        field->setMinimumWidth(int(fieldMinimumWidth * uiScale));
        field->setFrame(false);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setAlignment(Qt::AlignCenter);
        QFont font = field->font();
        font.setFamily(cellFont);
        field->setFont(font);
        field->hide();
    }
    // Disabled, so its own state lacks the enabled flag; paintNumber sets or clears that flag for
    // each cell.
    mFieldLook->setEnabled(false);
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        mTitles << centredLabel(this, "label_mixer_ch");
        mTitles[ch]->setText(QStringLiteral("CH-%1").arg(ch + 1));
        mRoles << centredLabel(this, "label_RouteType");
        QLabel *cover = nullptr;
        if (isCoveredPosition(ch)) {
            cover = new QLabel(this);
            cover->setObjectName(QStringLiteral("MixerCtrlBK"));
            cover->hide();
        }
        mCovers << cover;
    }
    // The veils lie over everything of their routes.
    for (QLabel *cover : qAsConst(mCovers)) {
        if (cover)
            cover->raise();
    }
    mFirstStepTimer.setSingleShot(true);
    connect(&mFirstStepTimer, &QTimer::timeout, this, &MixMatrix::firstStep);
    connect(&mRepeatTimer, &QTimer::timeout, this, &MixMatrix::repeatStep);
    connect(QSP_MixEdit, &NumSpin::spinValue_Changed, this, &MixMatrix::On_SPMIXEdit_Changed);
    connect(QSP_MixEdit, &NumSpin::spinClicked, this, &MixMatrix::On_Spin_Clicked);
    connect(QSP_MixEdit, &NumSpin::spinFocusOut, this, &MixMatrix::On_SpinFocus_Out);
    // The metrics must be there before ShowSecondUnit, which ends in the first relayout.
    readMetrics();
    ShowSecondUnit(false);
}

void MixMatrix::readMetrics()
{
    // The field and the labels take their font from the skin.
    mFieldLook->ensurePolished();
    // Polishing applies the skin now. A label not yet shown would otherwise be measured in its
    // default font.
    mTitles[0]->ensurePolished();
    const Pictures &p = pictures();
    MixCellMetrics &cell = mMetrics.cell;
    cell.button = p.stepDown.size();
    cell.slider = p.groove.size();
    cell.fieldMinimumWidth = mFieldLook->minimumWidth();
    cell.fieldHintWidth = mFieldLook->sizeHint().width();
    cell.fieldHeight = mFieldLook->sizeHint().height();
    cell.spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this);
    mMetrics.routes = unitChannelCount;
    mMetrics.labelHeight = mTitles[0]->sizeHint().height();
    // The titles keep the skin's font: the role names never grow beyond it.
    mRoleSkinPx = QFontInfo(mTitles[0]->font()).pixelSize();
    // Another skin or font measures the same names otherwise.
    mFittedNames.clear();
    updateGeometry();
}

// Finds one pixel size that suits the names of the routes in view. It needs the route widths of
// mGrid and the texts of the labels, so relayout and UpdateRouteType both call it after changing
// theirs.
void MixMatrix::fitRoleNames()
{
    // Only a matrix on screen has the room of its routes: one out of sight
    // fits its names when it is shown.
    if (!isVisible() || mGrid.routes.isEmpty() || mRoleSkinPx <= 0)
        return;
    const int margin = nearest(roleNameMargin * uiScale);
    QStringList names;
    QVector<int> rooms;
    // With a route 60 wide and a margin of 3, the name has 60 - 2 * 3 = 54 pixels.
    for (int column = 0; column < unitChannelCount; ++column) {
        names << mRoles[firstShownChannel() + column]->text();
        rooms << mGrid.routes[column].width() - 2 * margin;
    }
    // After readMetrics the remembered list is empty and cannot equal the names of the shown
    // routes, so the fit is made again.
    if (names == mFittedNames && rooms == mFittedRooms)
        return;
    mFittedNames = names;
    mFittedRooms = rooms;
    int px = mRoleSkinPx;
    for (int column = 0; column < unitChannelCount; ++column) {
        QLabel *role = mRoles[firstShownChannel() + column];
        role->ensurePolished();
        // The smallest result counts for the whole row: if the skin has 14 and the names fit at
        // 14, 11 and 12, they are drawn at 11. The skin's size is passed in because the label's
        // font may still carry the smaller size of an earlier fit.
        px = qMin(px, fittedPixelSize(role->font(), names[column], rooms[column], mRoleSkinPx));
    }
    // An empty sheet takes away an earlier smaller size and gives the labels back to the skin.
    const QString sheet = px < mRoleSkinPx ? QStringLiteral("font-size:%1px;").arg(px) : QString();
    for (QLabel *role : qAsConst(mRoles))
        applyStyleSheet(role, sheet);
}

QSize MixMatrix::sizeHint() const
{
    return mixGridSize(mMetrics, true);
}

QSize MixMatrix::minimumSizeHint() const
{
    return mixGridSize(mMetrics, false);
}

// Turns columns of the grid into channels: with the second unit in view, column 3 is channel 12 +
// 3 = 15.
int MixMatrix::firstShownChannel() const
{
    return mSecondUnit ? unitChannelCount : 0;
}

bool MixMatrix::isRouteShown(int ch) const
{
    return ch >= firstShownChannel() && ch < firstShownChannel() + unitChannelCount;
}

QRect MixMatrix::cellRect(int ch, int row) const
{
    if (!validCell(ch, row) || !isRouteShown(ch) || mGrid.routes.isEmpty())
        return QRect();
    return mixCellRect(mGrid, ch - firstShownChannel(), row);
}

// mixCellParts counts from the cell's own corner; the parts are moved here into the matrix's
// coordinates.
MixCellParts MixMatrix::cellParts(int ch, int row) const
{
    const QRect rect = cellRect(ch, row);
    MixCellParts parts = mixCellParts(rect.size(), mMetrics.cell);
    for (QRect *part :
        { &parts.frame, &parts.stepDown, &parts.slider, &parts.stepUp, &parts.field })
        part->translate(rect.topLeft());
    return parts;
}

// A cell of -1 is harmless here: it splits into channel 0 and row -1, which validCell refuses, and
// the empty rectangle repaints nothing.
QRect MixMatrix::rectOfCell(int cell) const
{
    return cellRect(channelOf(cell), rowOf(cell));
}

// The grid knows nothing of veils, so a hit on a veiled route is turned into -1 here. That keeps
// presses, the cursor and tool tips away from it.
int MixMatrix::cellAt(const QPoint &p) const
{
    const MixCellHit hit = mixCellAt(mGrid, p);
    if (hit.column < 0)
        return -1;
    const int ch = firstShownChannel() + hit.column;
    return mVeiled[ch] ? -1 : cellOf(ch, hit.row);
}

// The grid comes first, since the labels, the name fit and the editor are all placed from it.
// Labels of the unit out of view are hidden and keep their old place until that unit is shown.
void MixMatrix::relayout()
{
    mGrid = mixGridLayout(size(), mMetrics);
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        const bool shown = isRouteShown(ch);
        mTitles[ch]->setVisible(shown);
        mRoles[ch]->setVisible(shown);
        if (mCovers[ch])
            mCovers[ch]->setVisible(shown && mVeiled[ch]);
        if (!shown)
            continue;
        const int column = ch - firstShownChannel();
        mTitles[ch]->setGeometry(mixTitleRect(mGrid, column));
        mRoles[ch]->setGeometry(mixRoleRect(mGrid, column));
        if (mCovers[ch])
            mCovers[ch]->setGeometry(mGrid.routes[column]);
    }
    fitRoleNames();
    placeEditor();
    update();
}

void MixMatrix::resizeEvent(QResizeEvent *event)
{
    SpinCells::resizeEvent(event);
    relayout();
}

void MixMatrix::changeEvent(QEvent *event)
{
    // A new skin or font changes the sizes that the grid is built from, so they are measured again
    // before the layout.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        readMetrics();
        relayout();
    }
    // A disabled matrix or a window that lost activation may not get the button release, so repeat
    // and drag end here.
    if ((event->type() == QEvent::EnabledChange && !isEnabled())
        || (event->type() == QEvent::ActivationChange && !isActiveWindow()))
        stopHold();
    SpinCells::changeEvent(event);
}

void MixMatrix::ShowSecondUnit(bool second)
{
    mSecondUnit = second;
    // A field out of sight is closed; what was typed stays its cell's.
    if (mEdited >= 0 && !isRouteShown(channelOf(mEdited)))
        closeEditor();
    relayout();
}

void MixMatrix::UpdateMixData()
{
    for (int cell = 0; cell < cellCount(); ++cell)
        UpdateCell(channelOf(cell), rowOf(cell));
    UpdateRouteType(-1);
}

void MixMatrix::UpdateCell(int ch, int row)
{
    if (!validCell(ch, row))
        return;
    const int cell = cellOf(ch, row);
    // A stored byte can be above the range: 130 is shown as 100, and the byte stays 130 until the
    // cell is edited. While the data is locked the cell shows 0.
    const int v = dataLocked ? 0 : qMin(int(storedLevel(cell)), highestLevel);
    mShown[cell] = v;
    // The open field covers the painted number, so it has to be given the level too or it would go
    // on showing the old one.
    if (cell == mEdited)
        QSP_MixEdit->SetValue(v);
    update(rectOfCell(cell));
}

void MixMatrix::UpdateRouteType(int ch)
{
    for (int c = 0; c < outputChannelCount; ++c) {
        // A role code outside the name table shows no name.
        if (ch < 0 || c == ch)
            mRoles[c]->setText(roleName(roleCode(c)));
    }
    fitRoleNames();
}

void MixMatrix::UpdateBridgeState(int ch)
{
    for (int c = 0; c < outputChannelCount; ++c) {
        // Routes without a cover cannot trail a pair and are passed over, as are routes other than
        // the one asked for.
        if (!mCovers[c] || (ch >= 0 && c != ch))
            continue;
        mVeiled[c] = isBridgedChannel(c, false);
        if (!mVeiled[c])
            continue;
        // The veiled route's fields show the stored levels, disabled.
        if (mEdited >= 0 && channelOf(mEdited) == c)
            closeEditor();
        for (int row = 0; row < mixRowCount; ++row)
            UpdateCell(c, row);
    }
    // Shows or hides the covers from the new mVeiled, also for a route whose veil was just lifted.
    relayout();
}

int MixMatrix::shownLevel(int ch, int row) const
{
    return validCell(ch, row) ? mShown[cellOf(ch, row)] : 0;
}

QString MixMatrix::cellToolTip(int ch, int row) const
{
    if (!validCell(ch, row))
        return QString();
    // Row 0 reads as number 1 and row 11 as number 12; row 12 takes the first entry of the table.
    if (row < hiLevelRows)
        return QCoreApplication::translate(tipContext, hiLevelTip) + QString::number(row + 1);
    return QCoreApplication::translate(tipContext, namedRowTips[row - hiLevelRows]);
}

bool MixMatrix::isCellEditable(int ch, int row) const
{
    return validCell(ch, row) && !mVeiled[ch];
}

NumSpin *MixMatrix::cellEditor() const
{
    return QSP_MixEdit;
}

int MixMatrix::cellCount() const
{
    return outputChannelCount * mixRowCount;
}

// Stricter than isCellEditable, which looks at neither the unit in view nor whether the matrix is
// enabled.
bool MixMatrix::cellReachable(int cell) const
{
    const int ch = channelOf(cell);
    return isEnabled() && isRouteShown(ch) && isCellEditable(ch, rowOf(cell));
}

// Opens the shared field on a cell, after closing the account of the cell it was on. mEdited
// decides where a changed value is stored, so the order of the steps matters.
void MixMatrix::editCell(int cell)
{
    if (cell < 0 || cell >= cellCount())
        return;
    if (cell == mEdited && QSP_MixEdit->hasFocus())
        return;
    // Moving on from another cell leaves what was typed there in that cell.
    if (mEdited >= 0 && mEdited != cell) {
        // The commit has to come while mEdited still names the old cell; later the typed number
        // would be stored in the new one.
        QSP_MixEdit->CommitText();
        update(rectOfCell(mEdited));
    }
    // Set before SetValue, so that a change signal from the field cannot write the new cell's
    // level into the old cell.
    mEdited = cell;
    QSP_MixEdit->SetValue(mShown[cell]);
    placeEditor();
    QSP_MixEdit->show();
    if (QSP_MixEdit->hasFocus()) {
        // Still focused: no focus-in marks the cell, so it is marked here.
        On_Spin_Clicked();
        QSP_MixEdit->selectAll();
    } else {
        QSP_MixEdit->setFocus(Qt::OtherFocusReason);
    }
}

NumSpin *MixMatrix::editCellAt(int ch, int row)
{
    if (validCell(ch, row))
        editCell(cellOf(ch, row));
    return QSP_MixEdit;
}

// Moves the field to the cell's place after a layout or on opening. A cell out of view has an
// empty rectangle, and the field then stays where it was.
void MixMatrix::placeEditor()
{
    if (mEdited < 0)
        return;
    const QRect rect = rectOfCell(mEdited);
    if (rect.isEmpty())
        return;
    const MixCellParts parts = mixCellParts(rect.size(), mMetrics.cell);
    QSP_MixEdit->setGeometry(parts.field.translated(rect.topLeft()));
}

// Expects an open cell; both callers test mEdited first.
void MixMatrix::closeEditor()
{
    // Losing the focus commits the text and closes the field (see
    // On_SpinFocus_Out).
    if (QSP_MixEdit->hasFocus()) {
        QSP_MixEdit->clearFocus();
        return;
    }
    // The cell is remembered because its rectangle must be repainted after mEdited is gone:
    // paintCell leaves out the number of the edited cell.
    const int cell = mEdited;
    mEdited = -1;
    mEditorFocused = false;
    QSP_MixEdit->hide();
    update(rectOfCell(cell));
}

void MixMatrix::On_SPMIXEdit_Changed(int value)
{
    if (mEdited >= 0)
        Store(mEdited, value);
}

void MixMatrix::On_Spin_Clicked()
{
    mEditorFocused = true;
    QSP_MixEdit->SetTextColor(focusTextColour);
    update(rectOfCell(mEdited));
}

// Ends the edit. Clearing mEdited makes paintCell draw the number again in place of the hidden
// field.
void MixMatrix::On_SpinFocus_Out()
{
    mEditorFocused = false;
    QSP_MixEdit->SetTextColor(focusTextColour);
    const int cell = mEdited;
    mEdited = -1;
    QSP_MixEdit->hide();
    update(rectOfCell(cell));
}

// The one way in for levels set by slider, step button or field. The value must already lie in 0
// to 100, since it is cut to a byte here unchecked; SlideTo clamps it and the field has that
// range.
void MixMatrix::Store(int cell, int value)
{
    // While locked the cell shows 0 instead of the level: nothing it shows
    // may be stored.
    if (dataLocked) {
        UpdateCell(channelOf(cell), rowOf(cell));
        return;
    }
    quint8 &byte = storedLevel(cell);
    // Compared with the stored byte and not with the shown level: a byte of 130 shown as 100 is
    // still rewritten when 100 is set.
    if (value == byte)
        return;
    byte = quint8(value);
    mShown[cell] = value;
    if (cell == mEdited)
        QSP_MixEdit->SetValue(value);
    update(rectOfCell(cell));
    MirrorToBridgePartner(cell, value);
}

// Writes the partner's byte directly and not through Store, so the copy goes one channel up and no
// further. The partner lies 22 cells on, in the same row.
void MixMatrix::MirrorToBridgePartner(int cell, int value)
{
    const int ch = channelOf(cell);
    if (!isBridgedChannel(ch, true))
        return;
    const int partner = cellOf(ch + 1, rowOf(cell));
    storedLevel(partner) = quint8(value);
    UpdateCell(ch + 1, rowOf(cell));
}

void MixMatrix::SlideTo(int ch, int row, int value)
{
    if (validCell(ch, row))
        Store(cellOf(ch, row), qBound(0, value, highestLevel));
}

// Counts from the shown level and lets SlideTo clamp: a step up from 100 asks for 101, becomes 100
// and changes nothing.
void MixMatrix::StepLevel(int ch, int row, int steps)
{
    if (validCell(ch, row))
        SlideTo(ch, row, mShown[cellOf(ch, row)] + steps);
}

// Describes the slider for the rules shared by painting, pressing and dragging; built in one
// place, so the thumb is grabbed where it is drawn.
SliderGeometry MixMatrix::sliderGeometry() const
{
    const Pictures &p = pictures();
    SliderGeometry g;
    g.groove = p.groove.size();
    g.thumb = p.thumb.size();
    g.left = nearest(sliderTravelMargin * uiScale);
    g.right = g.left;
    g.minimum = 0;
    g.maximum = highestLevel;
    return g;
}

void MixMatrix::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    const int cell = cellAt(point);
    if (event->button() != Qt::LeftButton || cell < 0) {
        SpinCells::mousePressEvent(event);
        return;
    }
    const QRect rect = rectOfCell(cell);
    const MixCellParts parts = mixCellParts(rect.size(), mMetrics.cell);
    const QPoint inCell = point - rect.topLeft();
    switch (mixCellPartAt(parts, inCell)) {
    case MixCellPart::StepDown:
    case MixCellPart::StepUp: {
        // The button takes the focus from a field, which commits it.
        setFocus(Qt::MouseFocusReason);
        // Another cell's quick click still waiting for its step makes it now.
        if (mFirstStepTimer.isActive() && mHoldCell != cell) {
            mFirstStepTimer.stop();
            firstStep();
        }
        mHoldCell = cell;
        mHoldSteps = mixCellPartAt(parts, inCell) == MixCellPart::StepUp ? 1 : -1;
        // Both timers start with the press, so a held button steps after about 100, 200, 400 and
        // 600 ms. Letting go at 50 ms leaves the first step; letting go at 250 ms gives two.
        mFirstStepTimer.start(firstStepMs);
        mRepeatTimer.start(repeatMs);
        break;
    }
    case MixCellPart::Slider: {
        // A press steps toward the point, or grabs the thumb to drag it.
        const SliderGeometry g = sliderGeometry();
        // Positions are counted from the groove's left edge, as sliderGeometry expects, and not
        // from the cell's.
        const int p = inCell.x() - parts.slider.x();
        const int centre = sliderPos(g, sliderDrawnValue(g, mShown[cell]));
        const bool onThumb = sliderThumbRect(g, centre).contains(inCell - parts.slider.topLeft());
        mDragCell = onThumb ? cell : -1;
        const int half = g.thumb.width() / 2;
        // Keeps the distance from the thumb's centre. With the centre at 40 and a press at 43 the
        // offset is 3, so the press aims at 43 - 3 = 40 and the thumb does not jump under the
        // pointer. A press further off has offset 0 and aims at the point itself.
        mGrabOffset = qAbs(p - centre) <= half ? p - centre : 0;
        const int direction = sliderClickDirection(g, sliderLimit(g, p - mGrabOffset), centre);
        if (direction != 0)
            StepLevel(channelOf(cell), rowOf(cell), direction);
        // Opened after the step, so that the field starts with the new level.
        editCell(cell);
        break;
    }
    case MixCellPart::Field:
        editCell(cell);
        break;
    case MixCellPart::None:
        break;
    }
    event->accept();
}

void MixMatrix::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    // A drag goes on while the pointer is outside the cell; sliderLimit keeps the position on the
    // thumb's path.
    if (mDragCell >= 0) {
        const QRect rect = rectOfCell(mDragCell);
        const MixCellParts parts = mixCellParts(rect.size(), mMetrics.cell);
        const SliderGeometry g = sliderGeometry();
        const int q = sliderLimit(g, point.x() - rect.x() - parts.slider.x() - mGrabOffset);
        // Nothing is set while the thumb would stay on its pixel. Where the path has fewer pixels
        // than levels, two levels share a pixel, and a small move would otherwise swap one for the
        // other.
        if (sliderMaps(g) && q != sliderPos(g, sliderDrawnValue(g, mShown[mDragCell])))
            SlideTo(channelOf(mDragCell), rowOf(mDragCell), sliderValueAt(g, q));
    }
    const int cell = cellAt(point);
    MixCellPart part = MixCellPart::None;
    if (cell >= 0) {
        const QRect rect = rectOfCell(cell);
        part = mixCellPartAt(mixCellParts(rect.size(), mMetrics.cell), point - rect.topLeft());
    }
    setCursor(part == MixCellPart::None  ? Qt::ArrowCursor
            : part == MixCellPart::Field ? Qt::IBeamCursor
                                         : Qt::PointingHandCursor);
    SpinCells::mouseMoveEvent(event);
}

void MixMatrix::mouseReleaseEvent(QMouseEvent *event)
{
    // A quick click still makes its one step when the first-step timer ends.
    mDragCell = -1;
    mRepeatTimer.stop();
    SpinCells::mouseReleaseEvent(event);
}

void MixMatrix::showEvent(QShowEvent *event)
{
    SpinCells::showEvent(event);
    fitRoleNames();
}

void MixMatrix::hideEvent(QHideEvent *event)
{
    stopHold();
    SpinCells::hideEvent(event);
}

// Ends repeat and drag but leaves the first-step timer alone, as a release does.
void MixMatrix::stopHold()
{
    mRepeatTimer.stop();
    mDragCell = -1;
}

// mHoldCell keeps its value after the release, which is how a step that comes late still knows its
// cell and direction.
void MixMatrix::firstStep()
{
    if (mHoldCell >= 0)
        StepLevel(channelOf(mHoldCell), rowOf(mHoldCell), mHoldSteps);
}

void MixMatrix::repeatStep()
{
    // Asks for the real button state, because a release can go to another window and never reach
    // mouseReleaseEvent.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !isVisible() || !isEnabled()) {
        mRepeatTimer.stop();
        return;
    }
    firstStep();
}

bool MixMatrix::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int cell = cellAt(help->pos());
        if (cell < 0) {
            QToolTip::hideText();
            // Ignored, so that the parent widget can be asked for a tool tip instead.
            event->ignore();
        } else {
            // The cell's rectangle is passed along, so the tip goes away when the pointer leaves
            // that cell.
            QToolTip::showText(help->globalPos(), cellToolTip(channelOf(cell), rowOf(cell)), this,
                rectOfCell(cell));
        }
        return true;
    }
    return SpinCells::event(event);
}

void MixMatrix::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The grid holds the routes in view, so columns are turned into channels first. Cells outside
    // the damaged area are skipped: a changed level repaints its own cell and not the whole
    // matrix.
    for (int column = 0; column < mGrid.routes.size(); ++column) {
        const int ch = firstShownChannel() + column;
        for (int row = 0; row < mixRowCount; ++row) {
            const QRect rect = mixCellRect(mGrid, column, row);
            if (event->rect().intersects(rect))
                paintCell(painter, cellOf(ch, row), rect);
        }
    }
}

// Works in the cell's own coordinates after the translate; the saved painter state is restored so
// that the next cell starts clean.
void MixMatrix::paintCell(QPainter &painter, int cell, const QRect &rect)
{
    const Pictures &p = pictures();
    const MixCellParts parts = mixCellParts(rect.size(), mMetrics.cell);
    const bool focused = cell == mEdited && mEditorFocused;
    const CellLook &look = !isEnabled() ? disabledLook : focused ? focusedLook : normalLook;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(look.fill);
    painter.drawRect(parts.frame);

    painter.drawPixmap(parts.stepDown.topLeft(), p.stepDown);
    // The slider: the fill revealed up to the thumb, then the thumb.
    const SliderGeometry g = sliderGeometry();
    const int centre = sliderPos(g, sliderDrawnValue(g, mShown[cell]));
    const QRect fill = sliderFillRect(g, centre);
    painter.save();
    painter.translate(parts.slider.topLeft());
    // The slider draws inside its groove; the thumb's top and bottom are cut.
    painter.setClipRect(QRect(QPoint(0, 0), parts.slider.size()));
    if (!isEnabled())
        painter.setOpacity(disabledSliderOpacity);
    painter.drawPixmap(0, 0, p.groove);
    // The same rectangle is source and target, so the picture stays still and a longer fill just
    // uncovers more of it.
    painter.drawPixmap(fill, p.fill, fill);
    painter.drawPixmap(sliderThumbRect(g, centre), p.thumb);
    // Drops the clip and the opacity; with them the right step button, which lies outside the
    // groove, would not appear.
    painter.restore();
    painter.drawPixmap(parts.stepUp.topLeft(), p.stepUp);

    // The number, where the field would draw it; the open field draws its own.
    if (cell != mEdited)
        paintNumber(painter, cell, parts.field);
    painter.restore();
}

void MixMatrix::paintNumber(QPainter &painter, int cell, const QRect &field)
{
    // Drawn as the closed field draws itself: the spin box, its line edit's
    // panel, then the text where the line edit puts it.
    const bool editable = isEnabled() && isCellEditable(channelOf(cell), rowOf(cell));
    const auto stateOf = [editable](QStyleOption &option) {
        if (editable)
            option.state |= QStyle::State_Enabled;
        else
            option.state &= ~QStyle::State_Enabled;
    };
    QStyle *style = mFieldLook->style();
    QStyleOptionSpinBox box;
    // initFrom copies state and rectangle of the hidden, disabled field, so both are replaced by
    // those of this cell.
    box.initFrom(mFieldLook);
    stateOf(box);
    box.rect = QRect(QPoint(0, 0), field.size());
    box.frame = false;
    box.buttonSymbols = QAbstractSpinBox::NoButtons;
    box.subControls = QStyle::SC_SpinBoxEditField;
    if (style->styleHint(QStyle::SH_SpinBox_ButtonsInsideFrame, nullptr, mFieldLook))
        box.subControls |= QStyle::SC_SpinBoxFrame;
    box.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    painter.save();
    painter.translate(field.topLeft());
    // A widget draws inside its own rectangle: the rounded border's edge
    // stays in the field.
    painter.setClipRect(box.rect);
    style->drawComplexControl(QStyle::CC_SpinBox, &box, &painter, mFieldLook);

    const QLineEdit *line = mFieldLook->findChild<QLineEdit *>();
    const QRect edit
        = style->subControlRect(QStyle::CC_SpinBox, &box, QStyle::SC_SpinBoxEditField, mFieldLook);
    // From here on the origin is the line edit's corner; the clip set before stays where it was on
    // the widget.
    painter.translate(edit.topLeft());
    QStyleOptionFrame panel;
    panel.initFrom(line);
    stateOf(panel);
    panel.rect = QRect(QPoint(0, 0), edit.size());
    panel.lineWidth = 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    line->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, line);
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &panel, line);

    // The field's own conversion is used, so a painted number reads the same as in the open field.
    const QString text = mFieldLook->textFromValue(mShown[cell]);
    const QFont font = line->font();
    const QFontMetrics metrics(font);
    const QPoint origin = mixFieldTextOrigin(contents,
        qRound(QFontMetricsF(font).horizontalAdvance(text)), metrics.height(), metrics.ascent());
    painter.setFont(font);
    painter.setPen(
        line->palette().color(editable ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // Replaces the wider clip of the field, so the text is cut at the line edit's contents as it
    // would be while typing.
    painter.setClipRect(contents);
    painter.drawText(origin, text);
    painter.restore();
}
