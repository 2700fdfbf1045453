#pragma once
// Section tables of the crossover filters: which first-order, second-order
// and analog-prototype sections each family and slope code is built from,
// and the divisor of the cut-off frequency where a family has one.

#include <cstdint>

enum CrossoverFamily
{
    FamilyLinkwitzRiley = 0,
    FamilyButterworth = 1,
    FamilyBessel = 2
};
enum class FilterPass
{
    HighPass,
    LowPass
};

constexpr int slopeCodeCount = 8; // codes 0..7 are orders 1..8
constexpr int slopeCodeOff = 8;
constexpr int crossoverSectionCount = 4;

enum class SectionKind : uint8_t
{
    Unity, // contributes 0 dB
    FirstOrder, // bilinear first-order section of value d
    Biquad, // second-order section of damping value d
    BesselPrototype, // analog 1 / (B s^2 + A s + 1), bilinear; low-pass only
};

struct FilterSection
{
    SectionKind kind;
    double value; // d, or A of a prototype section
    double second; // B of a prototype section
};

struct CrossoverDesign
{
    double divisor; // the cut-off frequency is divided by it; 1 = none
    FilterSection sections[crossoverSectionCount];
};

// The design of a filter, or nullptr when the filter is flat (slope code off
// or unknown, or an unknown family).
const CrossoverDesign *crossoverDesign(FilterPass pass, int family, int slopeCode);
