/*
 * Steps down from the largest size until the text's advance fits, returning smallestFittedPx
 * unmeasured when nothing above it does.
 */
#include "widgets/fittedsize.h"

#include <QFontMetrics>

int fittedPixelSize(QFont font, const QString &text, int width, int largest)
{
    for (int px = largest; px > smallestFittedPx; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return px;
    }
    return smallestFittedPx;
}
