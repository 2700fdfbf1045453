#pragma once
// Where the nodes, side handles and tooltip boxes of the EQ graph lie, in
// device pixels of the graph widget; s is the UI scale factor.

#include <QRect>
#include <QRectF>
#include <QSizeF>

// Design offsets of the plot inside the graph widget (multiplied by s).
constexpr int plotLeftMargin = 40;
constexpr int plotTopMargin = 10;
constexpr int plotRightMargin = 15;
constexpr int plotBottomMargin = 30;
constexpr int nodeDesignSize = 16;
constexpr int sideHandleDesignSize = 6;

// The plotted decades end at w / 0.912 pixels right of 20 Hz.
constexpr double plotSpanFactor = 0.912;
// Levels of the crossover nodes' top edges.
constexpr double highPassNodeDb = -6;
constexpr double lowPassNodeDb = -9;

struct PlotGeometry
{
    int w = 0; // plot width
    int h = 0; // plot height
    float s = 1; // UI scale
    int nodeSize() const { return int(nodeDesignSize * s); }
    int handleSize() const { return int(sideHandleDesignSize * s); }
    double left() const { return plotLeftMargin * s; }
    double top() const { return plotTopMargin * s; }
};

// The plot rectangle (inclusive corners) of a graph widget of the given size.
QRect plotRectForWidget(int width, int height, float s);

// Inclusive corner coordinates of a node rectangle.
struct NodeCorners
{
    int left, top, right, bottom;
};
NodeCorners nodeCorners(const QRectF &node);

QRectF bandNodeRect(const PlotGeometry &g, int frequency, int gainCode);
// Below the node (above it near the plot's bottom), centred on it, or
// against the plot's right or left edge; at least the design box, and wide
// and tall enough for a text of the given size with a margin either side.
QRectF bandToolTipBox(const PlotGeometry &g, const QRectF &node, const QSizeF &text);
QRect bandLeftHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode);
QRect bandRightHandle(
    const PlotGeometry &g, const QRectF &node, int frequency, int bandwidthIndex, int gainCode);

QRectF crossoverNodeRect(const PlotGeometry &g, int frequency, double lineDb);
QRectF crossoverToolTipBox(const PlotGeometry &g, const QRectF &node, bool highPass);
