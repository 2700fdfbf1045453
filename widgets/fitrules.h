#pragma once
// What fits a width: a text's size, the room a framed button leaves its
// text, and a row of equal columns.

#include <QFont>
#include <QString>

// The largest pixel size, at most largest, at which a text in a font's
// family is no wider than width; never below this.
constexpr int smallestFittedPx = 6;
int fittedPixelSize(QFont font, const QString &text, int width, int largest);

// A button that draws a frame keeps its text this many design pixels (times
// the scale) from either edge: the frame's one and three of room, as
// texts keep from their neighbours.
constexpr int framedTextInset = 4;
// The width a framed button as wide as width leaves its text at scale.
int framedTextWidth(int width, double scale);

// Columns of one width in a row: the width the row holds a whole number of
// times, and the left end's share of the pixels left over (the right end
// takes the rest).
struct EqualColumns
{
    int width = 0;
    int left = 0;
};
EqualColumns equalColumns(int total, int count);
