#pragma once
// The firmware upgrade's transport. The communication thread runs it in
// place of the tuning protocol, one command at a time: the commands of the
// upgrade plan are queued here in batches, each goes out as a frame (or, for
// the connect burst, as repeated reports) and waits for its single reply
// within the budget of its tag, and the restart command hands the device over
// to the GUI thread to be reopened. It runs on what the thread offers it as
// its UpgradeHost (report I/O, pauses, the thread's signals) and parses the
// replies itself.

#include "device/frameparser.h"
#include "device/hiddevice.h"
#include "device/upgradehost.h"
#include "device/upgradeplan.h"
#include "device/wireformat.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <atomic>
#include <memory>
#include <optional>

// The unit of the reply budgets (a second), the wait for a device to restart
// after it answered the restart command, how long the connect burst is
// repeated and the slot of each of its reports, in milliseconds.
struct UpgradeTimings
{
    int secondMs = upgradeSecondDefaultMs;
    int restartWaitMs = upgradeRestartWaitDefaultMs;
    int connectBurstMs = upgradeConnectBurstDefaultMs;
    int connectBurstReportMs = upgradeConnectBurstReportDefaultMs;
};

class UpgradeTransport
{
    Q_DECLARE_TR_FUNCTIONS(UpgradeTransport)
public:
    // job: the transport's own copy, consumed as the commands are queued.
    UpgradeTransport(UpgradeHost &host, const UpgradeJob &job, const UpgradeTimings &timings);

    // Communication thread: one command and its reply. No pause follows: the
    // device paces the upgrade by its replies.
    void runTransaction();

    // GUI thread, after ReOpenUSB(): the device the upgrade goes on with once
    // it has restarted. The thread waits for this (or for a stop).
    void deviceReopened(std::shared_ptr<HidDevice> reopened);
    // Tag of the command in flight (UpgradeSubId), 0 before the first.
    int tagInFlight() const { return headTag; }
    // The last command of the upgrade has been answered.
    bool completed() const { return done; }

private:
    bool sendStep();
    void queueCommands();
    bool sendConnectBurst();
    void receiveReply();
    bool takeReply(int tag);
    bool awaitReopenedDevice();
    void popHead();

    UpgradeHost &host;
    const UpgradeTimings timings;

    // Communication thread.
    UpgradeJob job;
    QList<QByteArray> frames; // the commands queued, an empty frame for the burst
    QList<int> tags;
    QElapsedTimer transactionStart;
    uint8_t burstReport[reportSize] = {};
    uint8_t replyReport[reportSize] = {};
    FrameParser parser; // reset before each command
    int replies = 0;
    int extraSends = 0; // resend requests for the head

    std::atomic<int> headTag { 0 };
    std::atomic<bool> done { false };
    // The GUI thread's answer to ReOpenUSB(), under the thread's lock
    // (UpgradeHost::wakeAfter): empty until it has answered.
    std::optional<std::shared_ptr<HidDevice>> reopenAnswer;
};
