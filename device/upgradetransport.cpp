#include "device/upgradetransport.h"

#include "device/datacommunication.h"
#include "device/logcategories.h"
#include "device/upgradesettings.h"

#include <QMutexLocker>
#include <algorithm>
#include <utility>

UpgradeTransport::UpgradeTransport(
    DataCommunication &thread, const UpgradeJob &job, const UpgradeTimings &timings)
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
    thread.parser.reset();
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
    const QString text = tr("连接Usb");
    thread.post([this, text] { emit thread.showHexProcess(text); });
    // Each report has its slot: a write that returns at once waits out the
    // rest, so the burst keeps its pace whatever the device's writes take.
    // At least one report, also when the time has passed before the first.
    QElapsedTimer sinceWrite;
    do {
        sinceWrite.start();
        if (!thread.device->writeReport(burstReport)) {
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
    if (tag == UpgradeDspErase) {
        const QString text = tr("擦除中...");
        thread.post([this, text] { emit thread.showHexProcess(text); });
    }
    bool late = false;
    const int result
        = thread.readReport(std::max(budgetMs - int(transactionStart.elapsed()), 0), &late);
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
    const bool ours = thread.rxReport[1 + HeaderChannel] == tag;
    if (!ours || thread.processReport() != FrameParser::Complete || !takeReply(tag)) {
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
    const ReplyHeader h = decodeReplyHeader(thread.parsedFrame());
    if (h.channel != tag)
        return false;
    // A resend request is no progress: the head goes out again as often as
    // any frame may, and a device that keeps asking ends the upgrade.
    if (h.kind == replyKindResend)
        return ++extraSends <= DataCommunication::maxExtraSends;
    extraSends = 0;
    const int count = ++replies;
    thread.post([this, count] { emit thread.submitPersent(count); });
    popHead();
    if (tag == UpgradeFinish) {
        done = true;
        thread.post([this] { emit thread.closeUpDateHex(); });
    }
    return true;
}

// The device restarts after answering the restart command: once it has had
// time to, the GUI thread reopens it and hands the new device over. The old
// one is let go here, so no claim or handle outlives the restart.
bool UpgradeTransport::awaitReopenedDevice()
{
    thread.pause(timings.restartWaitMs);
    {
        QMutexLocker lock(&thread.txQueueLock);
        reopenAnswer.reset();
    }
    thread.device.reset();
    thread.post([this] { emit thread.ReOpenUSB(); });
    QMutexLocker lock(&thread.txQueueLock);
    while (!reopenAnswer && !thread.stopRequested())
        thread.queueChanged.wait(&thread.txQueueLock);
    if (thread.stopRequested() || !*reopenAnswer)
        return false;
    thread.device = std::move(*reopenAnswer);
    return true;
}

void UpgradeTransport::deviceReopened(std::shared_ptr<HidDevice> reopened)
{
    QMutexLocker lock(&thread.txQueueLock);
    reopenAnswer = std::move(reopened);
    thread.queueChanged.wakeAll();
}

void UpgradeTransport::popHead()
{
    if (!frames.isEmpty())
        frames.removeFirst();
    if (!tags.isEmpty())
        tags.removeFirst();
}
