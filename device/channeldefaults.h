#pragma once
// Rules that rewrite output records of currentImage: defaults from a channel's
// role, resets of parameter groups from defaultImage, copies, links, lock
// markers and the mode bits of system byte 32.

#include "device/records.h"

// Default crossover of a role; an unknown role opens the channel fully.
Crossover defaultCrossoverForRole(int role);
// Fills levels[22] with the default mix of a role in the given input mode.
void defaultInputMixForRole(int role, bool inputMode, quint8 *levels);

void applyDefaultInputMix(int ch);
void applyDefaultCrossover(int ch);
void applyDefaultCrossoverAll();
void applyDefaultChannelGain(int ch);

void resetAllEqToDefaults();
void resetAllDelays();
void resetAllPhaseSettings();
void resetAllMuteAndGain();

void clearLinkGroups();
void assignDelayLinkGroups(int preset);
void copyChannel(int from, int to, bool keepSettings);

bool isEqModified(int ch, int dataType);
bool isSavedEqModified(int ch, int dataType);

// The lock marks the outputs in use (channelsInUse).
void setChannelLockMarkers(bool locked);
bool isAnyChannelLocked();

bool inputModeFlag();
void setInputModeFlag(bool on);
int storedZonePreset();
void setStoredZonePreset(int n);

void resetStateFlags();
