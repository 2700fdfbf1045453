#include "sources/model/zonerules.h"

#include "device/globaldata.h"
#include "device/roles.h"

namespace {
// Bit 7 has no meaning of its own; joining zone 1 clears it with bit 6.
constexpr quint8 zoneOneMask = roleCodeMask;
} // namespace

quint8 roleByteInZone(quint8 roleByte, bool zoneOne)
{
    return zoneOne ? quint8(roleByte & zoneOneMask) : quint8(roleByte | zone2Flag);
}

void setChannelZone(int ch, bool zoneOne)
{
    if (ch < 0 || ch >= outputChannelCount)
        return;
    SystemBlock &block = ch < unitChannelCount ? systemBlock : cascadeSystemBlock;
    quint8 &byte = block.roles[ch % unitChannelCount];
    byte = roleByteInZone(byte, zoneOne);
}
