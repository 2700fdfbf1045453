#pragma once
// An in-process model of the amplifier as the peer of the link: two units with
// their system blocks, live records, six preset slots and status bytes, and a
// version text. It decodes every frame the application writes, answers it as
// the device does (a write is acknowledged; a read gets a data reply of kind
// 0x53 that echoes the request header), logs the frames with time stamps and
// injects faults on request. Thread-safe: the link's thread does the I/O while
// a test inspects and changes the state.
//
// A connect burst starts its boot loader: from then on it takes the upgrade
// commands (EmulatedUpgrade), answers no frame of the normal protocol, and
// restarts once the reply to UpgradeRestart or UpgradeFinish has been read:
// the handles open until then are dead (writes fail, reads give -1), it is
// not listed, and after a while it is listed again, perhaps under another
// path. After the restart that follows UpgradeFinish it runs the normal
// protocol again.
//
// A factory reset puts a state of its own in the unit's live data (system
// block, records, effect name); its preset slots stay.

#include "device/records.h"
#include "emulatedupgrade.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>

struct EmulatedSlot
{
    char name[16];
    OutputRecord outputs[12];
    MusicRecord music;
};

struct EmulatedUnit
{
    SystemBlock system;
    OutputRecord outputs[12];
    MusicRecord music;
    char effectName[16];
    EmulatedSlot presets[6];
    uint8_t status[30];
};

// One decoded frame of the application.
struct LoggedFrame
{
    qint64 firstReportNs = 0; // since the emulator was made
    int reports = 0;
    bool checksumOk = false;
    uint8_t command = 0;
    uint8_t unit = 0;
    uint8_t slot = 0;
    uint8_t type = 0;
    uint8_t channel = 0;
    uint8_t dataId = 0;
    QByteArray data;
    QByteArray raw; // the frame as written, without report padding
};

// What to do to the reply of the next frame that matches (-1 = any value).
struct ReplyFault
{
    static constexpr int resendForEver = std::numeric_limits<int>::max();
    int command = -1;
    int type = -1;
    int channel = -1;
    int unit = -1;
    int resends = 0; // answer 0x52 this often before answering (resendForEver: always)
    bool badChecksum = false;
    bool badTrailer = false;
    bool goodCopy = false; // a good copy follows the damaged reply
    bool silent = false; // no reply at all
    bool splitSync = false; // the first report ends with two sync bytes
    int lateStart = 0; // filler bytes before the frame in its first report
    int junkReports = 0; // reports of noise before the reply
    int zeroReports = 0; // all-zero reports before the reply
    bool removeDevice = false; // unplugged once the frame is received
    bool removeMidFrame = false; // unplugged after the first report of a longer frame
    int unknownType = 0; // a data reply names this data type instead
    int replyChannel = -1; // the reply names this channel or sub-id instead
    int delayMs = 0; // the reply can be read this long after the frame came
    int times = 1; // matching frames the fault applies to
    int after = 0; // matching frames answered as usual before the fault applies
};

// How the device comes back from its upgrade restarts.
struct EmulatedRestart
{
    int comeBackMs = 100; // listed again this long after it left
    int comebacks = -1; // restarts it comes back from; -1 = every one, 0 = none
    // The path after the n-th restart (counted from 0); once the list is used
    // up the path stays as it is.
    QStringList newPaths;
    // The thread that read the restarting answer is held this long after the
    // device has left, as a loaded machine may hold it: the removal is then
    // seen before that answer is handled.
    int readerHeldMs = 0;
};

class EmulatedDevice
{
public:
    static constexpr uint8_t ackKind = 0x41;

    // Told when the device leaves (present false) or is listed again (true),
    // with its path at that moment. Called without the emulator's lock, from
    // the thread that read the restarting reply or from the emulator's own.
    using PresenceListener = std::function<void(bool present, const QString &path)>;

    EmulatedDevice();
    ~EmulatedDevice();
    EmulatedDevice(const EmulatedDevice &) = delete;
    EmulatedDevice &operator=(const EmulatedDevice &) = delete;

    // The state, read or changed under the emulator's lock.
    EmulatedUnit unit(int u) const;
    void editUnit(int u, const std::function<void(EmulatedUnit &)> &f);
    QString version() const;
    void setVersion(const QString &text);
    // Sets the cascade link bytes of the first unit's status.
    void setCascadeLinked(bool linked);
    // Status replies carry in their last byte how many status reads of the
    // unit the device has received (the byte wraps), instead of its value.
    void setStatusStamp(bool on);
    int factoryResets() const;

    void addFault(const ReplyFault &fault);
    // Forgets the faults not yet used up: every frame is answered as usual.
    void clearFaults();
    void setSilent(bool silent);
    // Unplugs the device: reads and writes fail from now on.
    void remove();

    // The path it is listed under; empty while removed or restarting.
    QString presentPath();
    void setPath(const QString &path);
    void setRestart(const EmulatedRestart &restart);
    void setPresenceListener(const PresenceListener &listener);

    UpgradeReceived upgradeReceived() const;
    // Forgets what the upgrade delivered and leaves the boot loader.
    void clearUpgrade();

    QList<LoggedFrame> frames() const;
    // Every report written to the device, frames or not.
    int reportsWritten() const;
    void clearLog();
    // Waits until the log holds at least count frames.
    bool waitForFrames(int count, int timeoutMs) const;
    qint64 nowNs() const { return clock.nsecsElapsed(); }

    // Device side of the HID layer.
    bool writeReport(int generation, const uint8_t *report);
    int readReport(int generation, uint8_t *report, int timeoutMs);
    // A new handle's generation when the device is listed at path, else -1.
    int openAt(const QString &path);
    void noteClosed();
    void noteTransfer(bool begins);
    bool closedDuringTransfer() const;
    // Handles not yet closed, dead ones included.
    int openHandles() const;

private:
    // A report waiting to be read.
    struct Input
    {
        QByteArray payload;
        qint64 readyNs = 0; // readable from this time on
        int restartSubId = 0; // the device restarts once this report is read
    };

    bool alive(int generation) const { return !gone && generation == restartsDone; }
    void restart(int subId, QMutexLocker &held);
    void comeBackLoop();
    void comeBackIfDue(QMutexLocker &held);
    void handleFrame(const QByteArray &raw, LoggedFrame &log);
    void applyWrite(const LoggedFrame &f);
    QByteArray readData(const LoggedFrame &f);
    void queueReply(
        const LoggedFrame &f, uint8_t kind, const QByteArray &data, const ReplyFault *fault);
    bool takeFault(const LoggedFrame &f, ReplyFault *out);
    void unplugMidFrame();

    mutable QMutex lock;
    mutable QWaitCondition changed;
    QElapsedTimer clock;
    EmulatedUnit units[2];
    QString versionText;
    int resetCount = 0;
    QList<ReplyFault> faults;
    bool silentAll = false;
    bool statusStamp = false;
    bool gone = false;
    QList<LoggedFrame> log;
    int writtenReports = 0;
    QList<Input> inbox;
    QByteArray pending; // frame being received
    LoggedFrame pendingLog;
    int busy = 0;
    int handles = 0;
    bool closedBusy = false;
    EmulatedUpgrade upgrade;
    EmulatedRestart restartPlan;
    PresenceListener presence;
    QString path;
    int restartsDone = 0; // also the generation of the handles opened now
    qint64 comeBackNs = -1; // when the restarting device is listed again; -1 = not pending
    bool away = false; // restarting
    bool quitting = false;
    std::thread comeBackThread;
};
