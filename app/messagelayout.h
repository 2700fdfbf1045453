#pragma once
// How a message's text is laid out in its label: where Qt's word wrap
// breaks its lines, the width at which no line breaks inside a word of
// Latin letters, digits and signs (a path, an option), since Qt's wrap also
// breaks after a slash or a hyphen, nor inside a command run with sudo,
// which is read and typed as one, and how tall the lines are at that width.
// Wide characters (Chinese, Japanese) break anywhere, as they are read.

#include <QSize>
#include <QString>

class QFont;

// Whether the break before position at splits a word: neither a space
// before it nor a wide character on either side.
bool breaksInsideWord(const QString &text, int at);

// Whether the break before position at splits a command run with sudo: it
// falls between its "sudo" and the "&&" that chains the next command, or the
// end of its line.
bool breaksInsideCommand(const QString &text, int at);

// The text in font as a label that wraps it shows it: the width nearest to
// width, between minimum and maximum, at which no line of the text breaks
// inside a word or a command, the narrower of two as near (width when there
// is none), and the height of the text's lines at that width, as the
// label's text document stacks them.
QSize wordKeepingSize(const QString &text, const QFont &font, int width, int minimum, int maximum);
