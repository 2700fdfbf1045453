#include "tuning/model/eqresponse.h"

#include "device/encodings.h"

#include <cmath>

namespace {

// A section's coefficients, not yet divided by a0.
struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

constexpr double zeroA0Replacement = 1e-10;
// 10 / ln 10: dB of a power gain from its natural logarithm.
constexpr double decibelsPerNeper = 4.3429448190325175;
// A running product of power gains is taken into dB outside this range.
constexpr double foldBelow = 1e-150;
constexpr double foldAbove = 1e150;

struct GridTrig
{
    double cosine[frequencyGridSize];
    double sine[frequencyGridSize];
};

// cos and sin of every evaluation point, computed once from the grid.
const GridTrig &gridTrig()
{
    static const GridTrig trig = [] {
        GridTrig t;
        for (int j = 0; j < frequencyGridSize; ++j) {
            const double w = frequencyGrid[j] * gridAngularFactor;
            t.cosine[j] = std::cos(w);
            t.sine[j] = std::sin(w);
        }
        return t;
    }();
    return trig;
}

// |H(e^jw)|^2 of one section: numerator and denominator evaluated at e^jw.
// The common factor a0 cancels in the ratio except inside the denominator.
double magnitudeSquared(const Biquad &q, double c, double s)
{
    const double a0 = q.a0 == 0 ? zeroA0Replacement : q.a0;
    const double nr = (q.b0 + q.b2) * c + q.b1;
    const double ni = (q.b0 - q.b2) * s;
    const double dr = (a0 + q.a2) * c + q.a1;
    const double di = (a0 - q.a2) * s;
    return (nr * nr + ni * ni) / (dr * dr + di * di);
}

Biquad sectionCoefficients(FilterPass pass, const FilterSection &section, double w0)
{
    const bool high = pass == FilterPass::HighPass;
    const double d = section.value;
    switch (section.kind) {
    case SectionKind::Unity:
        break;
    case SectionKind::FirstOrder: {
        const double k = std::tan(w0 / 2);
        if (high)
            return { 1, -1, 0, 1 + k * d, k * d - 1, 0 };
        return { k, k, 0, d + k, k - d, 0 };
    }
    case SectionKind::Biquad: {
        const double c = std::cos(w0);
        const double ds = d * std::sin(w0);
        const double b = high ? (1 + c) / 2 : (1 - c) / 2;
        return { b, high ? -(1 + c) : 1 - c, b, 1 + ds, -2 * c, 1 - ds };
    }
    case SectionKind::BesselPrototype: {
        if (d == 0)
            break;
        const double k = std::tan(w0 / 2);
        const double k2 = k * k;
        const double b = section.second;
        return { k2, 2 * k2, k2, d * k + k2 + b, 2 * k2 - 2 * b, k2 - d * k + b };
    }
    }
    return { 1, 0, 0, 1, 0, 0 };
}

bool isFilterOff(FilterPass pass, int frequency, int slopeCode)
{
    if (slopeCode == slopeCodeOff)
        return true;
    return pass == FilterPass::HighPass ? frequency == highPassOffFrequency
                                        : frequency == lowPassOffFrequency;
}

} // namespace

void computePeakingPower(int frequency, int gainCode, int bandwidthIndex, ResponseRow &power)
{
    if (gainCode == flatGainCode) {
        power.fill(1);
        return;
    }
    const double a = std::pow(10.0, rawGainToDb(gainCode) / 40);
    const double q = bandwidthQ(bandwidthIndex);
    const double w0 = frequencyGrid[nearestGridIndex(frequency)] * sectionAngularFactor;
    const double alpha = std::sin(w0) / (2 * q);
    const double c0 = -2 * std::cos(w0);
    const Biquad peak { 1 + alpha * a, c0, 1 - alpha * a, 1 + alpha / a, c0, 1 - alpha / a };
    const GridTrig &trig = gridTrig();
    for (int j = 0; j < frequencyGridSize; ++j)
        power[j] = magnitudeSquared(peak, trig.cosine[j], trig.sine[j]);
}

void computeCrossoverPower(
    FilterPass pass, int frequency, int family, int slopeCode, ResponseRow &power)
{
    const CrossoverDesign *design = isFilterOff(pass, frequency, slopeCode)
        ? nullptr
        : crossoverDesign(pass, family, slopeCode);
    power.fill(1);
    if (!design)
        return;
    const double w0 = frequency / design->divisor * sectionAngularFactor;
    const GridTrig &trig = gridTrig();
    for (const FilterSection &section : design->sections) {
        if (section.kind == SectionKind::Unity)
            continue;
        const Biquad q = sectionCoefficients(pass, section, w0);
        for (int j = 0; j < frequencyGridSize; ++j)
            power[j] *= magnitudeSquared(q, trig.cosine[j], trig.sine[j]);
    }
}

double powerToDb(double power)
{
    // 10 log10(p) as a natural logarithm: the same value, one call fewer.
    return decibelsPerNeper * std::log(power);
}

void sumPowerRowsToDb(const ResponseRow *rows, int count, ResponseRow &totalDb)
{
    for (int j = 0; j < frequencyGridSize; ++j) {
        // Fold the product into dB before it can leave the range of a double.
        double db = 0;
        double product = 1;
        for (int r = 0; r < count; ++r) {
            product *= rows[r][j];
            if (product < foldBelow || product > foldAbove) {
                db += powerToDb(product);
                product = 1;
            }
        }
        totalDb[j] = db + powerToDb(product);
    }
}
