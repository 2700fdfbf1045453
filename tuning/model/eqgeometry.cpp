/*
 * Works out where the EQ graph's nodes, tooltip boxes and side handles lie. A node comes first:
 * freqToX and dbToY give its place inside the plot, and the plot's margins are added to that. The
 * tooltip and handle functions then hang their boxes on the node rectangle, so they need the same
 * PlotGeometry it was made with. Nothing is stored between calls.
 */
#include "tuning/model/eqgeometry.h"

#include "device/encodings.h"
#include "tuning/model/eqresponse.h"

#include <cmath>

namespace {

// Band tooltips, in design pixels: below (or above) the node and either
// side, the widths against the plot's edges, and the room kept either side
// of the text.
constexpr int bandTipDrop = 30;
constexpr int bandTipReach = 80;
constexpr int bandTipLeftTest = 60;
constexpr int bandTipEdgeWidth = 160;
constexpr int bandTipLeftEdgeWidth = 161; // beyond the node's own width
constexpr int bandTipLowerLimit = 15;
constexpr int bandTipTextMargin = 4;
// Crossover tooltips, in design pixels.
constexpr int crossoverTipRise = 55;
constexpr int highPassTipDrop = 25;
constexpr int lowPassTipDrop = 20;
constexpr int crossoverTipReach = 50;
constexpr int crossoverTipEdgeWidth = 66;
// Side handles: unscaled height from the node centre, design offsets of the
// half-bandwidth positions.
constexpr int handleRise = 18;
constexpr int rightHandleShift = 50;
constexpr int leftHandleShift = 30;
// How far right of the plot a crossover node may reach, in design pixels.
constexpr int crossoverNodeOverhang = 8;

// Ratio of a band's centre to either edge, half the bandwidth in octaves each way. Index 95 is 1
// octave, so the factor is 2^0.5, about 1.414, and a 1000 Hz band runs from about 707 to 1414 Hz.
double halfBandwidthFactor(int bandwidthIndex)
{
    return std::pow(2.0, bandwidthOctaves(bandwidthIndex) / 2);
}

int handleCentre(const QRectF &node, int gainCode)
{
    const NodeCorners c = nodeCorners(node);
    const int centre = (c.top + c.bottom) / 2;
    // Pixel rows grow downwards, so a boost or 0 dB puts the handles below the node's centre and a
    // cut puts them above it.
    return rawGainToDb(gainCode) >= 0 ? centre + handleRise : centre - handleRise;
}

QRect handleRect(int left, int centre, int m)
{
    return QRect(QPoint(left, int(centre - m / 2)), QPoint(left + m, int(centre + m / 2)));
}

} // namespace

QRect plotRectForWidget(int width, int height, float s)
{
    return QRect(QPoint(int(plotLeftMargin * s), int(plotTopMargin * s)),
        QPoint(int(width - plotRightMargin * s), int(height - plotBottomMargin * s)));
}

NodeCorners nodeCorners(const QRectF &node)
{
    // Takes off the extra pixel that the node functions add to width and height, so the corners
    // are the node's last pixels again.
    return { int(node.left()), int(node.top()), int(node.left() + node.width() - 1),
        int(node.top() + node.height() - 1) };
}

QRectF bandNodeRect(const PlotGeometry &g, int frequency, int gainCode)
{
    const int n = g.nodeSize();
    int x = freqToX(frequency, g.w) - n / 2;
    int y = dbToY(rawGainToDb(gainCode), g.h) - n / 2;
    // The node's centre may sit on the plot's left edge, but vertically the whole node stays
    // inside: with n = 16 and h = 360, y stops at 344.
    if (x < -n / 2)
        x = -n / 2;
    if (y < 0)
        y = 0;
    if (y + n > g.h)
        y = g.h - n;
    const int left = int(x + g.left());
    const int top = int(y + g.top());
    const int right = int(x + n + g.left());
    const int bottom = int(y + n + g.top());
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

QRectF bandToolTipBox(const PlotGeometry &g, const QRectF &node, const QSizeF &text)
{
    const NodeCorners c = nodeCorners(node);
    const double s = g.s;
    const double textWidth = text.width() + 2 * bandTipTextMargin * s;
    // Vertically the node's height, moved below (or above) it, grown evenly
    // to the text's height.
    const double drop
        = c.bottom >= g.h - bandTipLowerLimit * s ? -bandTipDrop * s : bandTipDrop * s;
    // At s = 1 the corners of a node are 16 pixels apart; a text 30 high gives grow = 7 and a box
    // 16 + 2 * 7 = 30 high.
    const double grow = qMax(0.0, (text.height() - (c.bottom - c.top)) / 2);
    const double top = c.top + drop - grow;
    const double bottom = c.bottom + drop + grow;
    const double plotRight = g.left() + g.w;
    const double centre = (c.left + c.right) / 2.0;
    const double width = qMax(c.right - c.left + 2 * bandTipReach * s, textWidth);
    if (centre + width / 2 > plotRight) {
        const double edgeWidth = qMax(bandTipEdgeWidth * s, textWidth);
        return QRectF(QPointF(plotRight - edgeWidth, top), QPointF(plotRight, bottom));
    }
    if (c.left - bandTipLeftTest * s < g.left()) {
        const double edgeWidth = qMax(c.right - c.left + bandTipLeftEdgeWidth * s, textWidth);
        return QRectF(QPointF(g.left(), top), QPointF(g.left() + edgeWidth, bottom));
    }
    return QRectF(QPointF(centre - width / 2, top), QPointF(centre + width / 2, bottom));
}

QRect bandRightHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode)
{
    const int m = g.handleSize();
    const int edge = int(frequency * halfBandwidthFactor(bandwidthIndex));
    // The shift of 50 includes the plot's left margin of 40, so g.left() is not added; the handle
    // is centred 10 design pixels right of the band's upper edge.
    const int left = int(rightHandleShift * g.s + freqToX(edge, g.w)) - m / 2;
    return handleRect(left, handleCentre(node, gainCode), m);
}

QRect bandLeftHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode)
{
    const int m = g.handleSize();
    const double edge = frequency / halfBandwidthFactor(bandwidthIndex);
    // Mirrors the right handle: 30 is the margin of 40 less 10, which centres the handle 10 design
    // pixels left of the lower edge.
    const int right = m / 2 + int(leftHandleShift * g.s + freqToX(edge, g.w));
    return handleRect(right - m, handleCentre(node, gainCode), m);
}

QRectF crossoverNodeRect(const PlotGeometry &g, int frequency, double lineDb)
{
    const int n = g.nodeSize();
    int x = freqToX(frequency, g.w) - n / 2;
    int right = x + n;
    if (x + n > g.w + crossoverNodeOverhang * g.s) {
        // At the limit the node is laid out from its right side: at s = 1 it spans w - 8 to w + 8,
        // centred on the plot's right edge.
        right = int(g.w + crossoverNodeOverhang * g.s);
        x = int(right - nodeDesignSize * g.s);
    }
    return QRectF(x + g.left(), g.top() + dbToY(lineDb, g.h), right - x + 1, n + 1);
}

QRectF crossoverToolTipBox(const PlotGeometry &g, const QRectF &node, bool highPass)
{
    const double nodeRight = node.left() + node.width() - 1;
    const double nodeBottom = node.top() + node.height() - 1;
    const double top = node.top() - crossoverTipRise * g.s;
    const double bottom = nodeBottom + (highPass ? highPassTipDrop : lowPassTipDrop) * g.s;
    const double plotRight = g.left() + g.w;
    double left = node.left();
    double right = nodeRight + crossoverTipReach * g.s;
    if (right > plotRight) {
        // The box slides left without shrinking: at s = 1 its usual width is the node's 16 plus
        // 50, the same 66 used here.
        left = plotRight - crossoverTipEdgeWidth * g.s;
        right = plotRight;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
