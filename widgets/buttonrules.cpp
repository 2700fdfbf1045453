/*
 * Computes which picture and colour a button state gets and where pictures, texts and outlines
 * lie, without painting anything. The functions keep no changing state, so the same arguments give
 * the same result.
 */
#include "widgets/buttonrules.h"

#include <cmath>

int nearest(double x)
{
    return int(std::lround(x));
}

QPoint centredOrigin(const QSize &widget, const QSize &picture)
{
    // Integer halves truncating toward zero, not rounded: an odd difference
    // leaves its extra pixel to the right and below.
    return QPoint((widget.width() - picture.width()) / 2, (widget.height() - picture.height()) / 2);
}

ButtonFace buttonFace(bool enabled, bool hovered, bool selected)
{
    // Rows by (selected, hovered); a disabled button without either state
    // shows only its disabled picture, drawn before the state.
    static const ButtonFace faces[2][2] = {
        { { PictureNormal, ColourNormal, false }, { PictureHover, ColourHover, false } },
        { { PictureSelected, ColourSelected, true },
            { PictureSelectedHover, ColourSelectedHover, true } },
    };
    if (!enabled && !hovered && !selected)
        return { PictureNone, ColourDisabled, false };
    return faces[selected][hovered];
}

QRect buttonTextRect(const QSize &widget, const TextMargins &m, double scale)
{
    const int left = nearest(m.left * scale);
    const int top = nearest(2 * m.top * scale);
    const int width = widget.width() - nearest(m.right * scale);
    // The bottom margin is a position measured from the top edge, not an inset: top 3 and bottom
    // 25 at scale 1 give a text height of 25 - 6 = 19.
    const int bottom = m.bottom != 0 ? nearest(m.bottom * scale) : widget.height();
    return QRect(left, top, width, bottom - top);
}

int mutePicture(bool muted, bool selected, bool hovered)
{
    // Selected wins over hovered; muted and hovered without selected gives 1 + 3 = 4.
    const int state = selected ? 2 : hovered ? 1 : 0;
    return muted ? state + 3 : state;
}

int lineColour(bool selected, bool hovered)
{
    return (selected ? 2 : 0) + (hovered ? 1 : 0);
}

QRect lineBoxRect(const QSize &widget, int indent)
{
    // Both corners are inclusive: a 100 by 30 widget with indent 10 gives a box of 89 by 28
    // pixels.
    return QRect(QPoint(indent, 0), QPoint(widget.width() - 2, widget.height() - 3));
}

QRectF lineDotRect(int widgetHeight, double scale)
{
    const double d = 8 * scale;
    return QRectF(0, widgetHeight / 2 - 4 * scale, d, d);
}

QPainterPath switchHalfPath(double w, double h, double r, bool right)
{
    QPainterPath path;
    const double d = 2 * r;
    if (right) {
        path.moveTo(w, h - r);
        path.lineTo(w, r);
        path.arcTo(w - d, 0, d, d, 0, 90);
        path.lineTo(w / 2, 0);
        path.lineTo(w / 2, h);
        path.arcTo(w - d, h - d, d, d, 270, 90);
    } else {
        path.moveTo(w / 2, 0);
        // arcTo first draws a straight line from the current point to where the arc begins, so the
        // top edge needs no lineTo of its own.
        path.arcTo(0, 0, d, d, 90, 90);
        path.lineTo(0, h - r);
        path.arcTo(0, h - d, d, d, 180, 90);
        path.lineTo(w / 2, h);
        path.lineTo(w / 2, 0);
    }
    return path;
}

int switchWidth(int designWidth, int widestText, int margin)
{
    // The halves are equal: each takes the wider text.
    return qMax(designWidth, 2 * (widestText + 2 * margin));
}
