#include "tuning/model/eqgeometry.h"

#include "device/encodings.h"
#include "tuning/model/eqresponse.h"

#include <cmath>

namespace {

// Band tooltips: unscaled offsets below (or above) the node and either side.
constexpr int bandTipDrop = 30;
constexpr int bandTipReach = 80;
constexpr int bandTipLeftTest = 60;
constexpr int bandTipEdgeWidth = 160;
constexpr int bandTipLowerLimit = 15;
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

double halfBandwidthFactor(int bandwidthIndex)
{
    return std::pow(2.0, bandwidthOctaves(bandwidthIndex) / 2);
}

int handleCentre(const QRectF &node, int gainCode)
{
    const NodeCorners c = nodeCorners(node);
    const int centre = (c.top + c.bottom) / 2;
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
    return { int(node.left()), int(node.top()), int(node.left() + node.width() - 1),
        int(node.top() + node.height() - 1) };
}

QRectF bandNodeRect(const PlotGeometry &g, int frequency, int gainCode)
{
    const int n = g.nodeSize();
    int x = freqToX(frequency, g.w) - n / 2;
    int y = dbToY(rawGainToDb(gainCode), g.h) - n / 2;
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

QRectF bandToolTipBox(const PlotGeometry &g, const QRectF &node)
{
    const NodeCorners c = nodeCorners(node);
    double top = c.top + bandTipDrop;
    double bottom = c.bottom + bandTipDrop;
    if (c.bottom >= g.h - bandTipLowerLimit) {
        top = c.top - bandTipDrop;
        bottom = c.bottom - bandTipDrop;
    }
    const double plotRight = g.left() + g.w;
    double left = c.left - bandTipReach;
    double right = c.right + bandTipReach;
    if (right > plotRight) {
        left = plotRight - bandTipEdgeWidth;
        right = plotRight;
    } else if (c.left - bandTipLeftTest < g.left()) {
        left = g.left();
        right = c.right - c.left + bandTipEdgeWidth + 1;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRect bandRightHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode)
{
    const int m = g.handleSize();
    const int edge = int(frequency * halfBandwidthFactor(bandwidthIndex));
    const int left = int(rightHandleShift * g.s + freqToX(edge, g.w)) - m / 2;
    return handleRect(left, handleCentre(node, gainCode), m);
}

QRect bandLeftHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode)
{
    const int m = g.handleSize();
    const double edge = frequency / halfBandwidthFactor(bandwidthIndex);
    const int right = m / 2 + int(leftHandleShift * g.s + freqToX(edge, g.w));
    return handleRect(right - m, handleCentre(node, gainCode), m);
}

QRectF crossoverNodeRect(const PlotGeometry &g, int frequency, double lineDb)
{
    const int n = g.nodeSize();
    int x = freqToX(frequency, g.w) - n / 2;
    int right = x + n;
    if (x + n > g.w + crossoverNodeOverhang * g.s) {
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
        left = plotRight - crossoverTipEdgeWidth * g.s;
        right = plotRight;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
