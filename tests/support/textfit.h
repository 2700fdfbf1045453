#pragma once
// Whether the texts of a widget tree fit their widgets: every visible label
// and button whose text, in its own font, is wider than the room its
// contents rectangle leaves, or whose letters reach past its top or bottom
// where the widget places the line (text of several lines: whose lines are
// taller than the room). Any page can hand its tree to it.

#include <QStringList>
#include <QVector>

class QWidget;

// One line per text that does not fit: object name, text, needed and given
// size.
QStringList textsThatDoNotFit(const QWidget *root);
// The same for the visible number fields (NumSpin) of a tree: the shown
// text against the room its line edit leaves beside its margins.
QStringList fieldsThatDoNotFit(const QWidget *root);

// The UI scales the text-fit tests run at: those of 96, 144, 168 and 192 dpi
// (the 100 %, 150 %, 175 % and 200 % desktops).
QVector<float> textFitScales();
