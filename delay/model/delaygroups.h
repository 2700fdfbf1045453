#pragma once
// Delay rules of the output channels: the delay groups that share a delay
// edit, the copy of a bridged pair's leading channel onto its covered one,
// and the sound-on byte that a bridged pair shares. They edit currentImage
// and read delayLinkGroups; the pages only refresh what they report.

#include <QVector>

// Group buttons of a delay strip: groups 1 to 12, and the button of no group.
constexpr int noDelayGroup = 0;
constexpr int stripDelayGroupCount = 12;

// Whether ch is the leading or the covered position of a bridged pair,
// whatever the load mode.
bool isLeadingPosition(int ch);
bool isCoveredPosition(int ch);

// The delay code limited to 0 .. maxDelayCode.
int clampDelay(int code);
// Whether two different channels share delay edits: equal non-zero groups.
bool shareDelayGroup(int a, int b);
// Position 0 .. 11 of the strip button that shows the channel's group, -1
// when no button shows it (no group, or a group of its own from 100 on).
int delayGroupButtonOf(int ch);

// Sets the delay of ch and gives every member of its group the same
// difference, clamped. The covered channel of a bridged pair takes its
// leader's delay and is never changed as a member of its own, so the two
// halves cannot differ. Returns the other channels whose delay was written,
// in ascending order; nothing changes when ch already has the delay.
QVector<int> setChannelDelay(int ch, int code);

// Mutes or unmutes ch, and the covered channel when ch leads a bridged pair.
// Returns the channels written: ch first.
QVector<int> setChannelSoundOn(int ch, bool soundOn);
