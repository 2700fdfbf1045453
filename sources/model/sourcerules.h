#pragma once
// Rules shared by the source rows of the home page's panels: which selected
// button is greyed because its source clashes with another zone's or the main
// source, the order a row is restyled in, and the style sheets of the two looks.

#include <QString>
#include <QVector>

// The rows that grey their selected button; the main-source rows never do.
enum class SourceRow
{
    SingleZoneMix, // the mix row of the single-zone mix panel
    ZoneOneMix, // the mix row of the zone-1 panel (two-zone mode)
    ZoneTwo, // the zone-2 panel's row
};

struct SourceSelection
{
    int mainSource;
    int mixSource;
    int zone2Source;
};

// Buttons of a row that have a greying rule, in the order they are restyled.
const QVector<int> &restyledSources(SourceRow row);

// True when the button of `code` in `row` is the row's selected one and
// clashes; buttons without a rule are never greyed.
bool isSourceGreyed(SourceRow row, int code, const SourceSelection &selection);

// The style sheets of a restyled button (its checked state) and label (its
// disabled state), each naming the object itself.
QString sourceButtonStyle(const QString &objectName, bool greyed);
QString sourceLabelStyle(const QString &objectName, bool greyed);
// Opacity a button draws its picture and text with.
double sourceOpacity(bool greyed);
