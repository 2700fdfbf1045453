#pragma once
// The one reset of the tests: every test function starts from it (call it in
// the test class's init() slot), and so do the support's fixtures. What a
// test needs beyond it, such as the skin folders a widget draws from or an
// emulated device, is a step of its own after it.

// The data model and the session state as the program starts (uiScale 1
// among them, so pictures have their design sizes), and the default HID
// backend in place of any emulated one.
void resetTestState();
