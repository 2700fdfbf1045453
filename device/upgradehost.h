#pragma once
// What the firmware upgrade's transport gets from the communication thread
// that runs it, and all it knows of that thread: the report and frame I/O on
// the thread's device with the thread's waits, the end of the link, what it
// tells the GUI thread, and the device handed over across a restart. Called
// in the communication thread, except wakeAfter(), which the GUI thread calls
// too.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class HidDevice;

class UpgradeHost
{
public:
    // stop() has been called / no transfer may run any more: the link is lost
    // or stopped.
    virtual bool stopRequested() const = 0;
    virtual bool transfersEnded() const = 0;

    // On the thread's device: a frame cut into reports, one report; false
    // when a write failed.
    virtual bool writeFrame(const QByteArray &frame) = 0;
    virtual bool writeReport(const uint8_t *report) = 0;
    // One input report into report, waiting up to waitMs in slices that
    // notice a stop: 1 = read, 0 = none came (or stopped), -1 = the device
    // is gone.
    virtual int readReport(uint8_t *report, int waitMs) = 0;
    // Sleeps ms, or until the link is stopped.
    virtual void pause(int ms) = 0;
    virtual void idleUntilStopped() = 0;
    // No transfer runs any more, and the GUI thread ends the link.
    virtual void reportLinkLost() = 0;

    // Told to the GUI thread, unless the link is stopped by then: a step of
    // the upgrade, the replies so far, the upgrade is complete.
    virtual void showStep(const QString &text) = 0;
    virtual void showReplies(int count) = 0;
    virtual void reportCompleted() = 0;

    // The device restarts: the thread lets it go and asks the GUI thread to
    // reopen it, which answers the transport.
    virtual void requestReopen() = 0;
    // The device the thread goes on with: the one reopened.
    virtual void useDevice(std::shared_ptr<HidDevice> device) = 0;
    // Waits until ready() holds or the link is stopped. ready() runs under
    // the thread's lock and never after a stop, so it may take what it waited
    // for; true when it held.
    virtual bool waitUntil(const std::function<bool()> &ready) = 0;
    // Runs change under that lock and has waitUntil() test again.
    virtual void wakeAfter(const std::function<void()> &change) = 0;

protected:
    ~UpgradeHost() = default;
};
