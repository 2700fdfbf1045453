#pragma once
// An in-process model of the amplifier as the peer of the link: two units with
// their system blocks, live records, six preset slots and status bytes, and a
// version text. It decodes every frame the application writes, answers it as
// the device does (a write is acknowledged; a read gets a data reply of kind
// 0x53 that echoes the request header), logs the frames with time stamps and
// injects faults on request. Thread-safe: the link's thread does the I/O while
// a test inspects and changes the state.

#include "device/records.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <cstdint>
#include <functional>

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
    int command = -1;
    int type = -1;
    int channel = -1;
    int unit = -1;
    int resends = 0; // answer 0x52 this often before answering
    bool badChecksum = false;
    bool badTrailer = false;
    bool silent = false; // no reply at all
    bool splitSync = false; // the first report ends with two sync bytes
    int lateStart = 0; // filler bytes before the frame in its first report
    int junkReports = 0; // reports of noise before the reply
    int zeroReports = 0; // all-zero reports before the reply
    bool removeDevice = false; // unplugged once the frame is received
    bool removeMidFrame = false; // unplugged after the first report of a longer frame
    int unknownType = 0; // a data reply names this data type instead
    int times = 1; // matching frames the fault applies to
};

class EmulatedDevice
{
public:
    static constexpr uint8_t ackKind = 0x41;

    EmulatedDevice();

    // The state, read or changed under the emulator's lock.
    EmulatedUnit unit(int u) const;
    void editUnit(int u, const std::function<void(EmulatedUnit &)> &f);
    QString version() const;
    void setVersion(const QString &text);
    // Sets the cascade link bytes of the first unit's status.
    void setCascadeLinked(bool linked);
    int factoryResets() const;

    void addFault(const ReplyFault &fault);
    void setSilent(bool silent);
    // Unplugs the device: reads and writes fail from now on.
    void remove();
    bool removed() const;

    QList<LoggedFrame> frames() const;
    void clearLog();
    // Waits until the log holds at least count frames.
    bool waitForFrames(int count, int timeoutMs) const;
    qint64 nowNs() const { return clock.nsecsElapsed(); }

    // Device side of the HID layer.
    bool writeReport(const uint8_t *report);
    int readReport(uint8_t *report, int timeoutMs);
    void noteOpened();
    void noteClosed();
    void noteTransfer(bool begins);
    bool closedDuringTransfer() const;
    int openHandles() const;

private:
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
    bool gone = false;
    QList<LoggedFrame> log;
    QList<QByteArray> inbox; // input reports waiting to be read
    QByteArray pending; // frame being received
    LoggedFrame pendingLog;
    int busy = 0;
    int handles = 0;
    bool closedBusy = false;
};
