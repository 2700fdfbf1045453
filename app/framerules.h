#pragma once
// Rules of the frameless main window's own frame: which edge a point resizes,
// where a press starts a window drag and where the window opens. s is the UI
// scale factor.

#include <QPoint>
#include <QRect>
#include <QSize>

// Edge codes of the resize rule.
enum ResizeEdge
{
    EdgeTop = 0,
    EdgeBottom = 1,
    EdgeLeft = 2,
    EdgeRight = 3,
    EdgeCorner = 6,
    EdgeNone = 8
};

// The edge under the global point of a window whose top-left and bottom-right
// pixels are at tl and br; the bottom-right corner is the only corner.
int resizeEdgeAt(const QPoint &global, const QPoint &tl, const QPoint &br, float s);

// A press at this local point of a window of the given width starts a drag.
bool inDragBand(const QPoint &local, int width, float s);

// A double click at this local height toggles maximise.
bool inTitleBand(int y, float s);

// Where a window of the given size opens: centred in the screen's available
// area, origin included, so that a panel at the top or left covers none of
// it; a window larger than the area keeps its title row inside it.
QPoint centredTopLeft(const QRect &area, const QSize &size);
