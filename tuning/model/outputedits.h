#pragma once
// Edits of the output tuning page on the data model. Each writes
// currentImage, carries the edit to the channels of the edited channel's link
// group (the same value, or the same difference clamped to the field's range)
// and copies every written channel that leads a bridged pair onto its partner.

#include "device/records.h"
#include "tuning/model/eqedits.h"
#include "tuning/model/eqfilter.h"
#include "tuning/model/eqresponse.h"

#include <QVector>

// Codes of the fields the page edits.
constexpr int highestSlopeCode = slopeCodeCount - 1;
constexpr int familyCount = FamilyBessel + 1;
constexpr int bassPhaseOff = 20;
constexpr int highestBassPhase = 200;
constexpr int bassPhaseBandwidth = 249;
constexpr int lowestChannelGain = 0;
constexpr int highestChannelGain = 660;
constexpr int highestSubwooferGain = 600;
constexpr int subwooferGainStep = 40;

// The gain steps a step combo box offers, in the order of its items (0.1,
// 0.5 and 1.0 dB in gain codes), and the item of a step (the first for any
// other step).
constexpr int gainStepCount = 3;
extern const int gainStepCodes[gainStepCount];
int gainStepIndex(int step);

// Band edits of channel ch, band b.
void setBandFrequency(int ch, int b, int f);
void setBandGain(int ch, int b, int g);
void toggleBandBypass(int ch, int b);
void setBandAllPass(int ch, int b, bool on);
// The frequency a band column shows: the default one for the bass-phase band
// while it is all-pass.
int shownBandFrequency(int ch, int b);

// Whole-EQ edits. Bypass and restore act per channel: a channel is bypassed
// only while its EQ is active and restored only while it is flat and has
// saved gains.
void bypassEq(int ch);
void restoreEq(int ch);
void setEqMode(int ch, int mode);
// The saved bypass gains become those of the current data (after the data
// were replaced as a whole).
void resetBypassImages();

// Channel gain, polarity and bass phase.
bool isBassPhaseRole(int ch);
int highestGainOf(int ch);
// Sets the gain of ch (un-muting it) and moves the linked channels by the
// same difference within their own range; returns the channels un-muted.
QVector<int> setChannelGain(int ch, int g);
void setPolarity(int ch, bool inverted);
void setBassPhase(int ch, int v);
int shownBassPhase(int ch);

// Mute of one channel (with its bridge partner) and of all channels.
void setChannelMuted(int ch, bool muted);
void setAllMuted(bool muted);
// Zone bit of ch, mirrored onto a bridge partner.
void setZone2(int ch, bool on);
// Gives ch + 1 the right-hand partner of ch's left-hand role when no other
// channel holds it yet; returns true when it did.
bool autoPairRole(int ch);
// Channel ch leaves its link group.
void leaveLinkGroup(int ch);
// Caps the master volume for a role reset; true when it was lowered.
bool capMasterVolume();

// Crossover of ch: the high-pass fields when highPass, else the low-pass ones.
int crossoverFrequency(const Crossover &x, bool highPass);
int crossoverFamily(const Crossover &x, bool highPass);
int crossoverSlope(const Crossover &x, bool highPass);
bool isCrossoverOff(const Crossover &x, bool highPass);
// Applies f (limited by the other filter and the tweeter protection) to ch
// and moves the linked channels by the same difference; returns f applied.
int setCrossoverFrequency(int ch, bool highPass, int f);
void setCrossoverFamily(int ch, bool highPass, int family);
void setCrossoverSlope(int ch, bool highPass, int slope);
// Switches the filter off, or on again at the remembered frequency.
enum class SwitchResult
{
    Switched,
    NothingRemembered,
    Protected
};
SwitchResult switchCrossover(int ch, bool highPass);
// The remembered frequencies of ch (-1: every channel) become its present ones.
void rememberCrossover(int ch);
// The remembered frequencies of ch and its link group become their present
// ones, except those of filters that are off, with bridge copies of the
// linked channels.
void rememberCrossoverWithLinks(int ch);
