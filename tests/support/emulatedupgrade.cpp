/*
 * Plays the receiving end of a firmware upgrade as a small state machine. reportWritten recognises
 * the connect burst and switches the boot loader on, command checks a frame against a table of
 * sub-ids and routes its data to the PAN, MCU or DSP image, and restarted switches the boot loader
 * off after UpgradeFinish. Protocol violations are noted as faults and the run goes on. Everything
 * gathers in one UpgradeReceived, and received strips the block fill from a copy of it.
 */
#include "emulatedupgrade.h"

#include "device/identity.h"
#include "device/settingsnames.h"
#include "device/upgradeplan.h"
#include "device/upgradesettings.h"
#include "device/wireformat.h"
#include "emulateddevice.h"

#include <QSettings>
#include <cstring>

namespace {

constexpr int burstPatternRepeats = 32;
constexpr int checksumBytes = 1;
constexpr int zeroCommandBytes = 16;
constexpr int dspOffsetBytes = 4;
// Room for the largest DSP image a bundle holds (0x3FFFB bytes) in whole
// blocks: a block beyond it is refused, not stored.
constexpr int largestDspImage = 0x3FFFB;
// Rounded up to whole blocks: with 44-byte blocks, 262139 bytes need 5958 blocks, which is 262152
// bytes.
constexpr qint64 dspImageCapacity
    = (largestDspImage + upgradeDspBlockBytes - 1) / upgradeDspBlockBytes * upgradeDspBlockBytes;

enum class Image
{
    None,
    Pan,
    Mcu
};

// What a command does to a PAN or MCU image.
enum class ImageStep
{
    None,
    Start, // the first 4 bytes
    Block,
    End // the checksum byte
};

struct CommandRule
{
    int subId;
    int dataBytes;
    bool restarts; // the device restarts once its reply has been read
    Image image;
    ImageStep step;
};

// clang-format off
constexpr CommandRule commands[] = {
    { UpgradePanStart, upgradeImageHeadBytes, false, Image::Pan,  ImageStep::Start },
    { UpgradePanBlock, upgradeBlockBytes,     false, Image::Pan,  ImageStep::Block },
    { UpgradePanEnd,   checksumBytes,         false, Image::Pan,  ImageStep::End   },
    { UpgradeRestart,  zeroCommandBytes,      true,  Image::None, ImageStep::None  },
    { UpgradeMcuStart, upgradeImageHeadBytes, false, Image::Mcu,  ImageStep::Start },
    { UpgradeMcuBlock, upgradeBlockBytes,     false, Image::Mcu,  ImageStep::Block },
    { UpgradeFinish,   checksumBytes,         true,  Image::Mcu,  ImageStep::End   },
    { UpgradeDspErase, zeroCommandBytes,      false, Image::None, ImageStep::None  },
    { UpgradeDspBlock, upgradeBlockBytes,     false, Image::None, ImageStep::None  },
};
// clang-format on

const CommandRule *ruleOf(int subId)
{
    for (const auto &c : commands)
        if (c.subId == subId)
            return &c;
    return nullptr;
}

// A PAN or MCU image without the 0xFF fill of its last block.
QByteArray withoutBlockFill(const QByteArray &image)
{
    if (image.size() <= upgradeImageHeadBytes)
        return image;
    const int blocks
        = (image.size() - upgradeImageHeadBytes + upgradeBlockBytes - 1) / upgradeBlockBytes;
    // Trimming stops here, so 0xFF bytes of earlier blocks stay. An image of 100 bytes is the
    // 4-byte head and two blocks of 48, and the last block starts at 52.
    const int lastBlockStart = upgradeImageHeadBytes + (blocks - 1) * upgradeBlockBytes;
    int end = image.size();
    while (end > lastBlockStart && uint8_t(image[end - 1]) == upgradeBlockPadding)
        --end;
    return image.left(end);
}

// Without the settings' start value no byte is right.
bool checksumAgrees(const QByteArray &image, uint8_t sent)
{
    const std::optional<uint8_t> start = upgradeChecksumStart();
    if (!start)
        return false;
    // The head is left out of the sum. With start value 0x5A and the bytes 0x01 and 0x02 after the
    // head, the result is 0x59.
    uint8_t x = *start;
    for (int i = upgradeImageHeadBytes; i < image.size(); ++i)
        x ^= uint8_t(image[i]);
    return x == sent;
}

} // namespace

QByteArray upgradeTestImage(int size, int salt)
{
    QByteArray bytes(size, '\0');
    // The remainder keeps values from 0 to 199 for a salt of zero or more, so 0xFF cannot occur;
    // salt 5 gives 5, 18, 31 and so on.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + salt) % 200);
    return bytes;
}

void setEmulatedUpgradeConstants()
{
    setUpgradeSettings(QLatin1String(emulatedBurstPattern), QString::number(emulatedChecksumStart));
}

void setUpgradeSettings(const QVariant &burstPattern, const QVariant &checksumStart)
{
    QSettings settings(settingsOrganisation, settingsAppSetting);
    for (const auto &[key, value] : { std::pair { keyUpgradeBurstPattern, burstPattern },
             std::pair { keyUpgradeChecksumStart, checksumStart } }) {
        if (value.isNull())
            settings.remove(key);
        else
            settings.setValue(key, value);
    }
    settings.sync();
}

bool EmulatedUpgrade::isCommand(const LoggedFrame &frame)
{
    return frame.command == commandWrite && frame.type == SystemDataType && ruleOf(frame.channel);
}

bool EmulatedUpgrade::restartsAfterReply(int subId)
{
    const CommandRule *rule = ruleOf(subId);
    return rule && rule->restarts;
}

void EmulatedUpgrade::reportWritten(const uint8_t *payload, bool startsFrame)
{
    // The start of a frame ends a run, so pattern reports after it count as a new burst.
    if (startsFrame) {
        inBurst = false;
        return;
    }
    // A run goes on with the pattern it began with, so that a burst of many
    // reports reads the settings once.
    if (!inBurst)
        burstPattern = upgradeConnectPattern().value_or(QByteArray());
    // Without the settings' pattern no report opens the boot loader.
    bool burst = !burstPattern.isEmpty();
    // The payload must hold 32 times the pattern's length, 64 bytes for a two-byte pattern. The
    // first copy that differs ends the comparison.
    for (int i = 0; burst && i < burstPatternRepeats; ++i)
        burst = std::memcmp(payload + i * burstPattern.size(), burstPattern.constData(),
                    size_t(burstPattern.size()))
            == 0;
    // Only the first report of a run counts as a burst: five pattern reports in a row give one
    // burst and five burst reports.
    if (burst && !inBurst) {
        ++got.bursts;
        got.order << UpgradeConnectBurstTag;
        bootLoader = true;
    }
    if (burst)
        ++got.burstReports;
    inBurst = burst;
}

void EmulatedUpgrade::command(const LoggedFrame &f)
{
    got.order << f.channel;
    // This fault does not stop the command, whereas a wrong address or length below drops it.
    if (!bootLoader)
        fault(QStringLiteral("sub-id %1 before the connect burst").arg(f.channel));
    if (f.unit != 1 || f.slot != 0 || f.dataId != 0) {
        fault(QStringLiteral("sub-id %1 for unit %2, slot %3, data id %4")
                  .arg(f.channel)
                  .arg(f.unit)
                  .arg(f.slot)
                  .arg(f.dataId));
        return;
    }
    // The caller must pass only frames that isCommand accepts, since for those ruleOf finds an
    // entry.
    const CommandRule &rule = *ruleOf(f.channel);
    const int expected = rule.dataBytes;
    // Later steps rely on this length: the end step reads data[0], and a DSP block is read as 4
    // offset bytes and 44 image bytes.
    if (f.data.size() != expected) {
        fault(QStringLiteral("sub-id %1 with %2 data bytes, %3 expected")
                  .arg(f.channel)
                  .arg(f.data.size())
                  .arg(expected));
        return;
    }
    // Set before the checksum is judged, so finished does not imply that mcuChecksumAgrees.
    if (f.channel == UpgradeFinish)
        got.finished = true;
    // The parts are references into the results, so imageCommand fills them in directly.
    if (rule.image == Image::Pan) {
        imageCommand({ got.panImage, got.panChecksum, got.panChecksumAgrees, panStarted, "PAN" },
            int(rule.step), f);
        return;
    }
    if (rule.image == Image::Mcu) {
        imageCommand({ got.mcuImage, got.mcuChecksum, got.mcuChecksumAgrees, mcuStarted, "MCU" },
            int(rule.step), f);
        return;
    }
    switch (f.channel) {
    case UpgradeDspErase:
        ++got.erases;
        // An erase begins the DSP image anew, and the next block is expected at offset 0.
        got.dspImage.clear();
        erased = true;
        nextDspOffset = 0;
        return;
    case UpgradeDspBlock:
        writeDspBlock(f);
        return;
    // UpgradeRestart ends up here: it carries nothing to store, and its effect comes through
    // restarted.
    default:
        return;
    }
}

void EmulatedUpgrade::normalFrame(const LoggedFrame &f)
{
    fault(QStringLiteral("normal frame (command 0x%1, type %2, channel %3) during the upgrade")
              .arg(f.command, 2, 16, QLatin1Char('0'))
              .arg(f.type)
              .arg(f.channel));
}

void EmulatedUpgrade::restarted(int subId)
{
    ++got.restarts;
    inBurst = false;
    // After UpgradeRestart the boot loader stays on, so the commands that follow need no new
    // burst.
    if (subId == UpgradeFinish)
        bootLoader = false;
}

UpgradeReceived EmulatedUpgrade::received() const
{
    UpgradeReceived out = got;
    // The fill is stripped from the copy only; the kept image stays in whole blocks, so later
    // blocks still append at the right place.
    out.panImage = withoutBlockFill(got.panImage);
    out.mcuImage = withoutBlockFill(got.mcuImage);
    return out;
}

void EmulatedUpgrade::clear()
{
    *this = EmulatedUpgrade();
}

void EmulatedUpgrade::imageCommand(const ImageParts &image, int step, const LoggedFrame &f)
{
    switch (ImageStep(step)) {
    case ImageStep::Start:
        // Replaces what an earlier start command and its blocks left behind.
        image.bytes = f.data;
        image.started = true;
        return;
    case ImageStep::Block:
        if (image.started)
            image.bytes.append(f.data);
        else
            fault(
                QStringLiteral("%1 block before its start command").arg(QLatin1String(image.name)));
        return;
    case ImageStep::End:
        image.checksum = uint8_t(f.data[0]);
        // The fill is not part of the checksum, so it is removed first.
        image.agrees = checksumAgrees(withoutBlockFill(image.bytes), uint8_t(f.data[0]));
        // Further blocks need a new start command.
        image.started = false;
        return;
    default:
        return;
    }
}

void EmulatedUpgrade::writeDspBlock(const LoggedFrame &f)
{
    if (!erased) {
        fault(QStringLiteral("DSP block before the erase"));
        return;
    }
    const auto *d = reinterpret_cast<const uint8_t *>(f.data.constData());
    // The offset is sent low byte first: 2C 00 00 00 is 44, the second block. Widening before the
    // shift keeps a high top byte from turning the offset negative.
    const qint64 offset
        = qint64(d[0]) | qint64(d[1]) << 8 | qint64(d[2]) << 16 | qint64(d[3]) << 24;
    if (offset != nextDspOffset)
        fault(QStringLiteral("DSP block at offset %1, %2 expected").arg(offset).arg(nextDspOffset));
    // The expectation follows the offset received, so one gap gives one fault: offsets 0, 88, 132
    // are faulted at 88 only.
    nextDspOffset = offset + upgradeDspBlockBytes;
    if (offset + upgradeDspBlockBytes > dspImageCapacity) {
        fault(QStringLiteral("DSP block at offset %1 beyond the largest image").arg(offset));
        return;
    }
    const int end = int(offset) + upgradeDspBlockBytes;
    // A skipped range is filled with zeros: a block at 88 on an image of 44 bytes grows it to 132,
    // and bytes 44 to 87 stay zero.
    if (got.dspImage.size() < end)
        got.dspImage.append(QByteArray(end - got.dspImage.size(), '\0'));
    std::memcpy(got.dspImage.data() + offset, d + dspOffsetBytes, upgradeDspBlockBytes);
}
