/*
 * Converts between device codes and the values shown or typed, and moves text in and out of
 * zero-terminated GBK fields. Input out of range is mostly clamped or replaced by a default, and
 * only writeGbkField reports a failure. Delay lengths and translated names also depend on the
 * globals soundSpeedTemperature and uiLanguage, so equal arguments can give different results
 * later.
 */
#include "device/encodings.h"

#include "device/globaldata.h"
#include "device/tables.h"

#include <QTextCodec>
#include <cmath>
#include <cstring>
#include <limits>

// Code 600 is 0 dB and each step is 0.1 dB, so 480 gives -12 dB.
double rawGainToDb(int code)
{
    return (code - 600) / 10.0;
}

// y runs down from +12 dB at 0 to -12 dB at h: with h = 240, 0 dB lands on 120.
int dbToY(double dB, int h)
{
    // + 0.5 then truncated toward zero, as prescribed
    return int(h / 24.0 * (12 - dB) + 0.5);
}

float dbToYF(double dB, int h)
{
    return float(h / 24.0 * (12 - dB));
}

double yToDb(int y, int h)
{
    if (h == 0)
        return 0;
    const double v = 12 - y * 24.0 / h;
    // The half step is added away from zero and the result left unrounded,
    // as prescribed: the band drag uses it so.
    return v > 0 ? v + 0.5 : v - 0.5;
}

float freqToXF(double f, int w)
{
    if (!(f > 0))
        return 0;
    // w / 3 is an integer division, as prescribed.
    return float(std::log10(f / 20) * (w / 3) * 0.912);
}

int freqToX(double f, int w)
{
    if (!(f > 0))
        return 0;
    // w / 3 is an integer division and the product truncated, as prescribed.
    return int(std::log10(f / 20) * (w / 3) * 0.912);
}

int xToFreq(int x, int w)
{
    if (w <= 0)
        return 20;
    const double f = 20 * std::pow(10.0, x / (w * 0.912 / 3));
    // Both limits are applied to the double, since a far x gives a value too large for int.
    if (f > 40000)
        return 40000;
    if (f < 20)
        return 20;
    return int(f);
}

int nearestGridIndex(double f)
{
    if (f <= frequencyGrid[0])
        return 0;
    // The first entry at or above f competes with the one below it; a tie goes to the higher.
    for (int j = 1; j < frequencyGridSize; ++j) {
        if (frequencyGrid[j] >= f)
            return frequencyGrid[j] - f <= f - frequencyGrid[j - 1] ? j : j - 1;
    }
    return frequencyGridSize - 1;
}

int indexOfStdFrequency(int f)
{
    for (int i = 0; i < crossoverFrequencyCount; ++i) {
        if (crossoverFrequencies[i] >= f)
            return i;
    }
    return 0;
}

int qToBandwidthIndex(double q)
{
    if (q >= bandwidthQTable[0])
        return 0;
    // The table falls, so this finds the first Q not above q; the last entry needs no test, being
    // the fallback.
    for (int i = 1; i < bandwidthQTableSize - 1; ++i) {
        if (bandwidthQTable[i] <= q)
            return i;
    }
    return bandwidthQTableSize - 1;
}

double roundToDecimals(double x, int n)
{
    const int k = n < 0 ? 1 : n + 1;
    const double scale = std::pow(10.0, k);
    // One digit more than wanted is kept, and it decides the rounding: 2 / 96 = 0.02083 with n = 3
    // becomes 208, the 8 is taken off and 10 added, giving 210 / 10000 = 0.021.
    double t = std::trunc(x * scale);
    const double r = std::fmod(t, 10.0);
    t -= r;
    if (r >= 5)
        t += 10;
    return t / scale;
}

double parseNumber(const QString &text)
{
    // Units and spaces are dropped, so "12.5 dB" reads as 12.5; what is still no number, such as
    // "1-2", gives 0.
    QString kept;
    for (QChar c : text) {
        if (QStringLiteral("0123456789.-").contains(c))
            kept.append(c);
    }
    bool ok = false;
    const double v = kept.toDouble(&ok); // QString::toDouble always reads the C locale
    return ok ? v : 0;
}

int hexJoinToInt(int low, int high)
{
    return (high << 8) | low;
}

bool isNaN(double x)
{
    return x != x;
}

bool isInfinite(double x)
{
    return x == std::numeric_limits<double>::infinity()
        || x == -std::numeric_limits<double>::infinity();
}

int slopeCodeToDbPerOctave(int code)
{
    return 6 * (code + 1);
}

double soundSpeed(double baseSpeed)
{
    return baseSpeed + 0.6 * (soundSpeedTemperature - 50);
}

namespace {

constexpr double inchesPerMetre = 3.2808 * 12;

double delayCodeToMs(int code)
{
    return code == maxDelayCode ? 20.0 : code / 96.0;
}

} // namespace

double delayCodeToUnit(int code, DelayUnit unit)
{
    // Milliseconds times metres per second over 1000 gives metres: code 960 is 10 ms, or 331 cm
    // when soundSpeedTemperature is 50.
    const double ms = delayCodeToMs(code);
    double value = ms;
    if (unit == DelayCm)
        value = ms * soundSpeed() / 1000 * 100;
    else if (unit == DelayInch)
        value = ms * soundSpeed(code == maxDelayCode ? 331.4 : 331.0) / 1000 * inchesPerMetre;
    return roundToDecimals(value, 3);
}

QString delayCodeText(int code, DelayUnit unit)
{
    return QString::number(delayCodeToUnit(code, unit), 'f', unit == DelayMs ? 3 : 1);
}

int delayUnitToCode(double value, DelayUnit unit)
{
    double ms = value;
    if (unit == DelayCm)
        ms = (value / 100) * 1000 / soundSpeed();
    else if (unit == DelayInch)
        ms = value / 39.3696 * 1000 / soundSpeed();
    if (ms < 0)
        return 0;
    if (ms >= 20.0)
        return maxDelayCode;
    // + 0.5 then truncated: the nearest sample, as prescribed.
    return int(ms / (1 / 96.0) + 0.5);
}

namespace {

QTextCodec *gbkCodec()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

// Length of the longest prefix of at most n bytes that ends on a character
// boundary, so that a cut never leaves half a character behind.
int gbkCharBoundary(const QByteArray &gbk, int n)
{
    // With two two-byte characters and n = 3, the second would end at byte 4, so 2 is returned.
    int i = 0;
    while (i < gbk.size()) {
        const auto lead = uchar(gbk[i]);
        int len = 1;
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < gbk.size()) {
            const auto next = uchar(gbk[i + 1]);
            len = (next >= 0x30 && next <= 0x39) ? 4 : 2; // four-byte GB18030 forms
        }
        if (i + len > n)
            break;
        i += len;
    }
    return i;
}

} // namespace

QByteArray toGbk(const QString &s)
{
    return gbkCodec()->fromUnicode(s);
}

bool writeGbkField(char *field, int n, const QString &s)
{
    const QByteArray gbk = toGbk(s);
    // A text of exactly n bytes is refused too, as the terminating zero needs the last one; the
    // field then keeps its old content.
    if (n <= 0 || gbk.size() >= n)
        return false;
    std::memcpy(field, gbk.constData(), size_t(gbk.size()));
    std::memset(field + gbk.size(), 0, size_t(n - gbk.size()));
    return true;
}

// Here n leaves no room for a terminating zero: text meant for a 16-byte field of writeGbkField
// must be cut to 15.
QString truncateGbk(const QString &s, int n)
{
    const QByteArray gbk = toGbk(s);
    if (gbk.size() <= n)
        return s;
    if (n <= 0)
        return QString();
    return gbkCodec()->toUnicode(gbk.left(gbkCharBoundary(gbk, n)));
}

QString bytesToString(const char *field, int n)
{
    if (n <= 0)
        return QString();
    // Works on a copy, so that the zero forced into the last byte ends an unterminated name
    // without changing the field.
    QByteArray bytes(field, n);
    bytes[n - 1] = 0;
    return gbkCodec()->toUnicode(bytes.constData(), int(qstrlen(bytes.constData()))).trimmed();
}

QString translatePresetName(const QString &name)
{
    const QString *from = nullptr;
    const QString *to = nullptr;
    if (uiLanguage == LanguageEnglish) {
        from = effectNamesCn;
        to = effectNamesEn;
    } else if (uiLanguage == LanguageChinese) {
        from = effectNamesEn;
        to = effectNamesCn;
    } else {
        return name;
    }
    // The two tables pair names by index; a name that is not in the table searched comes back
    // unchanged.
    for (int i = 0; i < effectNameCount; ++i) {
        if (from[i] == name)
            return to[i];
    }
    return name;
}
