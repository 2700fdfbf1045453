#pragma once
// The main-source level and its attenuation: the device stores the level
// (100 = no attenuation), the screen shows the attenuation 100 - level.

constexpr int fullSourceLevel = 100;

// The attenuation shown for a stored level, and the level for a shown
// attenuation; the two are each other's inverse.
int attenuationOfLevel(int level);
int levelOfAttenuation(int attenuation);
