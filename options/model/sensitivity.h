#pragma once
// The Hi-level input sensitivity word of each unit (system bytes 46 and 47):
// bit row belongs to input row + 1 of the unit; set = 28 Vpp, clear = 50 Vpp.

constexpr int sensitivityRowCount = 12;

// The unit's word: the first unit when master, else the cascaded one.
bool inputAt28Vpp(bool master, int row);
// Sets or clears exactly the row's bit of that unit's word.
void setInputAt28Vpp(bool master, int row, bool at28Vpp);
// The input number a row shows: 1 to 12 on the first unit, 13 to 24 on the
// second.
int sensitivityInputNumber(bool master, int row);
