#include "sources/model/zonerules.h"

#include "device/globaldata.h"
#include "device/roles.h"

quint8 roleByteInZone(quint8 roleByte, bool zoneOne)
{
    // A channel counts as zone 2 only with bits 7 and 6 at 0 and 1, so bit 7
    // is cleared both ways: a zone-2 byte that kept it would read as zone 1.
    const quint8 role = quint8(roleByte & roleCodeMask);
    return zoneOne ? role : quint8(role | zone2Flag);
}

void setChannelZone(int ch, bool zoneOne)
{
    if (ch < 0 || ch >= outputChannelCount)
        return;
    // A bridged pair drives one speaker: both halves always play in one zone.
    int partner = ch;
    if (isBridgedChannel(ch, true))
        partner = ch + 1;
    else if (isBridgedChannel(ch, false))
        partner = ch - 1;
    for (int c : { ch, partner }) {
        SystemBlock &block = c < unitChannelCount ? systemBlock : cascadeSystemBlock;
        quint8 &byte = block.roles[c % unitChannelCount];
        byte = roleByteInZone(byte, zoneOne);
    }
}
