#pragma once
// Display types of the numeric field: how a device code reads as text in the
// user's unit, how typed text reads back, and how one step moves the code.
// Plain functions of a format, so that every type can be checked from tables.

#include <QString>

// The display types, in the order of the type table (numspinrules.cpp checks
// it at compile time). Pages and formats keep the type as an int.
enum SpinDisplayType
{
    SpinQ = 0,
    SpinEqFrequency = 1,
    SpinEqGain = 2,
    SpinChannelGain = 3,
    SpinDelayMs = 4,
    SpinDelayCm = 5,
    SpinDelayInch = 6,
    SpinCrossover = 7,
    SpinVolume = 8,
    SpinAttenuation = 9,
    SpinLevelDb = 10,
    SpinMixLevel = 11,
    SpinPlainNumber = 12,
    SpinPhase = 13,
    SpinLevelDbu = 14,
    SpinLevel = 15,
    SpinSeconds = 16,
    SpinSubGain = 17,
    SpinTemperature = 18,
    SpinSlope = 19,
};

constexpr int spinTypeCount = 20;

struct SpinFormat
{
    int type = 0;
    int minimum = 0;
    int maximum = 0;
    double scale = 1.0;
    int offset = 0;
    int eqStep = 1; // eqGainStep, the grid of SpinEqGain
    int channelStep = 10; // channelGainStep, the grid of SpinChannelGain
};

// Text of code v; a type outside the table shows nothing.
QString spinText(const SpinFormat &f, int v);
// Code of typed text, limited to the range.
int spinCode(const SpinFormat &f, const QString &text);
// One step up or down from the shown code a, limited to the range. A channel-gain
// step down with step 10 only snaps to the grid while snapOnce is set, and
// clears it.
int spinStepUp(const SpinFormat &f, int a);
int spinStepDown(const SpinFormat &f, int a, bool &snapOnce);
// Code shown for a value set by a page: the channel gain snaps down to its grid.
int spinShownCode(const SpinFormat &f, int v);
// Untranslated name of the quantity, for the data-error box; empty when the
// type has none.
const char *spinTypeName(int type);
// The translated "off" text: the slope field shows it for code 8, and the
// level and gain types read it as their minimum.
QString spinOffText();
