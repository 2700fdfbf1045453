/*
 * Turns a device code into the text of a numeric field, typed text back into a code, and a code
 * into its neighbour one step away. Each display type has a table row of function pointers; the
 * public functions find the row through typeOf and call its rule. Parsed numbers stay double until
 * spinCode saturates them to int, and parsed or stepped codes then pass through limited. Channel
 * gain has no step pointer, so both step functions branch on it first. Nothing is stored here
 * between calls: the snap flag belongs to the caller.
 */
#include "widgets/numspinrules.h"

#include "device/encodings.h"
#include "device/tables.h"

#include <QCoreApplication>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Typed numbers can exceed the int range (the field's pattern allows 19
// digits); they saturate instead of overflowing.
int saturate(double x)
{
    // NaN is the only value unequal to itself, and converting it to int is undefined.
    if (!(x == x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The conversion drops the fraction toward zero (2.9 gives 2, -2.9 gives -2), so a rule that
    // wants rounding must round before it gets here.
    return int(x);
}

// An inverted range means no limit at all. Equal bounds, as in a default SpinFormat, force every
// code to that one value.
int limited(const SpinFormat &f, int v)
{
    if (f.minimum > f.maximum)
        return v;
    return qBound(f.minimum, v, f.maximum);
}

// A zero scale or step would divide by zero; it counts as one.
double divisor(double d)
{
    return d == 0 ? 1.0 : d;
}

// A step of zero or less counts as one, because the step rules use the result as an integer
// divisor.
int gridStep(int s)
{
    return s > 0 ? s : 1;
}

QString number(int v)
{
    return QString::number(v);
}

// Six significant digits without trailing zeros: 12.50 becomes "12.5". Larger numbers turn to
// exponent form: 1234567 becomes "1.23457e+06".
QString general(double x)
{
    return QString::number(x, 'g', 6);
}

QString fixed1(double x)
{
    return QString::number(x, 'f', 1);
}

// Halves move away from zero, so -2.5 gives -3, where adding a half and truncating would give -2.
double roundAway(double x)
{
    return std::round(x);
}

using TextRule = QString (*)(const SpinFormat &, int);
using ParseRule = double (*)(const SpinFormat &, const QString &, double);
using StepRule = int (*)(const SpinFormat &, int, bool);

QString textNumber(const SpinFormat &, int v)
{
    return number(v);
}

// A typed fraction is cut, not rounded: 3.9 reads as 3.
double parseInt(const SpinFormat &, const QString &, double n)
{
    return std::trunc(n);
}

int stepOne(const SpinFormat &, int a, bool up)
{
    return up ? a + 1 : a - 1;
}

QString textQ(const SpinFormat &, int v)
{
    return QString::number(bandwidthQ(v), 'f', 3);
}

double parseQ(const SpinFormat &, const QString &, double n)
{
    return qToBandwidthIndex(n);
}

// With offset 600 and scale 10, code 615 shows "1.5"; parseEqGain takes it back as 600 + 15 + 0.5,
// truncated to 615.
QString textEqGain(const SpinFormat &f, int v)
{
    return fixed1((v - f.offset) / divisor(f.scale));
}

double parseEqGain(const SpinFormat &f, const QString &, double n)
{
    // Adding a half and truncating is the rounding wanted here, not round().
    return std::trunc(f.offset + n * f.scale + 0.5);
}

// With eqStep 5, code 610 goes up to 615 and down to 605. A code between grid points is brought
// onto the grid by the same division: 612 goes up to 617 / 5 * 5 = 615.
int stepEqGain(const SpinFormat &f, int a, bool up)
{
    const int s = gridStep(f.eqStep);
    // The integer division truncates toward zero on purpose: it is the grid.
    return s * ((up ? a + s : a - s) / s);
}

// Only grid step 10 uses the scale; the other steps take the code as tenths of a dB. With offset
// 60, code 540 shows "-6.0dB" either way if the scale is 10.
QString textChannelGain(const SpinFormat &f, int v)
{
    const double dB
        = f.channelStep == 10 ? v / divisor(f.scale) - f.offset : (v - 10.0 * f.offset) / 10.0;
    return fixed1(dB) + QStringLiteral("dB");
}

double parseChannelGain(const SpinFormat &f, const QString &, double n)
{
    // Each step has its own rounding: adding a half and truncating, and the
    // integer divisions that snap to the gain grid. Keep them as they are.
    switch (f.channelStep) {
    // With offset 60, a typed -6.3 reads as 537 for step 1 and scale 1, as 535 for step 5, and as
    // 530 for step 10 and scale 10.
    case 1:
        return std::trunc(10.0 * f.offset + n * f.scale * 10 + 0.5);
    case 5:
        return double(saturate(10.0 * f.offset + n * 10 + 0.5) / 5 * 5);
    case 10:
        return double(saturate((n + f.offset) * f.scale) / 10 * 10);
    // A grid step without a rule reads as code 0, which spinCode still limits to the range.
    default:
        return 0;
    }
}

// The amount added is the scale, not the grid step, so the result is the next grid point when the
// two are equal: with both at 10, code 537 drops to 530 and rises to 540.
int stepChannelGainUp(const SpinFormat &f, int a)
{
    const int s = gridStep(f.channelStep);
    // Integer division: down to the grid first, then one step up.
    return saturate(s * (a / s) + f.scale);
}

// The three delay types differ only in the unit they pass on. Their step is stepOne, so one step
// is one code whichever unit is shown.
QString textDelayMs(const SpinFormat &, int v)
{
    return delayCodeText(v, DelayMs);
}

QString textDelayCm(const SpinFormat &, int v)
{
    return delayCodeText(v, DelayCm);
}

QString textDelayInch(const SpinFormat &, int v)
{
    return delayCodeText(v, DelayInch);
}

double parseDelayMs(const SpinFormat &, const QString &, double n)
{
    return delayUnitToCode(n, DelayMs);
}

double parseDelayCm(const SpinFormat &, const QString &, double n)
{
    return delayUnitToCode(n, DelayCm);
}

double parseDelayInch(const SpinFormat &, const QString &, double n)
{
    return delayUnitToCode(n, DelayInch);
}

QString textCrossover(const SpinFormat &, int v)
{
    return number(v) + QStringLiteral("Hz");
}

// Up to 50 Hz by one hertz, above along the evaluation grid.
int stepCrossover(const SpinFormat &, int a, bool up)
{
    if (a <= 50)
        return up ? a + 1 : a - 1;
    // A code off the grid starts from the index nearestGridIndex gives it and moves to that
    // entry's neighbour. The limits keep the index from 1 to the last entry, so a step down never
    // picks entry 0.
    const int i = nearestGridIndex(a);
    return int(frequencyGrid[up ? qMin(i + 1, frequencyGridSize - 1) : qMax(i - 1, 1)]);
}

// With offset 100, code 30 shows "70%", and parseAttenuation turns 70 back into 30.
QString textAttenuation(const SpinFormat &f, int v)
{
    return general(f.offset - v) + QStringLiteral("%");
}

double parseAttenuation(const SpinFormat &f, const QString &, double n)
{
    return f.offset - n;
}

// The shown percentage rises as the code falls.
int stepAttenuation(const SpinFormat &, int a, bool up)
{
    return up ? a - 1 : a + 1;
}

QString textLevelDb(const SpinFormat &f, int v)
{
    return number(v - f.offset) + QStringLiteral("dB");
}

// The one parse rule that reads the text itself instead of the extracted number. With offset 60,
// "-6dB" becomes -6 and then code 54; toInt gives 0 for anything but a whole number, so such text
// reads as the offset.
double parseLevelDb(const SpinFormat &f, const QString &text, double)
{
    QString digits = text;
    digits.remove(QLatin1Char('d')).remove(QLatin1Char('B'));
    return double(digits.toInt()) + f.offset;
}

// One code is two degrees: with offset 0, code 45 shows 90°, and a typed 91 also reads as 45.
QString textPhase(const SpinFormat &f, int v)
{
    return number((v - f.offset) * 2) + QStringLiteral("°");
}

double parsePhase(const SpinFormat &f, const QString &, double n)
{
    // Integer division: a typed odd angle falls to the even one below.
    return saturate(n) / 2 + f.offset;
}

// Here the scale multiplies the code, while in the gain types it divides. With scale 0.5 and
// offset 20, code 30 shows "-5dBu".
QString textLevelDbu(const SpinFormat &f, int v)
{
    return general(v * f.scale - f.offset) + QStringLiteral("dBu");
}

QString textLevel(const SpinFormat &f, int v)
{
    return general(v * f.scale - f.offset);
}

// A level between two codes loses its fraction: with scale 0.5 and offset 20, -4.8 gives 30.4 and
// so code 30.
double parseLevel(const SpinFormat &f, const QString &, double n)
{
    return std::trunc((n + f.offset) / divisor(f.scale));
}

// Shown as a whole number, so the text does not always lead back to the same code: with scale 10,
// code 25 shows 3, which reads as 30.
QString textSubGain(const SpinFormat &f, int v)
{
    return general(roundAway(v / divisor(f.scale)));
}

double parseSubGain(const SpinFormat &f, const QString &, double n)
{
    return roundAway(n * f.scale);
}

// Moves by the scale, which is one unit of the shown number: with scale 10, code 20 goes to 30 and
// the text from 2 to 3.
int stepSubGain(const SpinFormat &f, int a, bool up)
{
    return saturate(up ? a + f.scale : a - f.scale);
}

QString textTemperature(const SpinFormat &, int v)
{
    return number(v) + QStringLiteral("°C");
}

// The slope code that means the filter is off.
constexpr int slopeOffCode = 8;

// Code 0 shows "-6dB/Oct" and code 3 "-24dB/Oct".
QString textSlope(const SpinFormat &, int v)
{
    if (v == slopeOffCode)
        return spinOffText();
    return QStringLiteral("-") + general(6 * v + 6) + QStringLiteral("dB/Oct");
}

// The sign is dropped because the shown text carries a minus: -24 gives 24 / 6 - 1 = 3. A typed 20
// gives 2, and anything under 6 gives -1, which spinCode then limits to the range.
double parseSlope(const SpinFormat &, const QString &, double n)
{
    // Integer division: a slope between two steps of 6 dB/Oct takes the lower.
    return saturate(std::abs(std::trunc(n))) / 6 - 1;
}

struct SpinType
{
    SpinDisplayType type;
    TextRule text;
    // Returns double so that spinCode can saturate an oversized result in one place.
    ParseRule parse;
    StepRule step; // null for the channel gain, whose grid step keeps state (spinStepDown)
    // The typed "off" text then reads as the range's minimum without calling the parse rule.
    bool offReadsMinimum;
    // Only marked for translation here; the caller has to translate it in the "NumSpin" context.
    const char *name;
};

// clang-format off
constexpr SpinType spinTypes[] = {
    { SpinQ,           textQ,           parseQ,           stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "Q值") },
    { SpinEqFrequency, textNumber,      parseInt,         stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "EQ频率") },
    { SpinEqGain,      textEqGain,      parseEqGain,      stepEqGain,      true,  QT_TRANSLATE_NOOP("NumSpin", "EQ增益") },
    { SpinChannelGain, textChannelGain, parseChannelGain, nullptr,         true,  QT_TRANSLATE_NOOP("NumSpin", "通道音量") },
    { SpinDelayMs,     textDelayMs,     parseDelayMs,     stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "延时") },
    { SpinDelayCm,     textDelayCm,     parseDelayCm,     stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "延时") },
    { SpinDelayInch,   textDelayInch,   parseDelayInch,   stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "延时") },
    { SpinCrossover,   textCrossover,   parseInt,         stepCrossover,   false, QT_TRANSLATE_NOOP("NumSpin", "高低通频率") },
    { SpinVolume,      textNumber,      parseInt,         stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "主音量") },
    { SpinAttenuation, textAttenuation, parseAttenuation, stepAttenuation, true,  "" },
    { SpinLevelDb,     textLevelDb,     parseLevelDb,     stepOne,         false, "" },
    { SpinMixLevel,    textNumber,      parseInt,         stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "混音") },
    { SpinPlainNumber, textNumber,      parseInt,         stepOne,         false, "" },
    { SpinPhase,       textPhase,       parsePhase,       stepOne,         false, QT_TRANSLATE_NOOP("NumSpin", "低音相位") },
    { SpinLevelDbu,    textLevelDbu,    parseLevel,       stepOne,         true,  "" },
    { SpinLevel,       textLevel,       parseLevel,       stepOne,         true,  "" },
    { SpinSeconds,     textNumber,      parseInt,         stepOne,         false, "" },
    { SpinSubGain,     textSubGain,     parseSubGain,     stepSubGain,     true,  "" },
    { SpinTemperature, textTemperature, parseInt,         stepOne,         false, "" },
    { SpinSlope,       textSlope,       parseSlope,       stepOne,         true,  "" },
};
// clang-format on

constexpr bool tableInTypeOrder()
{
    // typeOf uses the type number as the row index, so a misplaced row would give a field another
    // type's rules; this check stops the build instead.
    for (int i = 0; i < spinTypeCount; ++i) {
        if (spinTypes[i].type != i)
            return false;
    }
    return true;
}
static_assert(std::size(spinTypes) == spinTypeCount, "one row per display type");
static_assert(tableInTypeOrder(), "the rows follow SpinDisplayType");

// Null for a number outside the table; callers must test it before using a rule.
const SpinType *typeOf(int type)
{
    return type >= 0 && type < spinTypeCount ? &spinTypes[type] : nullptr;
}

} // namespace

// Looked up on each call, so the shown and the compared text follow the translation installed at
// that moment.
QString spinOffText()
{
    return QCoreApplication::translate("NumSpin", "关闭");
}

QString spinText(const SpinFormat &f, int v)
{
    const SpinType *t = typeOf(f.type);
    return t ? t->text(f, v) : QString();
}

int spinCode(const SpinFormat &f, const QString &text)
{
    const SpinType *t = typeOf(f.type);
    if (!t)
        return limited(f, 0);
    // Compared before any number is parsed, since this text stands for a code without containing
    // one.
    if (t->offReadsMinimum && text.trimmed() == spinOffText())
        return f.minimum;
    // Saturating comes first: a 19-digit entry becomes the largest int and then the range's
    // maximum.
    return limited(f, saturate(t->parse(f, text, parseNumber(text))));
}

int spinStepUp(const SpinFormat &f, int a)
{
    const SpinType *t = typeOf(f.type);
    if (!t)
        return limited(f, a + 1);
    // Must come before the table call, because this row's step pointer is null.
    if (f.type == SpinChannelGain)
        return limited(f, stepChannelGainUp(f, a));
    return limited(f, t->step(f, a, true));
}

int spinStepDown(const SpinFormat &f, int a, bool &snapOnce)
{
    const SpinType *t = typeOf(f.type);
    if (!t)
        return limited(f, a - 1);
    if (f.type != SpinChannelGain)
        return limited(f, t->step(f, a, false));
    const int s = gridStep(f.channelStep);
    // Integer division: the grid point at or below the shown code.
    int c = s * (a / s);
    // With scale 10 and snapOnce set, code 537 only drops to 530 and the flag is cleared; the next
    // step gives 520.
    if (s == 10) {
        if (!snapOnce)
            c = saturate(c - f.scale);
        snapOnce = false;
    } else if (a <= c) {
        // On the other grids a code between two points only snaps, and one on a point moves on:
        // with step and scale 5, 537 gives 535 and then 530.
        c = saturate(c - f.scale);
    }
    // The floor of zero holds even where the range's minimum is negative.
    return limited(f, qMax(c, 0));
}

int spinShownCode(const SpinFormat &f, int v)
{
    // The other types show the code unchanged; with channel step 10, a gain of 537 is shown as
    // 530.
    if (f.type != SpinChannelGain)
        return v;
    const int s = gridStep(f.channelStep);
    // Integer division: snapped down to the gain grid.
    return s * (v / s);
}

const char *spinTypeName(int type)
{
    const SpinType *t = typeOf(type);
    return t ? t->name : "";
}
