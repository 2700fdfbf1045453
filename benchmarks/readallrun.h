#pragma once
// The whole application started as the real one against the emulated device
// (and its cascaded unit, when asked), for the benchmarks that measure it once
// the read-all of the device has been shown and the pages have settled.

#include <functional>

class TQM620;

struct ReadAllRun
{
    bool cascade = false;
    // Called before the window is made, once the application exists.
    std::function<void()> beforeWindow;
    // Called once the pages have settled; it ends the run with endReadAllRun.
    std::function<void(TQM620 *)> settled;
};

// Runs the application; 0 once settled has been called, 1 otherwise.
int runAfterReadAll(int argc, char **argv, const ReadAllRun &run);

// Shuts the window down and ends the application.
void endReadAllRun(TQM620 *window);
