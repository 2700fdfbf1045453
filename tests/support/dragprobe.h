#pragma once
// Drags a shown window as the user does: a left press at press, a move by
// offset with the button held, the release. Returns whether the window
// moved, and by exactly offset.

#include <QPoint>

class QWidget;

enum class DragResult
{
    Stayed,
    Moved, // by the offset
    MovedElsewhere,
};

DragResult dragWindow(QWidget *window, const QPoint &press, const QPoint &offset = QPoint(40, 30));
