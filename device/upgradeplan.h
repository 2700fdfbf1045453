#pragma once
// The command sequence of a firmware upgrade as plain rules: which commands
// follow when the send queue has run empty, the frames that carry them, how
// long each reply may take and how many replies a whole upgrade receives. No
// I/O: the upgrade thread sends what these rules give.
//
// Images go PAN first, then DSP, then MCU. The first step of an image queues
// its opening commands with its first block, each later step one block, and
// the step with the last block also queues the closing commands. The last
// command of an upgrade is UpgradeFinish; after it nothing more is queued.

#include <QByteArray>
#include <QList>
#include <cstdint>

// System sub-ids of the upgrade commands; each is also the queue tag under
// which its reply is awaited.
enum UpgradeSubId
{
    UpgradePanStart = 49, // the first 4 bytes of the PAN image
    UpgradePanBlock = 50,
    UpgradePanEnd = 51, // the PAN checksum byte
    UpgradeRestart = 54, // opens an image's transfer; the device restarts after answering
    UpgradeMcuStart = 55, // the first 4 bytes of the MCU image
    UpgradeMcuBlock = 56,
    UpgradeFinish = 57, // the MCU checksum byte; the last command
    UpgradeDspErase = 58,
    UpgradeDspBlock = 59, // offset (uint32 LE) and 44 image bytes
    UpgradeConnectBurstTag = 255, // not a frame: the connect burst reports
};

constexpr int upgradeBlockBytes = 48; // image bytes in a PAN or MCU block
constexpr int upgradeDspBlockBytes = 44; // image bytes in a DSP block
constexpr int upgradeImageHeadBytes = 4; // sent with the start command
constexpr uint8_t upgradeBlockPadding = 0xFF; // fills a last PAN or MCU block
// The transport's pacing: the unit of the reply budgets (a second), the wait
// for a device to restart after it answered UpgradeRestart, how long the
// connect burst is repeated and the slot of each of its reports.
constexpr int upgradeSecondDefaultMs = 1000;
constexpr int upgradeRestartWaitDefaultMs = 6500;
constexpr int upgradeConnectBurstDefaultMs = 1000;
constexpr int upgradeConnectBurstReportDefaultMs = 20;

// An upgrade in progress: the images still to send (bytes leave the front
// as they are put into commands) and the step of each image's sequence.
struct UpgradeJob
{
    QByteArray panImage;
    QByteArray dspImage;
    QByteArray mcuImage;
    int panChecksum = 0;
    int mcuChecksum = 0;
    bool connectBurst = true;
    int panStep = 0;
    int dspStep = 0;
    int mcuStep = 0; // 1: the MCU sequence follows another image's and starts at UpgradeMcuStart
    int dspOffset = 0;
    bool finished = false; // UpgradeFinish has been queued
};

struct UpgradeCommand
{
    int tag = 0; // UpgradeSubId
    QByteArray data; // the frame's data field
};

// The commands the queue takes next, consuming image bytes; empty once the
// whole upgrade has been queued.
QList<UpgradeCommand> nextUpgradeCommands(UpgradeJob &job);

// The frame of a command: a write to unit 1, slot 0, system data, data id 0.
QByteArray upgradeCommandFrame(const UpgradeCommand &command);

// Seconds a reply to the command with this tag may take.
int upgradeReplySeconds(int tag);
// The longest of them (the erase).
int longestUpgradeReplySeconds();

// The number of replies a whole upgrade of this job receives: one per
// command, the connect burst excepted.
int upgradeReplyCount(UpgradeJob job);

// The job the upgrade globals describe (a copy: the globals stay as they are).
UpgradeJob upgradeJobFromGlobals();
