/*
 * Computes the matrix geometry as plain rectangles and numbers, with no widget and no stored
 * state. mixGridLayout splits an area into route columns and row heights through mixShares; the
 * rectangle functions and mixCellAt then read the resulting MixGrid. Inside a cell, mixCellParts
 * places the parts in cell coordinates and mixCellPartAt tests a point against them, so a matrix
 * point must first be made relative to its mixCellRect.
 */
#include "sources/model/mixgrid.h"

#include <QtGlobal>

namespace {

// Box layouts share pixels in fixed point with 8 fractional bits.
constexpr int fixedOne = 256;
// A line edit keeps this margin left and right of its text.
constexpr int fieldTextMargin = 2;
constexpr int labelsPerRoute = 2;

int fixedRound(int f)
{
    // Rounds to the nearest whole pixel, halves up: 640 is 2.5 pixels and gives 3.
    return f % fixedOne < fixedOne / 2 ? f / fixedOne : 1 + f / fixedOne;
}

// Equal shares of amount among count parts, each share's fraction carried
// on to the next part.
QVector<int> carriedShares(int amount, int count)
{
    QVector<int> shares;
    const int step = amount * fixedOne / count;
    int carried = 0;
    for (int i = 0; i < count; ++i) {
        carried += step;
        const int share = fixedRound(carried);
        shares << share;
        // What rounding added or dropped moves to the next part, so the shares add up to the
        // amount. For 10 among 3 the step is 853 and the shares are 3, 4, 3.
        carried -= share * fixedOne;
    }
    return shares;
}

int centredIn(int top, int room, int size)
{
    return top + (room - size) / 2;
}

} // namespace

QVector<int> mixShares(int total, int count, int minimum, int hint)
{
    if (count <= 0)
        return {};
    // Spacing alone can exceed a small area, which makes the total negative.
    total = qMax(0, total);
    if (total >= count * hint)
        return carriedShares(total, count);
    if (total >= count * minimum) {
        // Here it is the shortfall from the hints that is shared out: total 50, count 3, minimum
        // 10 and hint 20 lack 10, so the parts give up 3, 4, 3 and keep 17, 16, 17.
        QVector<int> shares = carriedShares(count * hint - total, count);
        for (int &share : shares)
            share = qMax(minimum, hint - share);
        return shares;
    }
    // Below the minimum the first parts keep the larger share.
    const int larger = (total + count - 1) / count;
    // Number of parts that get one pixel less than larger; the outer remainder makes it 0 when the
    // total divides evenly. For 20 among 3, larger is 7 and shortfall 1, giving 7, 7, 6.
    const int shortfall = (count - total % count) % count;
    QVector<int> shares;
    for (int i = 0; i < count; ++i)
        shares << larger - ((i + 1) * shortfall / count - i * shortfall / count);
    return shares;
}

int mixCellWidth(const MixCellMetrics &m, int fieldWidth)
{
    // Four parts in a row have three gaps between them.
    const int spacings = 3;
    return 2 * m.button.width() + m.slider.width() + spacings * m.spacing + m.rightMargin
        + fieldWidth;
}

MixCellParts mixCellParts(const QSize &cell, const MixCellMetrics &m)
{
    // One row of the field's height, centred in the cell; the parts centred
    // in the row.
    const int rowTop = centredIn(0, cell.height(), m.fieldHeight);
    const int buttonTop = centredIn(rowTop, m.fieldHeight, m.button.height());
    MixCellParts parts;
    parts.frame = QRect(0, 0, cell.width() - 2, cell.height() - 2);
    parts.stepDown = QRect(QPoint(0, buttonTop), m.button);
    parts.slider = QRect(
        QPoint(m.button.width() + m.spacing, centredIn(rowTop, m.fieldHeight, m.slider.height())),
        m.slider);
    // The field takes what the other parts leave. With buttons 20 wide, a slider of 60 and the
    // default spacing and margin, those need 121: a cell of 181 gives a field of 60, while a cell
    // of 150 leaves 29 and a minimum of 40 wins, so parts overlap.
    const int fieldWidth = qMax(m.fieldMinimumWidth, cell.width() - mixCellWidth(m, 0));
    parts.field
        = QRect(cell.width() - m.rightMargin - fieldWidth, rowTop, fieldWidth, m.fieldHeight);
    parts.stepUp
        = QRect(QPoint(parts.field.left() - m.spacing - m.button.width(), buttonTop), m.button);
    return parts;
}

MixCellPart mixCellPartAt(const MixCellParts &parts, const QPoint &p)
{
    if (parts.field.contains(p))
        return MixCellPart::Field;
    if (parts.stepUp.contains(p))
        return MixCellPart::StepUp;
    if (parts.slider.contains(p))
        return MixCellPart::Slider;
    if (parts.stepDown.contains(p))
        return MixCellPart::StepDown;
    return MixCellPart::None;
}

MixGrid mixGridLayout(const QSize &area, const MixGridMetrics &m)
{
    MixGrid g;
    const int routeMinimum = mixCellWidth(m.cell, m.cell.fieldMinimumWidth);
    const int routeHint = mixCellWidth(m.cell, m.cell.fieldHintWidth);
    const QVector<int> widths = mixShares(
        area.width() - m.routeSpacing * qMax(0, m.routes - 1), m.routes, routeMinimum, routeHint);
    int x = 0;
    for (int w : widths) {
        g.routes << QRect(x, 0, w, area.height());
        x += w + m.routeSpacing;
    }
    g.labelHeight = m.labelHeight;
    g.cellsHeight = qMax(0, area.height() - labelsPerRoute * m.labelHeight);
    // Minimum and hint are the same height, so rows either share the surplus or shrink below the
    // field's height.
    g.rowHeights = mixShares(g.cellsHeight - m.rowSpacing * (mixRowCount - 1), mixRowCount,
        m.cell.fieldHeight, m.cell.fieldHeight);
    int y = 0;
    for (int h : qAsConst(g.rowHeights)) {
        g.rowTops << y;
        y += h + m.rowSpacing;
    }
    return g;
}

QSize mixGridSize(const MixGridMetrics &m, bool hinted)
{
    const int field = hinted ? m.cell.fieldHintWidth : m.cell.fieldMinimumWidth;
    // These sums mirror mixGridLayout, so an area of exactly this size gives each route its hinted
    // or minimum width; change both together.
    const int width
        = m.routes * mixCellWidth(m.cell, field) + m.routeSpacing * qMax(0, m.routes - 1);
    const int height = mixRowCount * m.cell.fieldHeight + m.rowSpacing * (mixRowCount - 1)
        + labelsPerRoute * m.labelHeight;
    return QSize(width, height);
}

QRect mixCellRect(const MixGrid &g, int column, int row)
{
    // Column and row must lie inside the grid; the -1 of a missed mixCellAt must not get here.
    const QRect &route = g.routes.at(column);
    return QRect(route.x(), g.rowTops.at(row), route.width(), g.rowHeights.at(row));
}

QRect mixTitleRect(const MixGrid &g, int column)
{
    const QRect &route = g.routes.at(column);
    return QRect(route.x(), g.cellsHeight, route.width(), g.labelHeight);
}

QRect mixRoleRect(const MixGrid &g, int column)
{
    return mixTitleRect(g, column).translated(0, g.labelHeight);
}

MixCellHit mixCellAt(const MixGrid &g, const QPoint &p)
{
    MixCellHit hit;
    for (int column = 0; column < g.routes.size() && hit.column < 0; ++column) {
        // QRect's right() is the last pixel inside, hence the inclusive test; points in the
        // spacing match no column.
        if (p.x() >= g.routes[column].left() && p.x() <= g.routes[column].right())
            hit.column = column;
    }
    for (int row = 0; row < g.rowTops.size() && hit.row < 0; ++row) {
        if (p.y() >= g.rowTops[row] && p.y() < g.rowTops[row] + g.rowHeights[row])
            hit.row = row;
    }
    // A point that matches only a column or only a row counts as a miss, so both go back to -1.
    if (hit.column < 0 || hit.row < 0)
        return MixCellHit();
    return hit;
}

QPoint mixFieldTextOrigin(const QRect &contents, int textWidth, int fontHeight, int ascent)
{
    const int lineWidth = contents.width() - 2 * fieldTextMargin;
    const int used = textWidth + 1;
    // A text wider than the line starts at its left; the field scrolls it
    // only while it is edited.
    const int scroll = used <= lineWidth ? (used - lineWidth) / 2 : 0;
    const int lineTop = contents.y() + (contents.height() - fontHeight + 1) / 2;
    return QPoint(contents.x() + fieldTextMargin - scroll, lineTop + ascent);
}
