#pragma once
// The device's user preset slots as the data model sees them: recall, store
// and delete write the model in place and set the request flags; the
// communication thread's change detector sends them. The pending flag is set
// before any shared byte is written and the request flag after the last, so
// a half-written operation is never sent as separate edits.

#include "device/records.h"
#include "device/wireformat.h"

#include <QString>

// The GBK bytes of such a name before its terminating zero.
constexpr int effectNameTextBytes = effectNameFieldBytes - 1;

// The name the preset name dialog accepted: GBK, zero-filled.
extern char savePresetName[effectNameBytes];

// The characters of s that a name field can hold: GBK writes "?" for any
// other, so they are left out.
QString gbkStorable(const QString &s);

// Slots are numbered 1 to 6.
bool isPresetSlot(int slot);
// The stored name of slot, trimmed; empty for an unnamed slot.
QString presetSlotName(int slot);
// The slot's name becomes the effect name and the slot the current one; with
// a linked device the device recalls it into the current data.
void recallPresetSlot(int slot);
// savePresetName names the slot and the current effect; with a linked device
// the slot takes the current data, as the user sees it, and is stored.
void storePresetSlot(int slot);
// Clears the slot's name and asks the device to delete it; when it was the
// current slot, no slot is current and the effect name is cleared. Returns
// whether it was the current slot.
bool deletePresetSlot(int slot);

// The zone switch: the current slot is kept for the zone switched away from
// (and noted in both units' blocks) and the slot kept for the zone switched
// to is returned when it is to be recalled (1 to 6, not the current one,
// with a linked device), else 0.
int switchZonePresets();
