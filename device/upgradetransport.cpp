#include "device/upgradetransport.h"

#include "device/frames.h"
#include "device/logcategories.h"
#include "device/upgradesettings.h"

#include <algorithm>
#include <utility>

UpgradeTransport::UpgradeTransport(
    UpgradeHost &host, const UpgradeJob &job, const UpgradeTimings &timings)
    : host(host)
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
    if (host.transfersEnded())
        return false;
    if (frames.isEmpty()) {
        // Everything has been sent and answered: the upgrade link ends from
        // the GUI thread.
        host.idleUntilStopped();
        return false;
    }
    const int tag = tags.first();
    headTag = tag;
    if (tag == UpgradeConnectBurstTag)
        return sendConnectBurst();
    parser.reset();
    // A write that fails will fail again: the upgrade ends instead of
    // retrying on a device that is gone.
    if (!host.writeFrame(frames.first())) {
        qCWarning(lcLink) << "upgrade command" << tag << "could not be written";
        host.reportLinkLost();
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
        host.reportLinkLost();
        return false;
    }
    burstReport[0] = 0;
    for (int i = 0; i < reportPayloadSize; ++i)
        burstReport[1 + i] = uint8_t(pattern->at(i % pattern->size()));
    host.showStep(tr("连接Usb"));
    // Each report has its slot: a write that returns at once waits out the
    // rest, so the burst keeps its pace whatever the device's writes take.
    // At least one report, also when the time has passed before the first.
    QElapsedTimer sinceWrite;
    do {
        sinceWrite.start();
        if (!host.writeReport(burstReport)) {
            qCWarning(lcLink) << "connect burst could not be written";
            host.reportLinkLost();
            return false;
        }
        host.pause(std::min(timings.connectBurstReportMs - int(sinceWrite.elapsed()),
            timings.connectBurstMs - int(transactionStart.elapsed())));
    } while (!host.stopRequested() && transactionStart.elapsed() < timings.connectBurstMs);
    popHead();
    return false;
}

void UpgradeTransport::receiveReply()
{
    const int tag = headTag;
    const int budgetMs = upgradeReplySeconds(tag) * timings.secondMs;
    if (tag == UpgradeDspErase)
        host.showStep(tr("擦除中..."));
    const int result
        = host.readReport(replyReport, std::max(budgetMs - int(transactionStart.elapsed()), 0));
    if (host.stopRequested())
        return;
    if (result <= 0) {
        qCWarning(lcLink) << "upgrade command" << tag
                          << (result < 0 ? "failed: the device is gone" : "got no reply in time");
        host.reportLinkLost();
        return;
    }
    // Every reply of the upgrade is one frame at the start of one report;
    // anything else means the device is not where the upgrade thinks.
    const bool ours = replyReport[1 + HeaderChannel] == tag;
    if (!ours || parser.accumulateFrame(replyReport + 1, reportPayloadSize) != FrameParser::Complete
        || !takeReply(tag)) {
        qCWarning(lcLink) << "upgrade command" << tag << "got another reply";
        host.reportLinkLost();
        return;
    }
    if (tag == UpgradeRestart && !awaitReopenedDevice())
        host.reportLinkLost();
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
    host.showReplies(count);
    popHead();
    if (tag == UpgradeFinish) {
        done = true;
        host.reportCompleted();
    }
    return true;
}

// The device restarts after answering the restart command: once it has had
// time to, the GUI thread reopens it and hands the new device over, which the
// thread then uses. The thread lets the old one go before it asks, so no claim
// or handle outlives the restart.
bool UpgradeTransport::awaitReopenedDevice()
{
    host.pause(timings.restartWaitMs);
    host.wakeAfter([this] { reopenAnswer.reset(); });
    host.requestReopen();
    std::shared_ptr<HidDevice> reopened;
    const bool answered = host.waitUntil([this, &reopened] {
        if (!reopenAnswer)
            return false;
        reopened = std::move(*reopenAnswer);
        return true;
    });
    if (!answered || !reopened)
        return false;
    host.useDevice(std::move(reopened));
    return true;
}

void UpgradeTransport::deviceReopened(std::shared_ptr<HidDevice> reopened)
{
    host.wakeAfter([this, &reopened] { reopenAnswer = std::move(reopened); });
}

void UpgradeTransport::popHead()
{
    if (!frames.isEmpty())
        frames.removeFirst();
    if (!tags.isEmpty())
        tags.removeFirst();
}
