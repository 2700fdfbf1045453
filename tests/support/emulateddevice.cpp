/*
 * Plays the device end of the link in memory: written reports are gathered into frames, checked,
 * logged, applied to the two units and answered through a queue of timed reports. A completed
 * frame goes from writeReport to handleFrame, which takes a matching fault and has queueReply
 * build the answer that readReport hands out. One mutex guards the state, and one wait condition
 * wakes readers, frame waiters and the come-back thread. A handle carries the number of restarts
 * done when it was opened, so a restart makes all older handles dead at once. The presence
 * listener is called with the mutex released.
 */
#include "emulateddevice.h"

#include "frametext.h"

#include <QMutexLocker>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr uint8_t sync = 0x7C;
constexpr uint8_t marker = 0xEE;
constexpr uint8_t trailer = 0xAA;
constexpr uint8_t filler = 0x11;
// What a factory reset puts in the live data: a state of its own, unlike the
// one the device starts with in every record, in the zone-1 volume and the
// current slot; every value in its range.
constexpr int factorySalt = 7;

// A deterministic state that differs from the application's defaults in
// every group, so that a complete read shows in every byte.
void fillRecord(OutputRecord &r, int unit, int ch, int salt)
{
    // The pattern also fills bytes that no later line sets, and wraps at 256: byte 3 of channel 2
    // in unit 1 with salt 0 is 21 + 26 + 29 = 76.
    auto *b = bytesOf(r);
    for (int i = 0; i < int(sizeof r); ++i)
        b[i] = uint8_t((i * 7 + ch * 13 + unit * 29 + salt * 31) & 0xFF);
    for (int band = 0; band < outputBandCount; ++band) {
        // Band 2 of channel 1 with salt 0 gets 20 + 1200 + 1 = 1221. The remainders below keep the
        // gain within 540 to 659 and the bandwidth within 0 to 295.
        r.bands[band].frequency = uint16_t(20 + 600 * band + ch + salt);
        r.bands[band].gain = uint16_t(540 + (band * 3 + ch + unit) % 120);
        r.bands[band].bandwidth = uint16_t((band * 5 + ch + salt) % 296);
        r.bands[band].reserved = 0;
        r.bands[band].type = (band + ch) % 5 == 0 ? BandAllPass : BandPeaking;
    }
    // With salt 0 the sound is off on channels 0, 4 and 8, with salt 1 on 3, 7 and 11.
    r.soundOn = (ch + salt) % 4 != 0;
    r.phase = ch % 2;
    r.gain = uint16_t(480 + ch * 7 + unit + salt);
    r.delay = uint16_t(ch * 37 + salt);
    r.eqMode = 1;
    r.linkGroup = 0;
    r.crossover = Crossover { uint16_t(60 + ch * 10 + salt), 1, uint8_t(ch % 8),
        uint16_t(12000 + ch * 100), 2, uint8_t((ch + 3) % 8) };
    r.lockMarker = 0x20;
}

void fillMusic(MusicRecord &m, int unit, int salt)
{
    auto *b = bytesOf(m);
    for (int i = 0; i < int(sizeof m); ++i)
        b[i] = uint8_t((i * 11 + unit * 3 + salt) & 0xFF);
}

// The live data: the system block, the records and the effect name.
void fillLiveData(EmulatedUnit &u, int unit, int salt)
{
    // This pattern takes no salt, so a factory reset brings these bytes back to their start values
    // whatever was written since.
    auto *s = bytesOf(u.system);
    for (int i = 0; i < int(sizeof u.system); ++i)
        s[i] = uint8_t((i * 5 + unit * 17 + 3) & 0xFF);
    u.system.mainSource = 3;
    u.system.mixSource = 255;
    u.system.zone2Source = 4;
    u.system.zone1Volume = uint8_t(20 + salt);
    u.system.zone2Volume = uint8_t(21 + unit);
    u.system.masterVolume = uint16_t(30 + unit);
    u.system.masterSoundOn = 1;
    u.system.currentPreset = uint8_t(salt ? 0 : 2);
    std::memset(u.system.serial, 0, sizeof u.system.serial);
    std::snprintf(u.system.serial, sizeof u.system.serial, "EMU-%04d", unit);
    for (int ch = 0; ch < 12; ++ch)
        fillRecord(u.outputs[ch], unit, ch, salt);
    fillMusic(u.music, unit, salt);
    // snprintf writes nothing beyond its terminator, so without the clearing a factory reset would
    // leave the tail of a longer name written earlier.
    std::memset(u.effectName, 0, sizeof u.effectName);
    std::snprintf(u.effectName, sizeof u.effectName, salt ? "Factory %d" : "Live %d", unit);
}

// The slots use salts 1 to 6, the live data 0 and a factory reset 7, so the same channel's record
// differs between all of these states.
void fillUnit(EmulatedUnit &u, int unit)
{
    fillLiveData(u, unit, 0);
    for (int p = 0; p < 6; ++p) {
        EmulatedSlot &slot = u.presets[p];
        std::memset(slot.name, 0, sizeof slot.name);
        std::snprintf(slot.name, sizeof slot.name, "Slot %d-%d", unit, p + 1);
        for (int ch = 0; ch < 12; ++ch)
            fillRecord(slot.outputs[ch], unit, ch, p + 1);
        fillMusic(slot.music, unit, p + 1);
    }
    std::memset(u.status, 0, sizeof u.status);
    u.status[0] = 3;
    u.status[1] = 255;
    u.status[8] = uint8_t(30 + unit);
    u.status[14] = 1;
    // Low byte first: 0x04D2 is 1234 hundredths of a volt.
    u.status[20] = 0xD2; // 12.34 V
    u.status[21] = 0x04;
    u.status[22] = 40;
    for (int i = 23; i < 30; ++i)
        u.status[i] = uint8_t(10 * (i - 22));
}

// All four fields must agree, so a fault left at its defaults matches every frame.
bool matches(const ReplyFault &fault, const LoggedFrame &f)
{
    return (fault.command < 0 || fault.command == f.command)
        && (fault.type < 0 || fault.type == f.type)
        && (fault.channel < 0 || fault.channel == f.channel)
        && (fault.unit < 0 || fault.unit == f.unit);
}

// Gives the byte at which the 8-byte group of a type 9 sub-id starts in the system block. The
// groups cover bytes 0 to 55. For -1 there is no group: applyWrite then changes nothing and
// readData falls back to eight zero bytes.
int groupOffset(int subId)
{
    switch (subId) {
    case 2:
        return 0;
    case 5:
        return 8;
    case 6:
        return 16;
    case 7:
        return 24;
    case 8:
        return 32;
    case 29:
        return 40;
    case 52:
        return 48;
    default:
        return -1;
    }
}

} // namespace

EmulatedDevice::EmulatedDevice()
    : versionText(QStringLiteral("VOVA-RI1.07"))
{
    // Time stamps and due times are all read from this clock, so it must run before the first
    // frame.
    clock.start();
    fillUnit(units[0], 1);
    fillUnit(units[1], 2);
}

EmulatedDevice::~EmulatedDevice()
{
    {
        QMutexLocker l(&lock);
        quitting = true;
        changed.wakeAll();
    }
    // The lock is released by now, since the loop must take it to see quitting; joining with it
    // held would deadlock. The thread exists only once a restart has planned a comeback.
    if (comeBackThread.joinable())
        comeBackThread.join();
}

EmulatedUnit EmulatedDevice::unit(int u) const
{
    QMutexLocker l(&lock);
    // Unit 2 is at index 1; any other number means the first unit. The caller gets a copy, which
    // later frames do not change.
    return units[u == 2 ? 1 : 0];
}

void EmulatedDevice::editUnit(int u, const std::function<void(EmulatedUnit &)> &f)
{
    QMutexLocker l(&lock);
    // f runs with the lock held and the mutex is not recursive, so f must not call a method of the
    // emulator that locks.
    f(units[u == 2 ? 1 : 0]);
}

QString EmulatedDevice::version() const
{
    QMutexLocker l(&lock);
    return versionText;
}

void EmulatedDevice::setVersion(const QString &text)
{
    QMutexLocker l(&lock);
    versionText = text;
}

void EmulatedDevice::setCascadeLinked(bool linked)
{
    QMutexLocker l(&lock);
    units[0].status[17] = units[0].status[18] = linked ? 1 : 0;
}

void EmulatedDevice::setStatusStamp(bool on)
{
    QMutexLocker l(&lock);
    statusStamp = on;
}

int EmulatedDevice::factoryResets() const
{
    QMutexLocker l(&lock);
    return resetCount;
}

void EmulatedDevice::addFault(const ReplyFault &fault)
{
    QMutexLocker l(&lock);
    faults.append(fault);
}

void EmulatedDevice::clearFaults()
{
    QMutexLocker l(&lock);
    faults.clear();
}

void EmulatedDevice::setSilent(bool silent)
{
    QMutexLocker l(&lock);
    silentAll = silent;
}

void EmulatedDevice::remove()
{
    QMutexLocker l(&lock);
    // Nothing sets gone back, so this is final, unlike away. The wake-up lets a blocked readReport
    // return -1 at once.
    gone = true;
    changed.wakeAll();
}

QString EmulatedDevice::presentPath()
{
    QMutexLocker l(&lock);
    // This may release and retake the lock, so gone, away and path are read only after it.
    comeBackIfDue(l);
    return gone || away ? QString() : path;
}

void EmulatedDevice::setPath(const QString &newPath)
{
    QMutexLocker l(&lock);
    path = newPath;
}

void EmulatedDevice::setRestart(const EmulatedRestart &restart)
{
    QMutexLocker l(&lock);
    restartPlan = restart;
}

void EmulatedDevice::setPresenceListener(const PresenceListener &listener)
{
    QMutexLocker l(&lock);
    presence = listener;
}

UpgradeReceived EmulatedDevice::upgradeReceived() const
{
    QMutexLocker l(&lock);
    return upgrade.received();
}

void EmulatedDevice::clearUpgrade()
{
    QMutexLocker l(&lock);
    upgrade.clear();
}

QList<LoggedFrame> EmulatedDevice::frames() const
{
    QMutexLocker l(&lock);
    return log;
}

int EmulatedDevice::reportsWritten() const
{
    QMutexLocker l(&lock);
    return writtenReports;
}

void EmulatedDevice::clearLog()
{
    QMutexLocker l(&lock);
    log.clear();
}

bool EmulatedDevice::waitForFrames(int count, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    QMutexLocker l(&lock);
    while (log.size() < count) {
        // A wake-up may come from a reply or a restart, so the count is checked again and only the
        // rest of the time is waited. A clearLog in the meantime makes the count start over.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0)
            return false;
        changed.wait(&lock, ulong(left));
    }
    return true;
}

// Gathers 64-byte reports in pending until a whole frame is there, then handles it in the writer's
// thread. Returns false only for a dead handle or a removed device; a report that makes no sense
// still counts as written.
bool EmulatedDevice::writeReport(int generation, const uint8_t *report)
{
    QMutexLocker l(&lock);
    if (!alive(generation))
        return false;
    ++writtenReports;
    // Byte 0 is the HID report number and no part of the frame.
    const uint8_t *payload = report + 1;
    if (pending.isEmpty()) {
        // The application starts every frame at the start of a report.
        const bool frameStart = payload[0] == sync && payload[1] == sync && payload[2] == sync
            && payload[3] == marker;
        // The upgrade model sees each report that does not continue a frame, and learns whether it
        // starts one. Other reports go no further than this.
        upgrade.reportWritten(payload, frameStart);
        if (!frameStart)
            return true;
        pendingLog = LoggedFrame();
        pendingLog.firstReportNs = clock.nsecsElapsed();
    }
    pending.append(reinterpret_cast<const char *>(payload), 64);
    ++pendingLog.reports;
    const auto *b = reinterpret_cast<const uint8_t *>(pending.constData());
    // The data length stands low byte first in bytes 12 and 13. A frame is 14 header bytes, the
    // data, a checksum and a trailer: 48 data bytes just fill one report, 49 need a second.
    const int n = b[12] | (b[13] << 8);
    if (pending.size() < n + 16) {
        // Asked once per frame, and only if more reports must follow. This write still succeeds;
        // the next one fails.
        if (pendingLog.reports == 1)
            unplugMidFrame();
        return true;
    }
    // Cuts off the padding of the last report. pending must be empty afterwards, or the next
    // report would be taken as a continuation.
    QByteArray raw = pending.left(n + 16);
    pending.clear();
    handleFrame(raw, pendingLog);
    changed.wakeAll();
    return true;
}

// Returns 1 with a report, 0 when the time is up and -1 when the handle is dead or the device
// removed.
int EmulatedDevice::readReport(int generation, uint8_t *report, int timeoutMs)
{
    const qint64 deadlineNs = clock.nsecsElapsed() + qint64(timeoutMs) * 1000000;
    QMutexLocker l(&lock);
    for (;;) {
        if (!alive(generation))
            return -1;
        const qint64 now = clock.nsecsElapsed();
        // Only the head of the queue is looked at, so a delayed reply also holds back those behind
        // it and the order is kept. As this comes before the deadline test, a timeout of 0 still
        // delivers a report that is ready.
        if (!inbox.isEmpty() && inbox.first().readyNs <= now)
            break;
        const qint64 wakeNs
            = inbox.isEmpty() ? deadlineNs : std::min(deadlineNs, inbox.first().readyNs);
        if (now >= deadlineNs)
            return 0;
        // Rounds up to whole milliseconds: 1 ns left waits 1 ms, where rounding down would wait 0
        // ms and spin.
        changed.wait(&lock, ulong((wakeNs - now + 999999) / 1000000));
    }
    const Input in = inbox.takeFirst();
    report[0] = 0;
    std::memcpy(report + 1, in.payload.constData(), 64);
    // The report is already copied out, as restart empties the inbox. The reader still gets this
    // report; its next call returns -1.
    if (in.restartSubId)
        restart(in.restartSubId, l);
    return 1;
}

int EmulatedDevice::openAt(const QString &at)
{
    QMutexLocker l(&lock);
    comeBackIfDue(l);
    if (gone || away || at != path)
        return -1;
    ++handles;
    // A handle opened after one restart gets 1 and is dead after the second.
    return restartsDone;
}

void EmulatedDevice::noteClosed()
{
    QMutexLocker l(&lock);
    --handles;
    // busy counts the transfers of all handles together, and closedBusy stays set once it is.
    if (busy > 0)
        closedBusy = true;
}

void EmulatedDevice::noteTransfer(bool begins)
{
    QMutexLocker l(&lock);
    busy += begins ? 1 : -1;
}

bool EmulatedDevice::closedDuringTransfer() const
{
    QMutexLocker l(&lock);
    return closedBusy;
}

int EmulatedDevice::openHandles() const
{
    QMutexLocker l(&lock);
    return handles;
}

// Called with the lock held, which it lets go while it tells the listener.
void EmulatedDevice::restart(int subId, QMutexLocker &held)
{
    upgrade.restarted(subId);
    // Kept for the listener, which is told the path the device had, while path itself may change
    // below.
    const QString left = path;
    ++restartsDone;
    // Replies not yet read and a half-received frame are lost with the restart.
    inbox.clear();
    pending.clear();
    away = true;
    // The index of this restart, counted from 0. With comebacks at 1 the first restart comes back
    // (0 < 1) and the second does not.
    const int done = restartsDone - 1;
    if (done < restartPlan.newPaths.size())
        path = restartPlan.newPaths[done];
    if (restartPlan.comebacks < 0 || done < restartPlan.comebacks) {
        comeBackNs = clock.nsecsElapsed() + qint64(restartPlan.comeBackMs) * 1000000;
        // One thread serves all restarts; on later ones the wakeAll below tells it of the new
        // time.
        if (!comeBackThread.joinable())
            comeBackThread = std::thread([this] { comeBackLoop(); });
    }
    changed.wakeAll();
    // Copied while the lock is held, since a test may replace either once it is released.
    const PresenceListener tell = presence;
    const int heldMs = restartPlan.readerHeldMs;
    held.unlock();
    if (tell)
        tell(false, left);
    if (heldMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
    // The caller's locker must hold the lock again when this returns.
    held.relock();
}

// The restarting device is listed again when its time has come, whether
// anyone looks or not.
void EmulatedDevice::comeBackLoop()
{
    QMutexLocker l(&lock);
    while (!quitting) {
        if (comeBackNs < 0) {
            // No comeback is planned: sleeps until a restart sets a time or the destructor wakes
            // it.
            changed.wait(&lock);
            continue;
        }
        const qint64 left = comeBackNs - clock.nsecsElapsed();
        if (left > 0) {
            // The condition is also woken for frames and replies, so the time left is worked out
            // anew after each wake-up.
            changed.wait(&lock, ulong((left + 999999) / 1000000));
            continue;
        }
        comeBackIfDue(l);
    }
}

// Whoever looks first once the time has come brings the device back: a
// loaded machine may hold the thread above for longer than the link waits
// for the restart. Called with the lock held, which it lets go while it
// tells the listener.
void EmulatedDevice::comeBackIfDue(QMutexLocker &held)
{
    if (comeBackNs < 0 || clock.nsecsElapsed() < comeBackNs)
        return;
    // Cleared before the lock is let go, so that only one of the threads looking tells the
    // listener.
    comeBackNs = -1;
    away = false;
    const QString at = path;
    const PresenceListener tell = presence;
    held.unlock();
    if (tell)
        tell(true, at);
    held.relock();
}

// Decodes and logs one whole frame, then decides on its answer. It runs with the lock held, and
// writeReport wakes the waiting threads afterwards.
void EmulatedDevice::handleFrame(const QByteArray &raw, LoggedFrame &f)
{
    const auto *b = reinterpret_cast<const uint8_t *>(raw.constData());
    const int n = raw.size() - 16;
    uint8_t x = 0;
    // The checksum is the XOR of all bytes after the marker up to the end of the data. With 8 data
    // bytes it covers bytes 4 to 21, is compared with byte 22, and the trailer is byte 23.
    for (int i = 4; i < 14 + n; ++i)
        x ^= b[i];
    f.checksumOk = x == b[14 + n] && b[15 + n] == trailer;
    f.command = b[4];
    f.unit = b[5];
    f.slot = b[6];
    f.type = b[7];
    f.channel = b[8];
    f.dataId = b[9];
    f.data = raw.mid(14, n);
    f.raw = raw;
    // Logged before any test, so damaged and unanswered frames show in the log too, and a status
    // stamp counts the very read it answers.
    log.append(f);

    ReplyFault fault;
    // Comes before the checksum test, so a damaged frame uses up a fault as well.
    const bool faulty = takeFault(f, &fault);
    if (faulty && fault.removeDevice) {
        gone = true;
        return;
    }
    if (!f.checksumOk)
        return;
    const bool upgradeCommand = EmulatedUpgrade::isCommand(f);
    if (!upgradeCommand && upgrade.active()) {
        // The boot loader knows only the upgrade commands.
        upgrade.normalFrame(f);
        return;
    }
    // A frame dropped here changes nothing in the units, as applyWrite comes later.
    if (silentAll || (faulty && fault.silent))
        return;
    if (faulty && fault.resends > 0) {
        // The write is not applied yet; that is left to a repeat which gets a real answer. With no
        // fault passed on, the 0x52 reply itself goes out undamaged.
        queueReply(f, 0x52, QByteArray(), nullptr);
        return;
    }
    if (upgradeCommand) {
        upgrade.command(f);
        queueReply(f, ackKind, QByteArray(), faulty ? &fault : nullptr);
        // The mark goes on the last report queued, so the device leaves only after the whole reply
        // has been read.
        if (EmulatedUpgrade::restartsAfterReply(f.channel))
            inbox.last().restartSubId = f.channel;
    } else if (f.command == 0xA1) {
        // The acknowledgement follows even if applyWrite finds nothing to change.
        applyWrite(f);
        queueReply(f, ackKind, QByteArray(), faulty ? &fault : nullptr);
    } else {
        queueReply(f, 0x53, readData(f), faulty ? &fault : nullptr);
    }
}

// A frame that takes several reports, matching a fault that unplugs in its
// middle: the device is gone before the next report.
void EmulatedDevice::unplugMidFrame()
{
    // The first report holds the complete header, so a fault can be matched before the data is
    // there.
    const auto *b = reinterpret_cast<const uint8_t *>(pending.constData());
    LoggedFrame head;
    head.command = b[4];
    head.unit = b[5];
    head.type = b[7];
    head.channel = b[8];
    for (int i = 0; i < faults.size(); ++i) {
        if (faults[i].removeMidFrame && matches(faults[i], head)) {
            faults.removeAt(i);
            gone = true;
            changed.wakeAll();
            return;
        }
    }
}

// Takes the first fault that matches. A fault with resends answers 0x52 that
// often first (resendForEver: to every frame it matches); its other effects
// apply to the frame after.
bool EmulatedDevice::takeFault(const LoggedFrame &f, ReplyFault *out)
{
    for (int i = 0; i < faults.size(); ++i) {
        ReplyFault &fault = faults[i];
        // Faults that unplug in mid-frame belong to unplugMidFrame and are passed over.
        if (fault.removeMidFrame || !matches(fault, f))
            continue;
        // While a fault counts down the search goes on, so a later fault may take this frame. With
        // after at 2, the third frame that reaches the fault is the first it applies to.
        if (fault.after > 0) {
            --fault.after;
            continue;
        }
        *out = fault;
        // out was filled before this count, so handleFrame still sees a value above 0 for the last
        // 0x52.
        if (fault.resends > 0) {
            if (fault.resends != ReplyFault::resendForEver)
                --fault.resends;
            // Whether the fault has any effect besides resends. goodCopy is left out since it does
            // nothing without badChecksum or badTrailer. With resends at 2 and no other effect,
            // the fault is removed at the second match.
            const bool more = fault.badChecksum || fault.badTrailer || fault.silent
                || fault.splitSync || fault.lateStart || fault.junkReports || fault.zeroReports
                || fault.removeDevice || fault.unknownType || fault.replyChannel >= 0
                || fault.delayMs;
            if (fault.resends == 0 && !more)
                faults.removeAt(i);
        } else if (--fault.times <= 0) {
            faults.removeAt(i);
        }
        return true;
    }
    return false;
}

void EmulatedDevice::applyWrite(const LoggedFrame &f)
{
    EmulatedUnit &u = units[f.unit == 2 ? 1 : 0];
    const int n = f.data.size();
    const char *d = f.data.constData();
    const int slot = f.slot;
    // Slot 0 is the live data and 1 to 6 are presets[0] to presets[5]; a higher number would index
    // past the array.
    if (slot > 6)
        return;
    switch (f.type) {
    case 4: {
        if (f.channel >= 12)
            return;
        OutputRecord &r = slot == 0 ? u.outputs[f.channel] : u.presets[slot - 1].outputs[f.channel];
        // The data id counts steps of 8 bytes: id 2 with 8 data bytes changes bytes 16 to 23. A
        // write that would run past the end of the record is dropped whole.
        const int offset = 8 * f.dataId;
        if (offset + n <= int(sizeof r))
            std::memcpy(bytesOf(r) + offset, d, size_t(n));
        return;
    }
    case 3: {
        MusicRecord &m = slot == 0 ? u.music : u.presets[slot - 1].music;
        const int offset = 8 * f.dataId;
        if (offset + n <= int(sizeof m))
            std::memcpy(bytesOf(m) + offset, d, size_t(n));
        return;
    }
    case 9:
        if (f.channel == 0) {
            // Takes at most the 16 bytes of the field; a shorter write leaves the rest of the old
            // name in place.
            std::memcpy(
                slot == 0 ? u.effectName : u.presets[slot - 1].name, d, size_t(std::min(n, 16)));
        } else if (f.channel == 96) {
            // The count covers both units, and the slot in the frame plays no part.
            ++resetCount;
            fillLiveData(u, f.unit, factorySalt);
        } else if (groupOffset(f.channel) >= 0 && n == 8) {
            std::memcpy(bytesOf(u.system) + groupOffset(f.channel), d, 8);
        }
        return;
    default:
        return;
    }
}

QByteArray EmulatedDevice::readData(const LoggedFrame &f)
{
    EmulatedUnit &u = units[f.unit == 2 ? 1 : 0];
    // Unlike a write, a read beyond slot 6 is not dropped but answered from slot 6.
    const int slot = std::min<int>(f.slot, 6);
    auto bytes = [](const void *p, int n) { return QByteArray(static_cast<const char *>(p), n); };
    switch (f.type) {
    case 4: {
        if (f.channel >= 12)
            return QByteArray(8, '\0');
        OutputRecord &live = u.outputs[f.channel];
        if (slot == 0) {
            // Data id 119 reads the whole live record. Other ids give one step of 8 bytes, capped
            // at 36, so the last step is bytes 288 to 295.
            if (f.dataId == 119)
                return bytes(&live, sizeof live);
            return bytes(bytesOf(live) + 8 * std::min<int>(f.dataId, 36), 8);
        }
        const OutputRecord &stored = u.presets[slot - 1].outputs[f.channel];
        // A read of a slot's record with data id 0 recalls it into the live data.
        if (f.dataId == 0)
            live = stored;
        return bytes(&stored, sizeof stored);
    }
    case 3:
        return slot == 0 ? bytes(&u.music, sizeof u.music)
                         : bytes(&u.presets[slot - 1].music, sizeof u.music);
    case 9:
        switch (f.channel) {
        case 0:
            return bytes(slot == 0 ? u.effectName : u.presets[slot - 1].name, 16);
        case 3: {
            QByteArray status = bytes(u.status, sizeof u.status);
            if (statusStamp) {
                // This read is already in the log, so the first one gives 1 and the 256th wraps to
                // 0. clearLog starts the count again.
                const int reads
                    = int(std::count_if(log.begin(), log.end(), [&](const LoggedFrame &l) {
                          return l.command == 0xA2 && l.type == 9 && l.channel == 3
                              && l.unit == f.unit;
                      }));
                status[status.size() - 1] = char(reads & 0xFF);
            }
            return status;
        }
        case 4: {
            // Cutting at 15 leaves at least one zero at the end of the 16 bytes: the 11 characters
            // set at the start are followed by 5 zeros.
            QByteArray text = versionText.toLatin1().left(15);
            text.append(QByteArray(16 - text.size(), '\0'));
            return text;
        }
        case 18:
            // The 48 bytes that follow the groups of groupOffset, in one reply.
            return bytes(bytesOf(u.system) + 56, 48);
        default:
            if (groupOffset(f.channel) >= 0)
                return bytes(bytesOf(u.system) + groupOffset(f.channel), 8);
            return QByteArray(8, '\0');
        }
    default:
        return QByteArray(8, '\0');
    }
}

// Queues one reply as 64-byte reports, in this order: noise, all-zero reports, the frame behind
// any filler, then the good copy. A null fault gives a plain reply that can be read at once.
void EmulatedDevice::queueReply(
    const LoggedFrame &f, uint8_t kind, const QByteArray &data, const ReplyFault *fault)
{
    const uint8_t type
        = fault && fault->unknownType && kind == 0x53 ? uint8_t(fault->unknownType) : f.type;
    const uint8_t channel
        = fault && fault->replyChannel >= 0 ? uint8_t(fault->replyChannel) : f.channel;
    QByteArray frame = deviceReply(kind, f.unit, f.slot, type, channel, f.dataId, data);
    const qint64 readyNs = clock.nsecsElapsed() + qint64(fault ? fault->delayMs : 0) * 1000000;
    // Remembers where this reply begins, so that the loop at the end leaves the times of earlier
    // replies alone.
    const int firstReport = inbox.size();
    int lead = 0;
    QByteArray copy; // what follows the reply
    if (fault) {
        // Must be taken before the damage below. It is cut into reports separately, so it starts
        // in a report of its own.
        if (fault->goodCopy && (fault->badChecksum || fault->badTrailer))
            copy = frame;
        if (fault->badChecksum)
            frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 0x5A);
        if (fault->badTrailer)
            frame[frame.size() - 1] = char(0x55);
        for (int i = 0; i < fault->junkReports; ++i) {
            QByteArray junk(64, '\0');
            // The remainder keeps noise bytes below 0x7B, so none can pass for the sync byte 0x7C.
            for (int k = 0; k < 64; ++k)
                junk[k] = char((k * 37 + i * 11 + 1) % 0x7B);
            inbox.append({ junk });
        }
        for (int i = 0; i < fault->zeroReports; ++i)
            inbox.append({ QByteArray(64, '\0') });
        // 62 filler bytes leave room for just two bytes of the frame in the first report.
        lead = fault->splitSync ? 62 : fault->lateStart;
    }
    const auto appendReports = [this](const QByteArray &stream) {
        for (int at = 0; at < stream.size(); at += 64) {
            // The last piece is filled up with zeros: 100 bytes become one full report and one
            // with 36 bytes and 28 zeros.
            QByteArray report = stream.mid(at, 64);
            report.append(QByteArray(64 - report.size(), '\0'));
            inbox.append({ report });
        }
    };
    appendReports(QByteArray(lead, char(filler)) + frame);
    appendReports(copy);
    for (int i = firstReport; i < inbox.size(); ++i)
        inbox[i].readyNs = readyNs;
    changed.wakeAll();
}
