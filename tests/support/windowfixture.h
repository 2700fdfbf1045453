#pragma once
// The main window against a fresh emulated device, for the tests of pages
// and panels that need a linked session; and the small waits they share.

#include "emulateddevice.h"
#include "emulatedhidbackend.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class TQM620;

// Chinese UI, default skin, the application's message box, no quit on the
// last window closed, and the runtime folder of the device claim in place.
void prepareShellTest();

class WindowFixture
{
public:
    // A fresh data model, the device listed as the only HID device, no claim
    // left from an earlier session, and the main window (not shown).
    void setUp();
    void tearDown();
    ~WindowFixture() { tearDown(); }
    // Links the window's device and waits for its complete read; false on failure.
    bool link(int timeoutMs = 30000);

    std::unique_ptr<EmulatedDevice> device;
    EmulatedHidBackend backend;
    TQM620 *window = nullptr;
};

// Spins the event loop until done() or the time-out; returns done().
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);
// An 8-bit name field up to its first zero byte, at most 16 bytes.
QString fieldText(const char *field);

// Notes the text of every message box that opens while it lives, and closes it.
class MessageCatcher : public QObject
{
public:
    MessageCatcher();
    QStringList texts;

private:
    QTimer poll;
};
