#pragma once
// Conversions between device codes, user units, screen pixels and the GBK
// name fields. Pure functions of their arguments and of the globals named.

#include <QByteArray>
#include <QString>

// Gain codes and the EQ graph's pixel mapping.
double rawGainToDb(int code);
int dbToY(double dB, int h);
float dbToYF(double dB, int h);
double yToDb(int y, int h);
int freqToX(double f, int w);
float freqToXF(double f, int w);
int xToFreq(int x, int w);

// Frequencies and bandwidths.
int nearestGridIndex(double f);
int indexOfStdFrequency(int f);
int qToBandwidthIndex(double q);

// Numbers and text, always in the C locale.
double roundToDecimals(double x, int n);
double parseNumber(const QString &text);
int hexJoinToInt(int low, int high);
bool isNaN(double x);
bool isInfinite(double x);

// Slope codes 0..7 are 6..48 dB per octave.
int slopeCodeToDbPerOctave(int code);

// Delay codes (samples at 96 kHz) and the user's units.
enum DelayUnit
{
    DelayMs = 0,
    DelayCm = 1,
    DelayInch = 2
};
constexpr int maxDelayCode = 1920;
double soundSpeed(double baseSpeed = 331.0);
double delayCodeToUnit(int code, DelayUnit unit);
int delayUnitToCode(double value, DelayUnit unit);
QString delayCodeText(int code, DelayUnit unit);

// GBK name fields.
QByteArray toGbk(const QString &s);
bool writeGbkField(char *field, int n, const QString &s);
QString truncateGbk(const QString &s, int n);
QString bytesToString(const char *field, int n);
QString translatePresetName(const QString &name);
