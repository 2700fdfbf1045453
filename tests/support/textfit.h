#pragma once
// Whether the texts of a widget tree fit their widgets: every visible label
// and button whose text, in its own font, is wider than the room its
// contents rectangle leaves (a framed button's: at least three pixels, at
// scale, inside its frame), or whose letters reach past its top or bottom
// where the widget places the line (text of several lines: whose lines are
// taller than the room); and whether its controls keep their design sizes
// and places at a scale. Any page or dialog can hand its tree to it.

#include <QHash>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>

class QFont;
class QTestData;
class QWidget;

// One line per text that does not fit: object name, text, needed and given
// size.
QStringList textsThatDoNotFit(const QWidget *root);
// The same for the visible number fields (NumSpin) of a tree: the shown
// text against the room its line edit leaves beside its margins.
QStringList fieldsThatDoNotFit(const QWidget *root);

// The sizes of the visible controls (buttons, fields, boxes, sliders) of a
// tree by object name, and how far each pair of them overlaps: taken at
// scale 1, the tree's design.
struct ControlLayout
{
    QHash<QString, QSize> sizes;
    QHash<QString, QSize> overlaps; // "first and second"
};
ControlLayout controlLayout(const QWidget *root);
// One line per visible control of root larger than its design size times
// scale, and per pair of them that overlaps more than the design's pair
// times scale (a pair apart in the design must stay apart), beyond the
// rounding of scaled pixels and the few per cent by which a layout's share
// follows its texts' whole font pixels.
QStringList controlsBeyondDesign(const QWidget *root, const ControlLayout &design, float scale);

// The UI scales the text-fit tests run at: those of 96, 144, 168 and 192 dpi
// (the 100 %, 150 %, 175 % and 200 % desktops).
QVector<float> textFitScales();
// A row per text-fit scale and language, named as "English 1.35", holding
// the LanguageCode and the scale, then what more adds to it: the caller's
// columns are "language" and "scale" first.
void addLanguageScaleRows(const std::function<void(QTestData &)> &more = {});

// Where the lines of a text after its first start when Qt's word wrap lays
// it out in font at width (each line of the text a paragraph), as text
// positions.
QList<int> wrappedLineStarts(const QString &text, const QFont &font, int width);
