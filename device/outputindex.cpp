/*
 * Converts between a unit with its channel and a flat output index, without range checks: channel
 * 3 of the cascaded unit is output 15, and output 15 belongs to that unit.
 */
#include "device/outputindex.h"

#include "device/globaldata.h"
#include "device/records.h"

Unit unitOfOutput(int output)
{
    return output >= unitChannelCount ? Unit::Cascaded : Unit::First;
}

Unit unitInView(uint8_t view)
{
    return view == cascadedUnitView ? Unit::Cascaded : Unit::First;
}

int globalOutputIndex(Unit unit, int channel)
{
    return unit == Unit::Cascaded ? channel + unitChannelCount : channel;
}

int channelsInUse(bool cascaded)
{
    return cascaded ? outputChannelCount : unitChannelCount;
}
