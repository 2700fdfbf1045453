#pragma once
// Whether the texts of a widget tree fit their widgets: every visible label
// and button whose text, in its own font, is wider or taller than the room
// its contents rectangle leaves. Any page can hand its tree to it.

#include <QStringList>

class QWidget;

// One line per text that does not fit: object name, text, needed and given
// size.
QStringList textsThatDoNotFit(const QWidget *root);
