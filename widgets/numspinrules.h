#pragma once
// Display types of the numeric field: how a device code reads as text in the
// user's unit, how typed text reads back, and how one step moves the code.
// Plain functions of a format, so that every type can be checked from tables.

#include <QString>

constexpr int spinTypeCount = 20;

struct SpinFormat
{
    int type = 0;
    int minimum = 0;
    int maximum = 0;
    double scale = 1.0;
    int offset = 0;
    int eqStep = 1; // eqGainStep, the grid of type 2
    int channelStep = 10; // channelGainStep, the grid of type 3
};

// Text of code v; a type outside the table shows nothing.
QString spinText(const SpinFormat &f, int v);
// Code of typed text, limited to the range.
int spinCode(const SpinFormat &f, const QString &text);
// One step up or down from the shown code a, limited to the range. A type-3
// step down with step 10 only snaps to the grid while snapOnce is set, and
// clears it.
int spinStepUp(const SpinFormat &f, int a);
int spinStepDown(const SpinFormat &f, int a, bool &snapOnce);
// Code shown for a value set by a page: type 3 snaps down to its gain grid.
int spinShownCode(const SpinFormat &f, int v);
// Untranslated name of the quantity, for the data-error box; empty when the
// type has none.
const char *spinTypeName(int type);
// The translated "off" text: the slope field shows it for code 8, and the
// level and gain types read it as their minimum.
QString spinOffText();
