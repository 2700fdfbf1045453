#pragma once
// The text size that fits a width: the largest pixel size, at most a given
// one, at which a text in a font's family is no wider than the room.

#include <QFont>
#include <QString>

// Never below this, however narrow the room.
constexpr int smallestFittedPx = 6;

int fittedPixelSize(QFont font, const QString &text, int width, int largest);
