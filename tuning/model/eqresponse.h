#pragma once
// Magnitude responses on the 241 points of frequencyGrid: one peaking band,
// one crossover filter, and their sum in dB. The rows hold power gains
// (|H|^2), so that a sum of rows in dB takes one logarithm a point.

#include "device/tables.h"
#include "tuning/model/crossoverdesigns.h"

#include <array>

using ResponseRow = std::array<double, frequencyGridSize>;

// Radians per Hz of a section's own frequency (band centre, cut-off).
constexpr double sectionAngularFactor = 0.00006544985;
// Radians per Hz of an evaluation point: 2 pi over the 96 kHz sample rate.
constexpr double gridAngularFactor = 6.2831852 / 96000;

// The frequencies at which the crossover rows are flat by definition.
constexpr int highPassOffFrequency = 20;
constexpr int lowPassOffFrequency = 40000;
constexpr int flatGainCode = 600;

// A bandwidth index i is 0.05 + 0.01 i octaves.
constexpr double octavesAtIndexZero = 0.05;
constexpr double octavesPerIndex = 0.01;
constexpr double bandwidthOctaves(int index)
{
    return octavesAtIndexZero + octavesPerIndex * index;
}

// One peaking band, evaluated at the grid point nearest to its frequency; a
// bandwidth index past the table reads as the widest band.
void computePeakingPower(int frequency, int gainCode, int bandwidthIndex, ResponseRow &power);

// One crossover filter as the product of its sections; 1 when the filter is off.
void computeCrossoverPower(
    FilterPass pass, int frequency, int family, int slopeCode, ResponseRow &power);

double powerToDb(double power);

// The sum in dB of count power rows.
void sumPowerRowsToDb(const ResponseRow *rows, int count, ResponseRow &totalDb);
