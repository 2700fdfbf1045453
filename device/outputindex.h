#pragma once
// Where a unit's channel sits among the 24 outputs of the data model. Both the
// change detector and the reply stores address outputs this way.

// Unit codes of the two amplifiers in frames and replies.
constexpr int firstUnit = 1;
constexpr int cascadedUnit = 2;
// Index 0 or 1 of a unit in what is kept per unit.
constexpr int unitIndex(int unit)
{
    return unit == cascadedUnit ? 1 : 0;
}

// Output of the data model (0 to 23) that channel 0 to 11 of a unit is: the
// cascaded unit's channels are outputs 12 to 23.
int globalOutputIndex(int unit, int channel);
