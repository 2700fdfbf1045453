#pragma once
// Resets of chosen parameter groups of all 24 outputs to their factory
// values, one flag byte per group in the order of the reset dialog.

#include <QByteArray>

enum ResetGroup
{
    ResetEq = 0,
    ResetCrossovers = 1,
    ResetVolumeAndMute = 2,
    ResetDelays = 3,
    ResetPhase = 4,
    ResetInputMix = 5,
    ResetLinks = 6,
};
constexpr int resetGroupCount = 7;

// A byte missing from a shorter array counts as 0.
bool resetFlagSet(const QByteArray &flags, ResetGroup group);
// Rewrites currentImage for every group whose byte is non-zero.
void resetParameterGroupData(const QByteArray &flags);
