#pragma once
// The test run's XDG_RUNTIME_DIR is a folder of its own, but nothing makes it
// before the first device lock is taken: without it the locks fall back to
// the shared temporary folder, where every other test run on the machine takes
// the same emulated device's lock. Tests that open a device make it first.

// Makes the folder XDG_RUNTIME_DIR names (private to the user); false when it
// is not set or cannot be made.
bool makeRuntimeFolder();
