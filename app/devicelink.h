#pragma once
// The device link and its lifetime: it opens a device, runs one session of
// the communication thread on it, mirrors the device's status into the data
// model, watches devices come and go, polls for a cascaded second unit and
// ends the session. It shows nothing: the window follows its signals.
//
// A session has three steps the window never sees separately: a device is
// opened (the first free one, or one named by path, or by vendor, product
// and USB port, as a device that restarts during a firmware update comes
// back), a session is started on it, and the session is ended with or
// without telling the user.

#include "device/hid_usbtool.h"
#include "device/outputindex.h"
#include "device/upgradeplan.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class DataCommunication;
class HidDeviceMonitor;
class QTimer;

class DeviceLink : public QObject
{
    Q_OBJECT
public:
    // What the user is to be told about the link.
    enum class Report
    {
        NoDevice, // a link attempt found no free device
        ClaimFailed, // a device was found, but no folder can hold its lock
        AccessDenied, // a device was found, but this user may not open it
        Disconnected, // the session ended: lost, removed or unlinked by the user
        PresetNotSaved, // the session ended during a slot save; the detail is the slot
        FirmwareRefused, // the device's firmware is not one this application tunes
        UpgradeFailed, // the session ended during a firmware update
    };
    Q_ENUM(Report)

    // What a status reply changed in the system block.
    enum StatusChange
    {
        MainSourceChanged = 1,
        MixSourceChanged = 2,
        VolumeChanged = 4, // the master volume or its sound-on
    };
    Q_DECLARE_FLAGS(StatusChanges, StatusChange)

    explicit DeviceLink(QObject *parent = nullptr);
    ~DeviceLink() override;

    // Opens the first free matching device, enumerated afresh, and starts a
    // session on it; nothing while a session runs. A device this user may
    // not open yet is tried again from the event loop (permissionRetries
    // times, permissionRetryMs apart) before it is reported. A failure is
    // reported unless silent.
    void linkDevice(bool silent);
    // Opens the device at path when no other instance holds it.
    bool openDeviceAt(const QString &path);
    // Opens the device of this vendor and product at this USB port.
    bool openDeviceOnPort(quint16 vendorId, quint16 productId, const QString &port);
    // Starts a tuning session on the open device: the version read first,
    // then the complete read.
    void startSession();
    void stopCommThread();
    // Ends the session: the thread is asked to stop (not waited for), the
    // device is closed and its path forgotten. With showDialog the user is
    // told why, and the first unit's cascade state is forgotten too.
    void unlink(bool showDialog);
    // Opens the device the upgrade dialog chose and runs the firmware upgrade
    // on it; its progress and end follow as upgrade signals, a failure as
    // Report::UpgradeFailed.
    void startUpgrade();

    // Stops the link for good: the thread is asked to end and waited for at
    // most shutdownWaitMs, the device is closed and its claim released.
    // Later calls do nothing.
    void shutdown();

    // Status replies do not overwrite the sources, volume and mute until the
    // latest pending hold has run out.
    void lockRealtimeUpdates(int ms);
    // Mirrors the status reply of unit into the system block unless an edit
    // hold runs, then signals statusChanged.
    void takeStatus(Unit unit);

    // A cascaded unit is read only once this says no bulk transfer is shown.
    void setTransferShown(std::function<bool()> shown) { transferShown = std::move(shown); }

    DataCommunication *communicationThread() const;
    HidDeviceMonitor *deviceMonitor() const { return monitor; }
    int progressCounter() const;

    // Times, in milliseconds, with their defaults; tests shorten them.
    int cascadePollMs = 800;
    int shutdownWaitMs = 3000;
    // A node's udev permission may follow its arrival by a moment.
    int permissionRetries = 5;
    int permissionRetryMs = 100;
    // The firmware upgrade: the unit of the transport's reply budgets, the
    // wait for a restarting device, the connect burst, and what the watchdog
    // allows beyond the longest of the transport's own waits.
    int upgradeSecondMs = upgradeSecondDefaultMs;
    int upgradeRestartWaitMs = upgradeRestartWaitDefaultMs;
    int upgradeConnectBurstMs = upgradeConnectBurstDefaultMs;
    int upgradeWatchdogMarginMs = 5000;

signals:
    void linkChanged(bool linked);
    void reported(DeviceLink::Report report, const QString &detail);
    void statusChanged(Unit unit, DeviceLink::StatusChanges changes);
    // cascadePresent changed.
    void cascadeChanged();
    // The complete read of a unit is done.
    void dataRead(Unit unit);
    void effectNameChanged();
    // A bulk transfer begins; its progress values follow.
    void transferStarted();
    void transferProgress(int value);
    void presetFileSent(bool refresh);
    // The firmware upgrade: replies received so far, a status text of the
    // transport, and its successful end (the upgrade link has ended).
    void upgradeProgress(int replies);
    void upgradeStatus(const QString &text);
    void upgradeFinished();

private:
    // What every session does first, whatever it runs: the thread of the
    // session, which ends the session when it loses the link. A session of
    // another mode (the firmware update) starts here too and wires its own
    // signals.
    DataCommunication *beginSession();
    // One link attempt, with retriesLeft retries for a node not accessible.
    void tryLink(bool silent, int retriesLeft);
    // Runs step again after permissionRetryMs, unless a link attempt,
    // the end of the session or the shutdown comes first.
    void retryLater(std::function<void()> step);
    void cancelRetry();
    void onDeviceArrived(const QString &path);
    void onDeviceRemoved(const QString &path);
    void onDataRead(Unit unit);
    void onCascadeTimerTick();
    // The firmware upgrade's steps: the device restarted and is to be
    // reopened; the last command was answered; nothing moved for too long.
    void SLOT_UpData_ReOpenUSB();
    void reopenUpgradedDevice(int retriesLeft);
    void SLOT_Close_UpdateHex_Func();
    void onUpgradeStalled();
    void feedUpgradeWatchdog();

    HID_UsbTool usbTool;
    QPointer<DataCommunication> commThread;
    HidDeviceMonitor *monitor = nullptr;
    QTimer *cascadeTimer = nullptr;
    QTimer *editHoldTimer = nullptr;
    QTimer *upgradeWatchdog = nullptr;
    QTimer *permissionRetry = nullptr;
    std::function<void()> retryStep;
    QString upgradePort; // USB port of the device under upgrade
    // The device was listed again since the upgrade last reopened it: after
    // the last command that is the restarted device, to be linked at the end.
    bool arrivedDuringUpgrade = false;
    std::function<bool()> transferShown;
    bool firmwareRefused = false; // by this session, for this version
    QString refusedVersion;
    bool shutDown = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceLink::StatusChanges)
Q_DECLARE_METATYPE(DeviceLink::StatusChanges)
