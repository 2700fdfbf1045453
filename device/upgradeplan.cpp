/*
 * Plans a firmware upgrade as a state machine whose whole state is an UpgradeJob. Each
 * nextUpgradeCommands() call serves the connect burst or the first image with bytes left, and that
 * image's step function cuts commands off its front. The transport calls again only when its queue
 * has run empty, and sends each command but the burst as the frame built here. Since nothing
 * outside the job changes, the same rules can run on a copy to count replies in advance.
 */
#include "device/upgradeplan.h"

#include "device/frames.h"
#include "device/upgradeimages.h"

#include <algorithm>

namespace {

constexpr int upgradeZeroBytes = 16; // data of the restart and erase commands

// clang-format off
constexpr struct
{
    int tag;
    // The transport multiplies these by its length of a second, so a changed timing scales them
    // all.
    int seconds;
} replySeconds[] = {
    { UpgradePanStart, 12 }, { UpgradePanBlock, 5 }, { UpgradePanEnd, 3 },
    { UpgradeRestart, 8 },   { UpgradeMcuStart, 12 }, { UpgradeMcuBlock, 5 },
    { UpgradeFinish, 3 },    { UpgradeDspErase, 40 }, { UpgradeDspBlock, 10 },
};
// clang-format on

UpgradeCommand zeroCommand(int tag)
{
    return { tag, QByteArray(upgradeZeroBytes, '\0') };
}

UpgradeCommand checksumCommand(int tag, int checksum)
{
    // Only the low byte travels: 0x1A5 is sent as 0xA5.
    return { tag, QByteArray(1, char(checksum & 0xFF)) };
}

// The first four bytes of an image, taken off it (zero-filled when shorter).
UpgradeCommand headCommand(int tag, QByteArray &image)
{
    QByteArray head = image.left(upgradeImageHeadBytes);
    image.remove(0, head.size());
    head.append(QByteArray(upgradeImageHeadBytes - head.size(), '\0'));
    return { tag, head };
}

// One block of a PAN or MCU image; a last block is filled up with 0xFF.
UpgradeCommand blockCommand(int tag, QByteArray &image)
{
    QByteArray block = image.left(upgradeBlockBytes);
    image.remove(0, block.size());
    // A 10-byte rest gets 38 padding bytes; a full block gets none.
    block.append(QByteArray(upgradeBlockBytes - block.size(), char(upgradeBlockPadding)));
    return { tag, block };
}

// One DSP block: its offset, then up to 44 image bytes, zero-filled.
UpgradeCommand dspBlockCommand(UpgradeJob &job)
{
    // 4 offset bytes and at most 44 image bytes fill these 48 exactly, so the copy below cannot
    // overrun.
    QByteArray data(upgradeBlockBytes, '\0');
    const auto offset = uint32_t(job.dspOffset);
    // Lowest byte first: offset 308 (0x134) becomes 34 01 00 00.
    for (int i = 0; i < 4; ++i)
        data[i] = char((offset >> (8 * i)) & 0xFF);
    const QByteArray bytes = job.dspImage.left(upgradeDspBlockBytes);
    job.dspImage.remove(0, bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.begin() + 4);
    return { UpgradeDspBlock, data };
}

void queueConnectBurst(UpgradeJob &job, QList<UpgradeCommand> &out)
{
    // Cleared on queueing, so the next call moves on to the images.
    job.connectBurst = false;
    // The transport goes by the tag alone and builds the reports from the configured pattern, not
    // from this data.
    out.append({ UpgradeConnectBurstTag, QByteArray(upgradeBlockBytes, '\0') });
}

// The PAN image's commands, by its step.
void queueUpgradeImageA(UpgradeJob &job, QList<UpgradeCommand> &out)
{
    // Steps run on within one call until a block leaves image bytes behind or the sequence ends.
    for (;;) {
        switch (job.panStep) {
        case 0:
        // Steps 0 and 1 each queue a restart, and the transport reopens the device after each one.
        case 1:
            out.append(zeroCommand(UpgradeRestart));
            ++job.panStep;
            break;
        case 2:
            out.append(headCommand(UpgradePanStart, job.panImage));
            job.panStep = 3;
            break;
        case 3: {
            // Measured before the block is cut. A rest of exactly 48 bytes is the last block, so
            // the closing commands must follow in this call: nextUpgradeCommands() does not come
            // back to an empty PAN image.
            const bool more = job.panImage.size() > upgradeBlockBytes;
            out.append(blockCommand(UpgradePanBlock, job.panImage));
            if (more)
                return;
            job.panStep = 4;
            break;
        }
        case 4:
            out.append(checksumCommand(UpgradePanEnd, job.panChecksum));
            // With another image to come, the PAN sequence stops without UpgradeFinish, which
            // would end the whole upgrade.
            if (!job.mcuImage.isEmpty() || !job.dspImage.isEmpty()) {
                job.panStep = 6;
                return;
            }
            job.panStep = 5;
            break;
        case 5:
            out.append(checksumCommand(UpgradeFinish, job.mcuChecksum));
            job.finished = true;
            job.panStep = 6;
            return;
        default:
            return;
        }
    }
}

// The DSP image's commands, by its step.
void queueUpgradeImageB(UpgradeJob &job, QList<UpgradeCommand> &out)
{
    switch (job.dspStep) {
    case 0:
        out.append(zeroCommand(UpgradeRestart));
        // No block is queued with the erase; the first one waits for the next call.
        out.append(zeroCommand(UpgradeDspErase));
        job.dspStep = 1;
        return;
    case 1: {
        if (job.dspImage.isEmpty())
            return;
        const bool more = job.dspImage.size() > upgradeDspBlockBytes;
        out.append(dspBlockCommand(job));
        if (more) {
            // Advanced only after the block has taken the current offset. From offset 0, a
            // 100-byte image goes out at 0, 44 and 88, the last block with 12 image bytes.
            job.dspOffset += upgradeDspBlockBytes;
            return;
        }
        if (!job.mcuImage.isEmpty()) {
            // The DSP image is empty now, so the next call reaches the MCU image, whose sequence
            // sends UpgradeFinish.
            job.dspStep = 3;
            return;
        }
        out.append(checksumCommand(UpgradeFinish, job.mcuChecksum));
        job.finished = true;
        job.dspStep = 4;
        return;
    }
    default:
        return;
    }
}

// The MCU image's commands, by its step.
void queueUpgradeImageC(UpgradeJob &job, QList<UpgradeCommand> &out)
{
    for (;;) {
        switch (job.mcuStep) {
        case 0:
            out.append(zeroCommand(UpgradeRestart));
            job.mcuStep = 1;
            break;
        case 1:
            out.append(headCommand(UpgradeMcuStart, job.mcuImage));
            job.mcuStep = 2;
            break;
        case 2: {
            // As for PAN, a rest of exactly 48 bytes is the last block and brings the finish
            // command with it.
            const bool more = job.mcuImage.size() > upgradeBlockBytes;
            out.append(blockCommand(UpgradeMcuBlock, job.mcuImage));
            if (more)
                return;
            job.mcuStep = 3;
            break;
        }
        case 3:
            out.append(checksumCommand(UpgradeFinish, job.mcuChecksum));
            job.finished = true;
            job.mcuStep = 4;
            return;
        default:
            return;
        }
    }
}

} // namespace

QList<UpgradeCommand> nextUpgradeCommands(UpgradeJob &job)
{
    QList<UpgradeCommand> out;
    // Nothing may follow the last command: a device that has been told the
    // upgrade is complete must not be sent the opening of another image.
    if (job.finished)
        return out;
    // The order of these tests sets the order of the images; a later image waits until the earlier
    // ones are empty.
    if (job.connectBurst)
        queueConnectBurst(job, out);
    else if (!job.panImage.isEmpty())
        queueUpgradeImageA(job, out);
    else if (!job.dspImage.isEmpty())
        queueUpgradeImageB(job, out);
    else if (!job.mcuImage.isEmpty() || job.mcuStep > 0)
        queueUpgradeImageC(job, out);
    return out;
}

QByteArray upgradeCommandFrame(const UpgradeCommand &command)
{
    uint8_t header[frameHeaderSize]
        = { frameSyncByte, frameSyncByte, frameSyncByte, frameStartMarker };
    header[HeaderCommand] = commandWrite;
    header[HeaderUnit] = 1;
    header[HeaderSlot] = 0;
    header[HeaderType] = SystemDataType;
    // The transport accepts a reply only if it carries the same value in this byte.
    header[HeaderChannel] = uint8_t(command.tag);
    header[HeaderDataId] = 0;
    header[HeaderLengthLow] = uint8_t(command.data.size() & 0xFF);
    header[HeaderLengthHigh] = uint8_t(command.data.size() >> 8);
    return assembleFrame(header, reinterpret_cast<const uint8_t *>(command.data.constData()));
}

int upgradeReplySeconds(int tag)
{
    for (const auto &r : replySeconds)
        if (r.tag == tag)
            return r.seconds;
    // A tag without a row gets no waiting time, so a new command that is answered needs one in
    // replySeconds.
    return 0;
}

int longestUpgradeReplySeconds()
{
    int longest = 0;
    for (const auto &r : replySeconds)
        longest = std::max(longest, r.seconds);
    return longest;
}

// Plays the upgrade through on its by-value job, leaving the caller's untouched. A PAN image of
// 100 bytes alone, from step 0, gives 7: two restarts, the start, two blocks, the end and the
// finish.
int upgradeReplyCount(UpgradeJob job)
{
    int replies = 0;
    for (;;) {
        const QList<UpgradeCommand> next = nextUpgradeCommands(job);
        if (next.isEmpty())
            return replies;
        for (const UpgradeCommand &c : next)
            if (c.tag != UpgradeConnectBurstTag)
                ++replies;
    }
}

UpgradeJob upgradeJobFromGlobals()
{
    // The finished flag keeps its default, false. Cutting bytes off the job's images leaves the
    // globals whole, because QByteArray detaches when changed.
    UpgradeJob job;
    job.panImage = upgradePanImage;
    job.dspImage = upgradeDspImage;
    job.mcuImage = upgradeMcuImage;
    job.panChecksum = upgradePanChecksum;
    job.mcuChecksum = upgradeMcuChecksum;
    job.connectBurst = upgradeConnectBurst != 0;
    job.panStep = upgradePanStep;
    job.dspStep = upgradeDspStep;
    job.mcuStep = upgradeMcuStep;
    job.dspOffset = upgradeDspOffset;
    return job;
}
