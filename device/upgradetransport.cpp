#include "device/upgradetransport.h"

#include "device/frames.h"
#include "device/logcategories.h"
#include "device/upgradesettings.h"

#include <algorithm>
#include <utility>

UpgradeTransport::UpgradeTransport(
    UpgradeHost &thread, const UpgradeJob &job, const UpgradeTimings &timings)
    : thread(thread)
    , timings(timings)
    , job(job)
{
}

void UpgradeTransport::runTransaction()
{
    transactionStart.start();
    if (sendStep())
        receiveReply();
}

bool UpgradeTransport::sendStep()
{
    queueCommands();
    if (thread.transfersEnded())
        return false;
    if (frames.isEmpty()) {
        // Everything has been sent and answered: the upgrade link ends from
        // the GUI thread.
        thread.idleUntilStopped();
        return false;
    }
    const int tag = tags.first();
    headTag = tag;
    if (tag == UpgradeConnectBurstTag)
        return sendConnectBurst();
    parser.reset();
    // A write that fails will fail again: the upgrade ends instead of
    // retrying on a device that is gone.
    if (!thread.writeFrame(frames.first())) {
        qCWarning(lcLink) << "upgrade command" << tag << "could not be written";
        thread.reportLinkLost();
        return false;
    }
    return true;
}

void UpgradeTransport::queueCommands()
{
    if (!frames.isEmpty())
        return;
    for (const UpgradeCommand &command : nextUpgradeCommands(job)) {
        frames.append(
            command.tag == UpgradeConnectBurstTag ? QByteArray() : upgradeCommandFrame(command));
        tags.append(command.tag);
    }
}

// The burst is not a frame and gets no reply: its reports are repeated until
// its time has passed.
bool UpgradeTransport::sendConnectBurst()
{
    const std::optional<QByteArray> pattern = upgradeConnectPattern();
    if (!pattern) {
        qCWarning(lcLink) << "connect burst without the device's pattern; the upgrade ends";
        thread.reportLinkLost();
        return false;
    }
    burstReport[0] = 0;
    for (int i = 0; i < reportPayloadSize; ++i)
        burstReport[1 + i] = uint8_t(pattern->at(i % pattern->size()));
    thread.showStep(tr("连接Usb"));
    // Each report has its slot: a write that returns at once waits out the
    // rest, so the burst keeps its pace whatever the device's writes take.
    // At least one report, also when the time has passed before the first.
    QElapsedTimer sinceWrite;
    do {
        sinceWrite.start();
        if (!thread.writeReport(burstReport)) {
            qCWarning(lcLink) << "connect burst could not be written";
            thread.reportLinkLost();
            return false;
        }
        thread.pause(std::min(timings.connectBurstReportMs - int(sinceWrite.elapsed()),
            timings.connectBurstMs - int(transactionStart.elapsed())));
    } while (!thread.stopRequested() && transactionStart.elapsed() < timings.connectBurstMs);
    popHead();
    return false;
}

void UpgradeTransport::receiveReply()
{
    const int tag = headTag;
    const int budgetMs = upgradeReplySeconds(tag) * timings.secondMs;
    if (tag == UpgradeDspErase)
        thread.showStep(tr("擦除中..."));
    const int result
        = thread.readReport(replyReport, std::max(budgetMs - int(transactionStart.elapsed()), 0));
    if (thread.stopRequested())
        return;
    if (result <= 0) {
        qCWarning(lcLink) << "upgrade command" << tag
                          << (result < 0 ? "failed: the device is gone" : "got no reply in time");
        thread.reportLinkLost();
        return;
    }
    // Every reply of the upgrade is one frame at the start of one report;
    // anything else means the device is not where the upgrade thinks.
    const bool ours = replyReport[1 + HeaderChannel] == tag;
    if (!ours || parser.accumulateFrame(replyReport + 1, reportPayloadSize) != FrameParser::Complete
        || !takeReply(tag)) {
        qCWarning(lcLink) << "upgrade command" << tag << "got another reply";
        thread.reportLinkLost();
        return;
    }
    if (tag == UpgradeRestart && !awaitReopenedDevice())
        thread.reportLinkLost();
}

// The reply to the head (a verified frame from its marker in the parser):
// a resend request keeps the head, any other answer counts and removes it.
bool UpgradeTransport::takeReply(int tag)
{
    const ReplyHeader h = decodeReplyHeader(completedFrame(parser));
    if (h.channel != tag)
        return false;
    // A resend request is no progress: the head goes out again as often as
    // any frame may, and a device that keeps asking ends the upgrade.
    if (h.kind == replyKindResend)
        return ++extraSends <= maxExtraSends;
    extraSends = 0;
    const int count = ++replies;
    thread.showReplies(count);
    popHead();
    if (tag == UpgradeFinish) {
        done = true;
        thread.reportCompleted();
    }
    return true;
}

// The device restarts after answering the restart command: once it has had
// time to, the GUI thread reopens it and hands the new device over, which the
// thread then uses. The thread lets the old one go before it asks, so no claim
// or handle outlives the restart.
bool UpgradeTransport::awaitReopenedDevice()
{
    thread.pause(timings.restartWaitMs);
    thread.wakeAfter([this] { reopenAnswer.reset(); });
    thread.requestReopen();
    std::shared_ptr<HidDevice> reopened;
    const bool answered = thread.waitUntil([this, &reopened] {
        if (!reopenAnswer)
            return false;
        reopened = std::move(*reopenAnswer);
        return true;
    });
    if (!answered || !reopened)
        return false;
    thread.useDevice(std::move(reopened));
    return true;
}

void UpgradeTransport::deviceReopened(std::shared_ptr<HidDevice> reopened)
{
    thread.wakeAfter([this, &reopened] { reopenAnswer = std::move(reopened); });
}

void UpgradeTransport::popHead()
{
    if (!frames.isEmpty())
        frames.removeFirst();
    if (!tags.isEmpty())
        tags.removeFirst();
}
