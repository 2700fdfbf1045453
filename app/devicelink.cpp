/*
 * Runs at most one session at a time: a link attempt opens a device, beginSession marks the
 * session and creates its thread, and unlink takes both down and picks the report. Tuning and
 * firmware sessions share that start and end but connect different thread signals. Besides its
 * members, the class works on globals such as deviceSession, upgradeMode and currentDevicePath,
 * which the handlers test before they act. Retries, holds and polls run on timers; shutdown alone
 * blocks, for a limited time, until the thread has ended.
 */
#include "app/devicelink.h"

#include "device/datacommunication.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/hidbackend.h"
#include "device/hiddevicemonitor.h"
#include "device/hidtransport.h"
#include "device/logcategories.h"
#include "device/outputindex.h"
#include "device/sessionstate.h"
#include "device/upgradeplan.h"
#include "device/wireformat.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Writes what the device reports of its sources, master volume and sound-on
// into the system block and its shadow alike, so that the change detector
// does not send it back.
DeviceLink::StatusChanges mirrorStatus()
{
    DeviceLink::StatusChanges changes;
    if (systemBlock.mainSource != lampData[StatusMainSource]) {
        systemBlock.mainSource = systemShadow.mainSource = quint8(lampData[StatusMainSource]);
        changes |= DeviceLink::MainSourceChanged;
    }
    if (systemBlock.mixSource != lampData[StatusMixSource]) {
        systemBlock.mixSource = systemShadow.mixSource = quint8(lampData[StatusMixSource]);
        changes |= DeviceLink::MixSourceChanged;
    }
    const int volume
        = hexJoinToInt(int(lampData[StatusVolumeLow]), int(lampData[StatusVolumeHigh]));
    const quint8 soundOn = quint8(lampData[StatusSoundOn]);
    // Volume and sound-on share one flag, so a change in either writes both and is signalled once.
    if (volume != systemBlock.masterVolume || systemBlock.masterSoundOn != soundOn) {
        systemBlock.masterVolume = systemShadow.masterVolume = quint16(volume);
        systemBlock.masterSoundOn = systemShadow.masterSoundOn = soundOn;
        changes |= DeviceLink::VolumeChanged;
    }
    return changes;
}

} // namespace

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
    , monitor(new HidDeviceMonitor(this))
    , cascadeTimer(new QTimer(this))
    , editHoldTimer(new QTimer(this))
    , upgradeWatchdog(new QTimer(this))
    , permissionRetry(new QTimer(this))
{
    // statusChanged crosses threads and is watched by name (signal spies).
    qRegisterMetaType<StatusChanges>();
    // A claim left behind by an earlier run that ended without releasing it.
    releaseDeviceClaim();
    connect(monitor, &HidDeviceMonitor::deviceArrived, this, &DeviceLink::onDeviceArrived);
    connect(monitor, &HidDeviceMonitor::deviceRemoved, this, &DeviceLink::onDeviceRemoved);
    connect(cascadeTimer, &QTimer::timeout, this, &DeviceLink::onCascadeTimerTick);
    editHoldTimer->setSingleShot(true);
    // The timer's end is what lifts the hold that lockRealtimeUpdates sets.
    connect(editHoldTimer, &QTimer::timeout, this, [] { realtimeUpdateLock = 0; });
    upgradeWatchdog->setSingleShot(true);
    connect(upgradeWatchdog, &QTimer::timeout, this, &DeviceLink::onUpgradeStalled);
    permissionRetry->setSingleShot(true);
    connect(permissionRetry, &QTimer::timeout, this, [this] {
        // The step is moved out before it runs, because it may store a new retryStep or clear the
        // pending one; doing that to the function being executed would destroy it under its own
        // feet.
        if (const auto step = std::exchange(retryStep, nullptr))
            step();
    });
}

DeviceLink::~DeviceLink()
{
    shutdown();
}

DataCommunication *DeviceLink::communicationThread() const
{
    return commThread;
}

int DeviceLink::progressCounter() const
{
    return commThread ? commThread->progressCounter() : 0;
}

void DeviceLink::linkDevice(bool silent)
{
    tryLink(silent, permissionRetries);
}

void DeviceLink::tryLink(bool silent, int retriesLeft)
{
    // A new attempt replaces a pending retry.
    cancelRetry();
    if (deviceSession)
        return;
    // The device may have come back on another node: never retry the path
    // of an earlier session.
    currentDevicePath.clear();
    // The order of the tests decides the report. A claim error comes first, then a denied device,
    // which is retried while retries remain: with the default of 5, the sixth denied attempt
    // reports AccessDenied. The silent flag holds back NoDevice alone.
    if (openFreeDevice())
        startSession();
    else if (!lastOpenError().isEmpty())
        // An attached device that cannot be used is reported even at the
        // silent start-up link: nothing else would tell the user why.
        emit reported(Report::ClaimFailed, lastOpenError());
    else if (!lastDeniedDevice().isEmpty() && retriesLeft > 0)
        retryLater([this, silent, retriesLeft] { tryLink(silent, retriesLeft - 1); });
    else if (!lastDeniedDevice().isEmpty())
        emit reported(Report::AccessDenied, lastDeniedDevice());
    else if (!silent)
        emit reported(Report::NoDevice, QString());
}

void DeviceLink::retryLater(std::function<void()> step)
{
    // Waited for in the event loop: the window goes on answering the user.
    retryStep = std::move(step);
    // There is room for one step, so a second call replaces the first and starts the wait again.
    permissionRetry->start(permissionRetryMs);
}

void DeviceLink::cancelRetry()
{
    permissionRetry->stop();
    retryStep = nullptr;
}

bool DeviceLink::openDeviceAt(const QString &path)
{
    if (path.isEmpty() || !isDevicePathFree(path))
        return false;
    currentDevicePath = path;
    if (openCurrentDevice())
        return true;
    // A failed open must leave no path behind: onDeviceRemoved compares against it to recognise
    // the session's device.
    currentDevicePath.clear();
    return false;
}

bool DeviceLink::openDeviceOnPort(quint16 vendorId, quint16 productId, const QString &port)
{
    // The first match settles the result, even when opening it fails.
    for (const HidDeviceInfo &info : activeHidBackend()->enumerate()) {
        if (info.vendorId == vendorId && info.productId == productId && info.port == port)
            return openDeviceAt(info.path);
    }
    return false;
}

DataCommunication *DeviceLink::beginSession()
{
    deviceSession = 1;
    // Created without a parent because unlink does not wait for it: the thread may run on after
    // its session and is deleted once it has finished.
    auto *thread = new DataCommunication(nullptr);
    commThread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The signal's argument becomes showDialog, so the thread decides whether the user hears of
    // the loss.
    connect(thread, &DataCommunication::USB_Closed, this, &DeviceLink::unlink);
    return thread;
}

void DeviceLink::startSession()
{
    DataCommunication *thread = beginSession();
    connect(thread, &DataCommunication::reDataOver, this, &DeviceLink::onDataRead);
    // A status reply still queued when its session ends is not shown: the
    // unlink has already cleared the lamps it would light again.
    const QPointer<DataCommunication> session(thread);
    connect(
        thread, &DataCommunication::reLampDataOver, this,
        [this, session](Unit unit) {
            // Both tests are needed. When the thread object is gone, session is null and would
            // equal a commThread that unlink has cleared; when a newer session runs, the two
            // pointers differ.
            if (session && session == commThread)
                takeStatus(unit);
        },
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::updateEffName, this, &DeviceLink::effectNameChanged);
    connect(thread, &DataCommunication::showProcessBar, this, &DeviceLink::transferStarted,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::submitPersent, this, &DeviceLink::transferProgress,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::sendDownPresetFile, this, &DeviceLink::presetFileSent,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::sig_linkCasMac, this,
        [this] { cascadeTimer->start(cascadePollMs); });
    connect(thread, &DataCommunication::sig_updateCasMac, this, &DeviceLink::cascadeChanged);
    // Only noted here; unlink consumes it when it chooses the report.
    connect(thread, &DataCommunication::firmwareRefused, this, [this](const QString &version) {
        firmwareRefused = true;
        refusedVersion = version;
    });
    // Started after the connections are made, so that no early signal of the thread is missed.
    thread->startLink();
    emit linkChanged(true);
}

void DeviceLink::stopCommThread()
{
    if (commThread && commThread->isRunning())
        commThread->stop();
}

void DeviceLink::unlink(bool showDialog)
{
    // Several events can end the same session, such as a removal and the thread's own USB_Closed.
    // The first one does the work and the later ones stop here.
    if (!deviceSession)
        return;
    cancelRetry();
    dataErrorHandled = 0;
    upgradeWatchdog->stop();
    // Read while the thread is still at hand; the report at the end needs it.
    const int unsavedSlot = commThread ? commThread->unsavedSlot() : 0;
    stopCommThread();
    // From here on, status replies still queued fail the session test in startSession.
    commThread = nullptr;
    // A poll started by this session must not read a unit in the next one.
    cascadeTimer->stop();

    deviceSession = 0;
    cascadeLinkState[1] = 0;
    if (showDialog)
        cascadeLinkState[0] = 0;
    cascadePresent = 0;

    // Taken and reset in one step, so that the next session does not inherit the refusal.
    const bool refused = std::exchange(firmwareRefused, false);
    // A mode still set at this point means the upgrade did not reach its end.
    const bool upgradeFailed = upgradeMode != 0;
    if (upgradeFailed) {
        upgradeMode = 0;
        upgradeActive = 0;
    }

    closeDevice();
    currentDevicePath.clear();
    qCDebug(lcLink, "session ended%s%s", upgradeFailed ? " during a firmware update" : "",
        refused ? ": firmware refused" : "");

    // The signals go out after all the state is reset, so a slot that asks for a new link finds no
    // session in its way.
    emit linkChanged(false);
    emit cascadeChanged();
    // At most one report is made, the most specific first. A failed upgrade is reported even when
    // showDialog is false.
    if (upgradeFailed)
        emit reported(Report::UpgradeFailed, QString());
    else if (showDialog && refused)
        emit reported(Report::FirmwareRefused, refusedVersion);
    else if (showDialog && unsavedSlot)
        emit reported(Report::PresetNotSaved, QString::number(unsavedSlot));
    else if (showDialog)
        emit reported(Report::Disconnected, QString());
}

void DeviceLink::startUpgrade()
{
    if (deviceSession)
        unlink(false);
    // An index outside the list yields an empty path, which openDeviceAt refuses, so it ends as a
    // failed upgrade.
    const QString path = upgradeDevicePaths.value(upgradeDeviceIndex);
    // The port is noted while the device is still listed under its old path; after the restart it
    // may be the one thing left to find it by.
    upgradePort.clear();
    for (const HidDeviceInfo &info : activeHidBackend()->enumerate())
        if (info.path == path)
            upgradePort = info.port;
    if (!openDeviceAt(path)) {
        // Nothing else would end the progress dialog.
        qCWarning(lcLink) << "the device to upgrade cannot be opened:" << path;
        upgradeActive = 0;
        emit reported(Report::UpgradeFailed, QString());
        return;
    }
    upgradeMode = 1;
    upgradeActive = 1;
    arrivedDuringUpgrade = false;
    DataCommunication *thread = beginSession();
    // Each sign of progress restarts the watchdog before it is passed on.
    connect(thread, &DataCommunication::submitPersent, this, [this](int replies) {
        feedUpgradeWatchdog();
        emit upgradeProgress(replies);
    });
    connect(thread, &DataCommunication::showHexProcess, this, [this](const QString &text) {
        feedUpgradeWatchdog();
        emit upgradeStatus(text);
    });
    connect(thread, &DataCommunication::ReOpenUSB, this, &DeviceLink::SLOT_UpData_ReOpenUSB);
    connect(
        thread, &DataCommunication::closeUpDateHex, this, &DeviceLink::SLOT_Close_UpdateHex_Func);
    // Armed before the thread starts, so that a device silent from the beginning is given up too.
    feedUpgradeWatchdog();
    UpgradeTimings timings;
    timings.secondMs = upgradeSecondMs;
    timings.restartWaitMs = upgradeRestartWaitMs;
    timings.connectBurstMs = upgradeConnectBurstMs;
    thread->startUpgrade(upgradeJobFromGlobals(), timings);
}

void DeviceLink::feedUpgradeWatchdog()
{
    // The limit must exceed each wait the transport may rightly make. If the longest reply took 10
    // units of 1000 ms and the restart wait were 8000 ms, a margin of 5000 ms would give 15000 ms.
    const int longestWaitMs
        = std::max(longestUpgradeReplySeconds() * upgradeSecondMs, upgradeRestartWaitMs);
    upgradeWatchdog->start(longestWaitMs + upgradeWatchdogMarginMs);
}

void DeviceLink::onUpgradeStalled()
{
    qCWarning(lcLink) << "the firmware upgrade made no progress; it is given up";
    // With upgradeMode still set, unlink reports this as UpgradeFailed and not as a plain
    // disconnection.
    unlink(true);
}

void DeviceLink::SLOT_UpData_ReOpenUSB()
{
    // A request that arrives after the upgrade has ended is dropped.
    if (!commThread || !upgradeMode)
        return;
    feedUpgradeWatchdog();
    arrivedDuringUpgrade = false;
    reopenUpgradedDevice(permissionRetries);
}

void DeviceLink::reopenUpgradedDevice(int retriesLeft)
{
    if (!commThread || !upgradeMode)
        return;
    // The restarted device may be listed under another path: it is the one
    // of the same vendor and product on the same USB port.
    bool reopened = reopenDevice();
    // The search by port is the fallback when the known path no longer opens.
    if (!reopened && !upgradePort.isEmpty()
        && openDeviceOnPort(deviceVendorId, deviceProductId, upgradePort)) {
        // Keeps the chosen entry in step with the device's new path.
        upgradeDevicePaths[upgradeDeviceIndex] = currentDevicePath;
        reopened = true;
    }
    // The session stays open during the wait; if it ends meanwhile, unlink cancels the step.
    if (!reopened && !lastDeniedDevice().isEmpty() && retriesLeft > 0) {
        retryLater([this, retriesLeft] { reopenUpgradedDevice(retriesLeft - 1); });
        return;
    }
    if (!reopened) {
        qCWarning(lcLink) << "the device did not come back after its restart";
        unlink(true);
        return;
    }
    // The thread needs the new handle, as the old one belonged to the device before its restart.
    commThread->deviceReopened(deviceHandle);
}

void DeviceLink::SLOT_Close_UpdateHex_Func()
{
    // The mode is cleared before unlink, which would otherwise take the finished upgrade for a
    // failed one.
    upgradeMode = 0;
    upgradeActive = 0;
    unlink(false);
    emit upgradeFinished();
    // Linking comes last because it does nothing while a session runs. The device's arrival was
    // only noted during the upgrade, so without this call it would stay unlinked.
    if (std::exchange(arrivedDuringUpgrade, false))
        linkDevice(false);
}

void DeviceLink::shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    cancelRetry();
    // The device is closed after the wait, so that a thread which ends in time is no longer using
    // the handle.
    if (commThread && commThread->isRunning()) {
        commThread->stop();
        commThread->wait(ulong(shutdownWaitMs));
    }
    closeDevice();
    releaseDeviceClaim();
}

void DeviceLink::lockRealtimeUpdates(int ms)
{
    realtimeUpdateLock = 1;
    // A hold is never shortened: with 700 ms left, a request for 300 ms changes nothing, while one
    // for 1000 ms restarts the timer at 1000.
    if (!editHoldTimer->isActive() || editHoldTimer->remainingTime() < ms)
        editHoldTimer->start(ms);
}

void DeviceLink::takeStatus(Unit unit)
{
    StatusChanges changes;
    // Only the first unit's replies reach the system block. For a cascaded unit, or during a hold,
    // the signal still goes out, with no change flags set.
    if (deviceSession && unit == Unit::First && !realtimeUpdateLock)
        changes = mirrorStatus();
    emit statusChanged(unit, changes);
}

void DeviceLink::onDeviceArrived(const QString &)
{
    // During an upgrade an arrival is only noted, because the restarting device has to be reopened
    // by the upgrade and not linked for tuning.
    if (!deviceSession && !upgradeActive)
        linkDevice(false);
    else if (upgradeMode)
        arrivedDuringUpgrade = true;
}

void DeviceLink::onDeviceRemoved(const QString &path)
{
    // Ignores the removal of other devices, and a removal when the link is already marked as down.
    if (path != currentDevicePath || !usbLinked || !deviceSession)
        return;
    if (upgradeMode && commThread) {
        // The device leaves on purpose when it restarts, and when the
        // upgrade is complete; the upgrade reopens it or has ended.
        const int tag = commThread->upgradeTagInFlight();
        if (tag == UpgradeRestart) {
            // The session stays open for the reopening; a further removal event is stopped by the
            // first test.
            usbLinked = 0;
            return;
        }
        // The device also restarts once it has answered the last command,
        // and its removal may come before the thread has handled that
        // answer; without one, the thread ends the upgrade itself.
        if (tag == UpgradeConnectBurstTag || tag == UpgradeFinish || commThread->upgradeCompleted())
            return;
    }
    // Any other removal ends the session; during an upgrade it counts as a failure.
    unlink(true);
}

void DeviceLink::onDataRead(Unit unit)
{
    if (unit == Unit::Cascaded) {
        // Set before the signal, so that slots already see the second unit as present.
        cascadePresent = 1;
        emit cascadeChanged();
    }
    emit dataRead(unit);
}

void DeviceLink::onCascadeTimerTick()
{
    // The timer repeats, so a tick during a shown transfer just passes and the next one asks
    // again, 800 ms later by default. Without a callback the read is not held back.
    if (transferShown && transferShown())
        return;
    // One request is enough; the timer runs again after the next sig_linkCasMac.
    cascadeTimer->stop();
    if (commThread)
        commThread->requestVersion(Unit::Cascaded);
}
