#pragma once
// The device's side of a firmware upgrade: what its boot loader receives.
// It counts the connect bursts, reassembles the three images from the
// upgrade commands, checks the two checksum bytes and records every
// protocol fault. Not thread-safe by itself: the emulated device calls it
// under its lock.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <cstdint>

struct LoggedFrame;

// Everything an upgrade delivered to the device.
struct UpgradeReceived
{
    int bursts = 0; // runs of connect-burst reports
    int burstReports = 0; // connect-burst reports of all runs
    int restarts = 0; // restarts after the replies to UpgradeRestart and UpgradeFinish
    int erases = 0; // UpgradeDspErase commands
    // UpgradePanStart's 4 bytes, then every UpgradePanBlock's 48, without the
    // 0xFF fill of the last block. An image that itself ends in 0xFF cannot be
    // told from its fill and loses those bytes here: tests use images that
    // end in another byte.
    QByteArray panImage;
    QByteArray mcuImage; // the same from UpgradeMcuStart and UpgradeMcuBlock
    // Every UpgradeDspBlock's 44 bytes at its offset; the zero fill of the
    // last block stays, so the image is a multiple of 44 bytes long.
    QByteArray dspImage;
    int panChecksum = -1; // the byte of UpgradePanEnd; -1 until it came
    int mcuChecksum = -1; // the byte of UpgradeFinish; -1 until it came
    // The byte equals the checksum start value XOR every image byte from
    // index 4 on, over the image as received when the byte came.
    bool panChecksumAgrees = false;
    bool mcuChecksumAgrees = false;
    bool finished = false; // UpgradeFinish came
    QList<int> order; // sub-ids in arrival order; UpgradeConnectBurstTag for each burst
    QStringList faults; // protocol faults in the order they happened
};

// An image for upgrade tests: size bytes, none of them 0xFF, so that the
// block fill stays recognisable; salt tells images apart.
QByteArray upgradeTestImage(int size, int salt);

// The device constants of the emulated amplifier's upgrade: the application
// and the emulator read them from the settings, where this puts them.
constexpr char emulatedBurstPattern[] = "A55A";
constexpr uint8_t emulatedChecksumStart = 0x5A;
void setEmulatedUpgradeConstants();
// Writes the two settings as a person may have written them; a null value
// removes its setting.
void setUpgradeSettings(const QVariant &burstPattern, const QVariant &checksumStart);

class EmulatedUpgrade
{
public:
    // A write with one of the upgrade sub-ids.
    static bool isCommand(const LoggedFrame &frame);
    // True for the commands after whose reply the device restarts.
    static bool restartsAfterReply(int subId);
    // Every written report. One whose 64 payload bytes are the settings'
    // burst pattern repeated 32 times is a burst report (none while the
    // pattern is not set); anything else ends a run of them.
    void reportWritten(const uint8_t *payload, bool startsFrame);
    void command(const LoggedFrame &frame);
    // A frame of the normal protocol while the boot loader runs.
    void normalFrame(const LoggedFrame &frame);
    // The device restarts; after UpgradeFinish the boot loader ends.
    void restarted(int subId);
    // The boot loader runs: a burst came and the upgrade has not finished.
    bool active() const { return bootLoader; }

    UpgradeReceived received() const;
    void clear();

private:
    // The received parts of a PAN or MCU image.
    struct ImageParts
    {
        QByteArray &bytes;
        int &checksum;
        bool &agrees;
        bool &started;
        const char *name;
    };

    void imageCommand(const ImageParts &image, int step, const LoggedFrame &frame);
    void writeDspBlock(const LoggedFrame &frame);
    void fault(const QString &text) { got.faults << text; }

    UpgradeReceived got;
    bool bootLoader = false;
    bool inBurst = false;
    QByteArray burstPattern; // read from the settings as a run begins
    bool panStarted = false;
    bool mcuStarted = false;
    bool erased = false;
    qint64 nextDspOffset = 0;
};
