#pragma once
#include <QtGlobal>

// Which zone an output channel plays in: bit 6 of its role byte set means
// zone 2. Channels 0 to 11 are the first unit's, 12 to 23 the cascaded unit's.

// The role byte after moving the channel into zone 1 (bits 6 and 7 cleared) or
// zone 2 (bit 6 set, bit 7 cleared); the role bits 0 to 5 never change.
quint8 roleByteInZone(quint8 roleByte, bool zoneOne);

// Moves output channel ch (0 to 23) into zone 1 or 2 in the system block of
// its unit, together with the other half of a bridged pair; a channel outside
// 0 to 23 is ignored.
void setChannelZone(int ch, bool zoneOne);
