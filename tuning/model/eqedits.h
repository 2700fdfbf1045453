#pragma once
// Edits of an output channel's EQ bands and crossover in currentImage, each
// carried to the channels of the same link group and copied onto a bridged
// partner.

#include "tuning/model/crossoverdesigns.h"

#include <QVector>

// The band that the phase control turns into an all-pass.
constexpr int phaseBand = 30;
constexpr int minBandGainCode = 480; // -12 dB
constexpr int maxBandGainCode = 720; // +12 dB
constexpr int minCrossoverFrequency = 20;
constexpr int maxCrossoverFrequency = 40000;
constexpr int protectedHighPassFrequency = 1000;

// The other channels of ch's link group, in channel order.
QVector<int> linkedOutputChannels(int ch);
// ch followed by its linked channels.
QVector<int> channelWithLinks(int ch);
// copyToBridgePartner of each of the linked channels, the edited one last.
void copyLinkedToBridgePartners(int ch);

// Limits a frequency of channel ch's filter by its other filter and, for a
// protected tweeter's high-pass, by the protected frequency.
int limitedByOtherFilter(int ch, bool highPass, int f);

// A band drag: frequency and gain of band b; linked channels take the same
// frequency and the same change of gain, limited to the gain range. Band 30
// leaves its all-pass state on every channel written.
void writeBandFrequencyAndGain(int ch, int b, int frequency, int gainCode);

// Bandwidth index of band b for ch and its linked channels; band 30 in the
// all-pass state returns to peaking at ch's default frequency.
void writeBandwidthIndex(int ch, int b, int index);

// Crossover frequency of ch; linked channels take the same change, limited
// to the range and kept on their side of their other filter (and at or above
// the protected frequency for a protected tweeter), and remember it.
void writeCrossoverFrequency(int ch, FilterPass pass, int frequency);

// Every band of ch and its linked channels back to its default.
void resetChannelEq(int ch);

// Bypass on saves every band gain and sets the default gain; off restores
// the saved gains; for ch and its linked channels.
void bypassChannelEq(int ch, bool bypass);
