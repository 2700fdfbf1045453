#pragma once
// The mix of a bridged pair: the covered half plays what its leader plays.

// When ch leads a bridged pair, the other half takes ch's mix levels;
// otherwise nothing changes.
void copyMixToBridgePartner(int ch);
