/*
 * Shows the equaliser graph of one output channel and turns mouse drags into edits. mModel
 * supplies the curve, the node and handle positions and the edits, while mOtherModel is pointed at
 * one further channel after another to draw its curve. InitGeometry() has to come first, as it
 * sets the plot area and the channel that the rest relies on. Moving the mouse selects a row, a
 * press grabs the part under it, moves with the left button held edit through mModel and emit
 * eqChanged, and a release ends the drag. While dataLocked is set, a flat line replaces the curves
 * and the mouse has no effect.
 */
#include "tuning/ccfstatic.h"

#include "device/encodings.h"
#include "device/globaldata.h"
#include "tuning/circlewidget.h"
#include "tuning/model/cardinalspline.h"
#include "widgets/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// clang-format off
const int gridFrequencies[CCFStatic::gridLineCount] = {
    20, 30, 40, 50, 60, 70, 80, 90,
    100, 200, 300, 400, 500, 600, 700, 800, 900,
    1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000,
    10000, 20000};

struct FrequencyLabel
{
    int frequency;
    const char *text;
    int offset; // design pixels left of the frequency's position
};
// A selection of the grid frequencies, plus 40K, which lies beyond the last grid line.
const FrequencyLabel frequencyLabels[] = {
    {30, "30", 7},    {100, "100", 10}, {200, "200", 10}, {500, "500", 10}, {1000, "1K", 7},
    {2000, "2K", 7},  {5000, "5K", 7},  {10000, "10K", 7}, {20000, "20K", 12}, {40000, "40K", 12}};
// clang-format on

const char *const gainLabels[] = { "+12", "+9", "+6", "+3", "0", "-3", "-6", "-9", "-12" };
// gainLabels needs one entry more than this, because both ends are labelled: +12 down to -12 is 24
// dB in 8 steps.
constexpr int gainDivisions = 8; // 3 dB each
constexpr int gainLabelLeft = 15;
constexpr int gainLabelDrop = 5;
constexpr int frequencyLabelDrop = 25;

const QColor gridColour(QStringLiteral("#2b415b"));
const QColor axisTextColour(QStringLiteral("#c3c3c3"));
const QColor nodeColour(QStringLiteral("#324c63"));
const QColor nodeTextColour(QStringLiteral("#fff"));
const QColor selectionColour(QStringLiteral("#399efc"));
const QColor toolTipColour(QStringLiteral("#ffffff"));

constexpr double logoShare = 0.7;
constexpr int logoDrop = 6;
constexpr double fillOpacity = 0.2;
constexpr int curvePenWidth = 2;
constexpr double curveTension = 0.5;
constexpr int curveSteps = 1;
constexpr int nodeFontDesignSize = 12;
constexpr int ringMargin = 12; // design pixels around the selected node
constexpr const char *logoStem = "logo";

} // namespace

// Joins the spline's points with straight lines, so the smoothness comes from the points
// themselves. No points give an empty path.
QPainterPath smoothCurvePath(const QVector<QPointF> &points, bool closed, double tension, int steps)
{
    QPainterPath path;
    const QVector<QPointF> spline = cardinalSplinePoints(points, closed, tension, steps);
    if (spline.isEmpty())
        return path;
    path.moveTo(spline.first());
    for (int i = 1; i < spline.size(); ++i)
        path.lineTo(spline[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

// The ring is a child widget, so Qt deletes it along with this one.
CCFStatic::CCFStatic(QWidget *parent)
    : QLabel(parent)
    , mLogo(themeOutputDir + QLatin1String(logoStem))
    , mRing(new Circlewidget(this))
{
    // Hovering selects rows, so move events are needed without a pressed button.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    mNodeFont.setFamily(QStringLiteral("Arial"));
    mRing->SetRingColour(selectionColour);
}

// Recomputes what depends on size, scale or channel, so it has to run again when one of them
// changes. Of the rectangle only the size is used.
void CCFStatic::InitGeometry(const QRect &rect, int kind, int channel)
{
    Q_UNUSED(kind)
    mWidth = rect.width();
    mHeight = rect.height();
    mChannel = channel;
    mPlot = plotRectForWidget(mWidth, mHeight, uiScale);
    // Worked out once here so that painting only reads the positions.
    for (int i = 0; i < gridLineCount; ++i)
        mGridX[i] = float(plotLeftMargin * uiScale + freqToXF(gridFrequencies[i], mPlot.width()));
    // Qt refuses a pixel size of 0, which a very small scale would give: at 0.05, 12 design pixels
    // are cut to 0.
    mNodeFont.setPixelSize(qMax(1, int(nodeFontDesignSize * uiScale)));
    mRing->setFont(mNodeFont);
    mRing->SetChannel(channel);
    mScaledLogo = mLogo.isNull()
        ? QPixmap()
        : mLogo.scaled(int(logoShare * mPlot.width()), int(logoShare * mPlot.height()),
            Qt::KeepAspectRatio, Qt::SmoothTransformation);
    mModel.setGeometryAndChannel(mPlot, channel);
}

// Sets the hovered row as well, so a press is accepted before the mouse has moved over the graph.
// A negative row clears the selection, and the next unlocked paint hides the ring.
void CCFStatic::SetSelectedBand(int row)
{
    mSelectedRow = mHoverRow = row;
    mModel.setGeometryAndChannel(mPlot, mChannel);
    update();
}

// Differs from SetSelectedBand() in making the model reload and leaving its geometry and channel
// as they are.
void CCFStatic::UpdateCurve(int row)
{
    mSelectedRow = mHoverRow = row;
    mModel.reloadAll();
    update();
}

void CCFStatic::SetEqMode(int mode, bool reset)
{
    mModel.setEditMode(mode, reset);
    mRing->SetEditMode(mode);
    // Selecting the same row again refreshes the model and asks for a repaint. ResetEq() and
    // SetBypass() end the same way.
    SetSelectedBand(mSelectedRow);
}

void CCFStatic::ResetEq()
{
    mModel.resetToDefaults();
    SetSelectedBand(mSelectedRow);
}

void CCFStatic::SetBypass(bool enabled)
{
    mModel.setBypass(enabled);
    SetSelectedBand(mSelectedRow);
}

// Unlike SetBypass(), this neither refreshes the model nor asks for a repaint.
void CCFStatic::SetBypassFlag(bool on)
{
    mModel.setZeroGainFlag(on);
}

QString CCFStatic::rowLabel(int row) const
{
    if (row == EQFilter::highPassRow)
        return QStringLiteral("H");
    if (row == EQFilter::lowPassRow)
        return QStringLiteral("L");
    return QString::number(row + 1);
}

// The channel must be a valid index of channelColours, as it is not checked here.
QColor CCFStatic::channelColour(int ch) const
{
    return QColor(channelColours[ch]);
}

// The second unit's curves only while it is linked; their switches stay set.
bool CCFStatic::isCurveDrawn(int ch) const
{
    // The widget's own channel is left out because it is drawn separately, on top of the others.
    return ch != mChannel && curveShown[ch] && (ch < unitChannelCount || cascadePresent);
}

void CCFStatic::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawBackground(p);
    if (dataLocked)
        drawLockedView(p);
    else
        drawCurvesAndNodes(p);
}

void CCFStatic::drawBackground(QPainter &p)
{
    const float s = uiScale;
    const int w = mPlot.width();
    const int h = mPlot.height();
    if (!mScaledLogo.isNull()) {
        p.drawPixmap(int(w / 2 - mScaledLogo.width() / 2 + plotLeftMargin * s),
            h / 2 - mScaledLogo.height() / 2 + logoDrop, mScaledLogo);
    }
    p.setPen(QPen(gridColour, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
    // shrunken rectangle keeps it inside the plot.
    p.drawRect(mPlot.adjusted(0, 0, -1, -1));
    for (int i = 1; i < gridLineCount; ++i)
        p.drawLine(QPointF(mGridX[i], mPlot.top() + 1), QPointF(mGridX[i], mPlot.bottom()));
    // Only the inner lines, as the frame already draws both ends.
    for (int i = 1; i < gainDivisions; ++i) {
        // Multiplying before dividing keeps rounding from adding up: with h = 300 the third line
        // is at 112, not at 3 * 37 = 111. The labels below use the same formula to stay level with
        // the lines.
        const int y = mPlot.top() + h * i / gainDivisions;
        p.drawLine(mPlot.left(), y, mPlot.right(), y);
    }
    p.setPen(axisTextColour);
    for (int i = 0; i <= gainDivisions; ++i) {
        p.drawText(int(gainLabelLeft * s),
            mPlot.top() + h * i / gainDivisions + int(gainLabelDrop * s),
            QLatin1String(gainLabels[i]));
    }
    const int baseline = int(h + frequencyLabelDrop * s);
    for (const FrequencyLabel &label : frequencyLabels) {
        // The offsets scale with the text: "40K" stays inside the widget.
        const int x = int(plotLeftMargin * s + freqToXF(label.frequency, w) - label.offset * s);
        p.drawText(x, baseline, QLatin1String(label.text));
    }
}

void CCFStatic::drawCurvesAndNodes(QPainter &p)
{
    // Holds for the rest of the painting, so curves, nodes and the tool tip are all cut at the
    // plot's edge.
    p.setClipRect(mPlot);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor own = channelColour(mChannel);
    // Keeps the low opacity to the filled area, so the curves are drawn at full strength.
    p.save();
    p.setOpacity(fillOpacity);
    p.setPen(own);
    p.setBrush(own);
    p.drawPolygon(mModel.fillPolygon().constData(), mModel.fillPolygon().size(), Qt::OddEvenFill);
    p.restore();
    // The ring is a widget of its own and stays visible until hidden. With a row selected,
    // drawNode() places it.
    if (mSelectedRow < 0)
        mRing->Hide();

    // drawPath() would fill an open curve if a brush were set.
    p.setBrush(Qt::NoBrush);
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        if (!isCurveDrawn(ch))
            continue;
        mOtherModel.setGeometryAndChannel(mPlot, ch);
        p.setPen(
            QPen(channelColour(ch), curvePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawPath(smoothCurvePath(mOtherModel.curvePoints(), false, curveTension, curveSteps));
    }
    // Drawn after the other channels so that the curve being edited lies on top.
    mCurrentPath = smoothCurvePath(mModel.curvePoints(), false, curveTension, curveSteps);
    p.setPen(QPen(own, curvePenWidth));
    p.drawPath(mCurrentPath);

    p.setFont(mNodeFont);
    for (int row = 0; row < EQFilter::rowCount; ++row)
        drawNode(p, row);

    if (mSelectedRow < 0 || mSelectedRow >= EQFilter::rowCount)
        return;
    p.setPen(toolTipColour);
    // Back from the node font to the widget's font, with which toolTipBox() measures the text. The
    // two must agree for the text to fit its box.
    p.setFont(font());
    p.drawText(toolTipBox(mSelectedRow), Qt::AlignCenter, mModel.handleToolTip(mSelectedRow));
    // Only bands get the squares of the side handles; the crossover rows have none.
    if (mSelectedRow < EQFilter::bandCount) {
        p.setPen(QPen(selectionColour, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(mModel.leftHandle(mSelectedRow).adjusted(0, 0, -1, -1));
        p.drawRect(mModel.rightHandle(mSelectedRow).adjusted(0, 0, -1, -1));
    }
}

QRectF CCFStatic::toolTipBox(int row) const
{
    const QString text = mModel.handleToolTip(row);
    return mModel.toolTipBox(row, QFontMetricsF(font()).size(Qt::TextSingleLine, text));
}

// An unselected row is painted as a filled circle with its label. For the selected one a dashed
// line is painted and the ring widget is moved over the node to show the label.
void CCFStatic::drawNode(QPainter &p, int row)
{
    const QRectF node = mModel.nodeRect(row);
    if (row != mSelectedRow) {
        p.setPen(nodeColour);
        p.setBrush(nodeColour);
        p.drawEllipse(node);
        p.setPen(nodeTextColour);
        p.drawText(node, Qt::AlignCenter, rowLabel(row));
        return;
    }
    const float s = uiScale;
    const double x = node.center().x();
    p.setPen(QPen(selectionColour, 1, Qt::DashLine));
    p.drawLine(QPointF(x, int(plotTopMargin * s)), QPointF(x, mPlot.bottom()));
    // The margin goes on all four sides: at scale 1 a node 20 wide gets a ring 12 + 20 + 12 = 44
    // wide, starting 12 to its left.
    mRing->setGeometry(int(node.x() - ringMargin * s), int(node.y() - ringMargin * s),
        int(2 * ringMargin * s + node.width()), int(2 * ringMargin * s + node.height()));
    mRing->SetLabel(rowLabel(row));
    mRing->SetAnimating(true);
}

void CCFStatic::drawLockedView(QPainter &p)
{
    p.setPen(QPen(channelColour(mChannel), curvePenWidth));
    const int y = mModel.zeroLine();
    p.drawLine(mPlot.left(), y, mPlot.right(), y);
    // The ring would otherwise stay where the last unlocked paint put it.
    mRing->Hide();
}

// Finds what lies under a point; a negative row means nothing. Among overlapping bands the lowest
// row wins, and within a band the handles come before the node.
CCFStatic::Hit CCFStatic::hitTest(const QPoint &pos) const
{
    Hit hit;
    for (int b = 0; b < EQFilter::bandCount && hit.row < 0; ++b) {
        if (mModel.leftHandle(b).contains(pos))
            hit = { b, HitPart::LeftHandle };
        else if (mModel.rightHandle(b).contains(pos))
            hit = { b, HitPart::RightHandle };
        else if (mModel.nodeRect(b).contains(pos))
            hit = { b, HitPart::Node };
    }
    // The crossover nodes lie on top: L over H over the bands.
    for (int row : { EQFilter::highPassRow, EQFilter::lowPassRow }) {
        if (mModel.nodeRect(row).contains(pos))
            hit = { row, HitPart::Node };
    }
    return hit;
}

void CCFStatic::mouseMoveEvent(QMouseEvent *event)
{
    if (dataLocked)
        return;
    const QPoint pos = event->localPos().toPoint();
    const int dragRow = mModel.dragRow();
    // No drag is under way, so the move only selects and sets the cursor. Away from all nodes and
    // handles the last selection stays.
    if (!(event->buttons() & Qt::LeftButton) || dragRow < 0) {
        const Hit hit = hitTest(pos);
        if (hit.row >= 0)
            mSelectedRow = mHoverRow = hit.row;
        const bool handle = hit.part == HitPart::LeftHandle || hit.part == HitPart::RightHandle;
        setCursor(handle ? Qt::SizeHorCursor : Qt::ArrowCursor);
        update();
        return;
    }
    const Crossover &x = currentImage.outputs[mChannel].crossover;
    bool wrote = false;
    // The handles are asked first because dragRow is a band in that case too, and the last branch
    // would move the band instead.
    if (mModel.leftHandleGrabbed() || mModel.rightHandleGrabbed())
        wrote = mModel.dragBandwidth(pos.x(), pos.y(), dragRow);
    else if (dragRow == EQFilter::highPassRow)
        wrote = mModel.dragCrossover(pos.x(), pos.y(), x.lpFrequency, dragRow);
    else if (dragRow == EQFilter::lowPassRow)
        wrote = mModel.dragCrossover(pos.x(), pos.y(), x.hpFrequency, dragRow);
    else
        wrote = mModel.dragBand(pos.x(), pos.y(), dragRow);
    // A move that the model did not take as a change causes neither a signal nor a repaint.
    if (wrote) {
        emit eqChanged(dragRow, false);
        update();
    }
}

void CCFStatic::mousePressEvent(QMouseEvent *event)
{
    // Nothing hovered yet (or nothing to edit): the press is taken and does nothing.
    if (dataLocked || mHoverRow < 0)
        return;
    const QPoint pos = event->localPos().toPoint();
    const Hit hit = hitTest(pos);
    // An ignored press is passed on to the parent widget.
    if (hit.row < 0) {
        event->ignore();
        return;
    }
    // The node under the mouse is grabbed, even when the page has selected
    // another row since the mouse last moved. A crossover node over a side
    // handle wins the hit, so it never drags a bandwidth.
    mHoverRow = hit.row;
    // Both flags are set on each press, which also clears what an earlier drag left, since the
    // release does not touch them.
    mModel.setLeftHandleGrabbed(hit.part == HitPart::LeftHandle);
    mModel.setRightHandleGrabbed(hit.part == HitPart::RightHandle);
    mModel.setDragRow(mHoverRow);
    mSelectedRow = mHoverRow;
    mModel.handleCenterOffset(pos.x(), pos.y(), mHoverRow);
    emit eqChanged(mHoverRow, false);
    if (mHoverRow >= EQFilter::bandCount)
        update();
}

// With the drag row at -1, mouseMoveEvent() goes back to hovering. The button is not looked at, so
// the release of any one ends the drag.
void CCFStatic::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    mModel.setDragRow(-1);
}
