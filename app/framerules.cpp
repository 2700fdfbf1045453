/*
 * Works on pixel positions alone and keeps no state. The margins grow with s; the resize strips
 * include both of their ends, while the title and drag bands leave theirs out.
 */
#include "app/framerules.h"

#include <QtGlobal>

int resizeEdgeAt(const QPoint &p, const QPoint &tl, const QPoint &br, float s)
{
    const float corner = 6 * s, edge = 2 * s;
    const int x = p.x(), y = p.y();
    // Tested first, because the corner square overlaps the right and bottom strips, which would
    // otherwise claim its points.
    if (br.x() - corner <= x && x <= br.x() && br.y() - corner <= y && y <= br.y())
        return EdgeCorner;
    if (tl.x() <= x && x <= tl.x() + edge)
        return EdgeLeft;
    if (br.x() - edge <= x && x <= br.x())
        return EdgeRight;
    if (tl.y() <= y && y <= tl.y() + edge)
        return EdgeTop;
    if (br.y() - edge <= y && y <= br.y())
        return EdgeBottom;
    return EdgeNone;
}

bool inDragBand(const QPoint &local, int width, float s)
{
    return inTitleBand(local.y(), s) && 2 * s < local.x() && local.x() < width - 2 * s;
}

bool inTitleBand(int y, float s)
{
    return 2 * s < y && y < 40 * s;
}

QPoint centredTopLeft(const QRect &area, const QSize &size)
{
    // An area 1920 wide starting at x 60 puts a window 1280 wide at 60 + 960 - 640 = 380.
    return QPoint(area.left() + qMax(0, area.width() / 2 - size.width() / 2),
        area.top() + qMax(0, area.height() / 2 - size.height() / 2));
}
