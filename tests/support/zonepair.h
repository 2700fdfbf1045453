#pragma once
// The cases of a bridged pair on the home page's zone strips.

#include "device/records.h"

class HomeForm;

// Test data columns zoneTwoStrip, clicked, partner, loadMode, together: a
// click on channel clicked of a zone strip, and whether its partner moves
// with it.
void addBridgedPairRows();
// The cascade shown on home's zone strips, channels clicked and partner in
// zone 1 (role codes 5 and 6), and the load mode of clicked's unit; returns
// the system block of that unit.
SystemBlock &showZonePair(HomeForm &home, int clicked, int partner, int loadMode);
