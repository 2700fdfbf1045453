#include "device/outputindex.h"

#include "device/records.h"

int globalOutputIndex(int unit, int channel)
{
    return unit == cascadedUnit ? channel + unitChannelCount : channel;
}
