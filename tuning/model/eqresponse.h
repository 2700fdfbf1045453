#pragma once
// Magnitude responses in dB on the 241 points of frequencyGrid: one peaking
// band, one crossover filter, and their sum.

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

// One peaking band, evaluated at the grid point nearest to its frequency; a
// bandwidth index past the table reads as the widest band.
void computePeakingRow(int frequency, int gainCode, int bandwidthIndex, ResponseRow &row);

// One crossover filter as the sum of its sections; flat when the filter is off.
void computeCrossoverRow(
    FilterPass pass, int frequency, int family, int slopeCode, ResponseRow &row);
