#pragma once
// Whether the texts of a widget tree fit their widgets: every visible label
// and button whose text, in its own font, is wider than the room its
// contents rectangle leaves, or whose letters reach past its top or bottom
// where the widget places the line (text of several lines: whose lines are
// taller than the room); and whether its controls keep their design sizes
// and places at a scale. Any page or dialog can hand its tree to it.

#include <QHash>
#include <QSize>
#include <QStringList>
#include <QVector>

class QWidget;

// One line per text that does not fit: object name, text, needed and given
// size.
QStringList textsThatDoNotFit(const QWidget *root);
// The same for the visible number fields (NumSpin) of a tree: the shown
// text against the room its line edit leaves beside its margins.
QStringList fieldsThatDoNotFit(const QWidget *root);

// The size of every visible control (button, field, box, slider) of a tree,
// by object name: taken at scale 1, the tree's design sizes.
QHash<QString, QSize> controlSizes(const QWidget *root);
// One line per visible control of root wider or taller than its design size
// times scale, by more than the rounding of the scaled pixels.
QStringList controlsBeyondDesign(
    const QWidget *root, const QHash<QString, QSize> &design, float scale);
// One line per pair of visible controls of a tree that overlap (a control
// and the parts inside it, such as a spin box's field, excepted).
QStringList controlsThatOverlap(const QWidget *root);

// The UI scales the text-fit tests run at: those of 96, 144, 168 and 192 dpi
// (the 100 %, 150 %, 175 % and 200 % desktops).
QVector<float> textFitScales();
