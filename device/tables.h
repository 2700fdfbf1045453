#pragma once
// Fixed tables that the encodings and the EQ mathematics index.

constexpr int frequencyGridSize = 241;
constexpr int bandwidthQTableSize = 296;
constexpr int crossoverFrequencyCount = 58;

extern const double frequencyGrid[frequencyGridSize];
extern const double bandwidthQTable[bandwidthQTableSize];
extern const int crossoverFrequencies[crossoverFrequencyCount];

// Q of a bandwidth index read from a record; an index past the table reads as
// its last entry, the widest band.
double bandwidthQ(int index);
