#pragma once
// Painting rules of the pixmap, mute, line and switch buttons: which picture,
// colour and text a state shows, and where things go. Plain functions, so
// that every state can be checked from a table.

#include <QPainterPath>
#include <QRect>
#include <QString>

// The nearest integer, halves away from zero.
int nearest(double x);
// Top-left corner that centres a picture in a widget (integer halves).
QPoint centredOrigin(const QSize &widget, const QSize &picture);

// Pixmap button.
enum ButtonPicture
{
    PictureNone = -1,
    PictureNormal,
    PictureHover,
    PictureSelected,
    PictureSelectedHover
};
enum ButtonColour
{
    ColourNormal,
    ColourHover,
    ColourSelected,
    ColourSelectedHover,
    ColourDisabled
};
struct ButtonFace
{
    ButtonPicture picture;
    ButtonColour colour;
    bool selectedText;
};
ButtonFace buttonFace(bool enabled, bool hovered, bool selected);

struct TextMargins
{
    int top = 0;
    int left = 0;
    int right = 0;
    int bottom = 0; // 0: the widget's height
};
// The rectangle the text is drawn in; the top margin counts double.
QRect buttonTextRect(const QSize &widget, const TextMargins &m, double scale);

// Mute button: index into normal, focus, selected, normal-mute, focus-mute,
// selected-mute.
int mutePicture(bool muted, bool selected, bool hovered);

// Line button: index into normal, hover, selected, selected-hover colours.
int lineColour(bool selected, bool hovered);
// Frame of the box style for a widget and text indent.
QRect lineBoxRect(const QSize &widget, int indent);
// Bounding square of the dot of the dot style.
QRectF lineDotRect(int widgetHeight, double scale);

// Switch button: the outline of one half; r is the corner radius.
QPainterPath switchHalfPath(double w, double h, double r, bool right);
// Width of a switch whose halves hold texts as wide as widestText with margin
// pixels either side of it: the design width, or wider for such texts.
int switchWidth(int designWidth, int widestText, int margin);
