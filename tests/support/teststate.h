#pragma once
// The fixture every test function starts from: call resetTestState() in the
// test class's init() slot.

// The data model and the session state as the program starts (uiScale 1
// among them, so pictures have their design sizes), and the default HID
// backend in place of any emulated one.
void resetTestState();
