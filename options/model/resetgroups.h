#pragma once
// The seven parameter groups of the output channels that the reset dialog
// offers, one flag byte each in this order; a non-zero byte resets its group
// and a byte missing from a shorter list keeps it.

#include <QByteArray>
#include <QVector>

enum ResetGroup
{
    ResetEq,
    ResetCrossover,
    ResetGain,
    ResetDelay,
    ResetPhase,
    ResetMix,
    ResetLinks,
    resetGroupCount
};

bool resetGroupChosen(const QByteArray &flags, ResetGroup group);
// One byte per box, 1 checked and 0 unchecked.
QByteArray resetFlagsOf(const QVector<bool> &checked);
// Rewrites the chosen groups of all 24 outputs of currentImage from
// defaultImage and the channels' roles.
void resetChosenGroups(const QByteArray &flags);
