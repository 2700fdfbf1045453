#pragma once
// Geometry of the mix matrix, painted as one widget: the routes in view side
// by side, each a column of cells above its title and role labels; the parts
// of a cell (step buttons, slider, numeric field); which cell and part a
// point hits; and where the field draws its number. The sizes are those the
// box and grid layouts of separate widgets gave, so that the page keeps its
// look.

#include "sources/model/mixrows.h"

#include <QPoint>
#include <QRect>
#include <QVector>

// Shares of total pixels among count equal parts as a box layout gives them:
// above the parts' size hints (or below their minimum) each takes an equal
// share, between the two each gives up an equal part of the shortfall; a
// share's fraction is carried on to the next part.
QVector<int> mixShares(int total, int count, int minimum, int hint);

// Sizes of a cell's parts at the UI scale.
struct MixCellMetrics
{
    QSize button; // each step button
    QSize slider; // the groove picture
    int fieldMinimumWidth = 0;
    int fieldHintWidth = 0;
    int fieldHeight = 0;
    int spacing = 6; // between neighbouring parts
    int rightMargin = 3;
};

// The cell's width with its field at a given width.
int mixCellWidth(const MixCellMetrics &m, int fieldWidth);

// Where a cell's parts lie, in the cell's coordinates. In a narrow cell the
// parts overlap: the step-down button and the slider keep the left, the
// step-up button and the field the right, and the field its minimum width.
struct MixCellParts
{
    QRect frame; // the painted border: 2 pixels short of the cell each way
    QRect stepDown;
    QRect slider;
    QRect stepUp;
    QRect field;
};
MixCellParts mixCellParts(const QSize &cell, const MixCellMetrics &m);

// The part under a point; where parts overlap the one painted later wins
// (field, step-up button, slider, step-down button).
enum class MixCellPart
{
    None,
    StepDown,
    Slider,
    StepUp,
    Field,
};
MixCellPart mixCellPartAt(const MixCellParts &parts, const QPoint &p);

// The matrix: routes in view, spacing between routes and between cells,
// and the height of each of the two labels under a route.
struct MixGridMetrics
{
    MixCellMetrics cell;
    int routes = 0;
    int routeSpacing = 4;
    int rowSpacing = 4;
    int labelHeight = 0;
};

struct MixGrid
{
    QVector<QRect> routes; // a column each, labels included
    QVector<int> rowTops;
    QVector<int> rowHeights;
    int cellsHeight = 0; // the labels start here
    int labelHeight = 0;
};
MixGrid mixGridLayout(const QSize &area, const MixGridMetrics &m);
// Size of the matrix with its fields at their minimum or hinted width.
QSize mixGridSize(const MixGridMetrics &m, bool hinted);

QRect mixCellRect(const MixGrid &g, int column, int row);
QRect mixTitleRect(const MixGrid &g, int column);
QRect mixRoleRect(const MixGrid &g, int column);

// Column and row of the cell under a point; -1 each where no cell is.
struct MixCellHit
{
    int column = -1;
    int row = -1;
};
MixCellHit mixCellAt(const MixGrid &g, const QPoint &p);

// Where a one-line field of this contents rectangle starts the baseline of
// a centred text: the field keeps 2 pixels each side, centres the text's
// width and one more pixel, and its line of the font's height.
QPoint mixFieldTextOrigin(const QRect &contents, int textWidth, int fontHeight, int ascent);
