#pragma once
// The two units and where a unit's channel sits among the 24 outputs of the
// data model. The change detector, the frames and the reply stores address
// units and outputs this way, and so do the pages.

#include <QMetaType>
#include <cstdint>
#include <optional>

// The first unit and the one cascaded behind it. A distinct type, so that a
// unit is never taken for its index in what is kept per unit, nor for a
// channel: neither converts to the other. Its values are the unit codes of
// frames and replies.
enum class Unit : uint8_t
{
    First = 1,
    Cascaded = 2,
};
Q_DECLARE_METATYPE(Unit)

// A system write goes to one unit, or to every unit linked.
constexpr std::optional<Unit> everyLinkedUnit = std::nullopt;

// The code of a unit in a frame's header.
constexpr uint8_t unitCode(Unit unit)
{
    return uint8_t(unit);
}

// Whether a reply's code names one of the units.
constexpr bool isUnitCode(int code)
{
    return code == unitCode(Unit::First) || code == unitCode(Unit::Cascaded);
}

// The unit a frame built here, or a reply found to name a unit, is for.
constexpr Unit unitOfCode(int code)
{
    return code == unitCode(Unit::Cascaded) ? Unit::Cascaded : Unit::First;
}

// Index 0 or 1 of a unit in what is kept per unit.
constexpr int unitIndex(Unit unit)
{
    return unit == Unit::Cascaded ? 1 : 0;
}

// The unit that output 0 to 23 of the data model belongs to.
Unit unitOfOutput(int output);
// The unit the pages show for a value of deviceView, which does not follow
// the unit codes: firstUnitView or cascadedUnitView.
Unit unitInView(uint8_t view);

// Output of the data model (0 to 23) that channel 0 to 11 of a unit is: the
// cascaded unit's channels are outputs 12 to 23.
int globalOutputIndex(Unit unit, int channel);

// The outputs there are: 24 while a second unit is cascaded, else the first
// unit's 12.
int channelsInUse(bool cascaded);
