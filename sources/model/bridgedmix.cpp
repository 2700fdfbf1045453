/*
 * Overwrites the whole mix array of channel ch + 1 in currentImage with that of the leading
 * channel ch.
 */
#include "sources/model/bridgedmix.h"

#include "device/globaldata.h"
#include "device/roles.h"

#include <cstring>

void copyMixToBridgePartner(int ch)
{
    if (!isBridgedChannel(ch, true))
        return;
    const OutputRecord &leader = currentImage.outputs[ch];
    std::memcpy(currentImage.outputs[ch + 1].mix, leader.mix, sizeof leader.mix);
}
