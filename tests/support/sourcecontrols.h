#pragma once
// The controls of the home page's source panels, found by name (a missing
// one ends the test run), how their greying shows and the holds they ask
// for.

#include <QList>

class LineButton;
class QLabel;
class QSignalSpy;
class QWidget;
class QString;
class myPushButton;

// The end of the style sheet of a greyed source button.
const QString &greyedSourceLook();

myPushButton *sourceButton(QWidget *panel, const char *name);
QLabel *sourceLabel(QWidget *panel, const char *name);
void clickSource(QWidget *panel, const char *name);
// A greyed button is drawn faded.
bool fadedSource(QWidget *panel, const char *name);
// Faded, and its style sheet ends in the greyed look (the two must agree).
bool greyedSource(QWidget *panel, const char *name);
// The strip button of output channel ch (0 to 23) of a zone panel.
LineButton *zoneChannel(QWidget *panel, int ch);

// The hold lengths in ms a spy on an editHoldRequested(int) signal caught.
QList<int> heldMs(const QSignalSpy &holds);
