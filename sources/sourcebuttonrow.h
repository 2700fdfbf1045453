#pragma once
// One row of source picture buttons with their labels, as every source panel
// of the home page has: the click that writes the chosen code, the selection
// by code and the greying restyle. The buttons and labels belong to the
// panel's form; the row only keeps them in list order.

#include "sources/model/sourcerules.h"

#include <QList>
#include <QString>

class QLabel;
class QObject;
class QWidget;
class myPushButton;

// Status replies leave the sources alone this long after a source click.
constexpr int sourceEditHoldMs = 800;

class SourceButtonRow
{
public:
    // Takes the panel's six source buttons and labels (their object names
    // followed by suffix), then the off button where the row has one, in list
    // order: Hi-level, AUX, optical, Bluetooth, coaxial, USB audio, off. Each
    // label gets its fixed size and each button's clicked() reaches slot.
    void build(QWidget *panel, const QString &suffix, bool withOff, const char *slot);
    // Pictures of every button: folder + base name + "_Normal" for normal and
    // hover, and for selected the "_Focus" picture when focusSelected is set.
    void setPictures(const QString &folder, bool focusSelected);

    // A click from sender: writes its code into byte and selects it, even
    // when byte already holds it. False when sender is not a source button.
    bool click(QObject *sender, quint8 &byte);
    // Checks the button of code and disables its label; others the opposite.
    void select(int code);
    // Greyed or normal look of each button with a rule in row kind.
    void restyle(SourceRow kind, const SourceSelection &selection);

private:
    QList<myPushButton *> mButtons;
    QList<QLabel *> mLabels;
};

// The current selection of the system block, read at the time of a restyle.
SourceSelection storedSourceSelection();
