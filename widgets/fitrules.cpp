/*
 * Integer arithmetic and font measuring that fit texts and columns into a given width, with no
 * state kept between calls.
 */
#include "widgets/fitrules.h"

#include "widgets/buttonrules.h"

#include <QFontMetrics>

int fittedPixelSize(QFont font, const QString &text, int width, int largest)
{
    // Tries sizes downwards, so the first that fits is the largest; smallestFittedPx itself is
    // returned unmeasured, even if too wide.
    for (int px = largest; px > smallestFittedPx; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return px;
    }
    return smallestFittedPx;
}

int framedTextWidth(int width, double scale)
{
    return width - 2 * nearest(framedTextInset * scale);
}

EqualColumns equalColumns(int total, int count)
{
    // Avoids dividing by zero; both fields stay 0.
    if (count <= 0 || total <= 0)
        return {};
    EqualColumns columns;
    columns.width = total / count;
    columns.left = (total - columns.width * count) / 2;
    return columns;
}
