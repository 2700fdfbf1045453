// The device link without a window, against the emulated device: the link
// and its complete read, the status mirrored behind the edit hold, removal,
// the cascaded unit, a device that comes back on another node and the opening
// of a named device.

#include "app/devicelink.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hiddevicemonitor.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "readonlyruntime.h"
#include "runtimefolder.h"
#include "slowmachine.h"
#include "statuschange.h"
#include "testmain.h"

#include <QtTest>
#include <memory>

namespace {

const QString otherNode = QStringLiteral("/dev/emulated-hidraw5");

} // namespace

class TestDeviceLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void linkReadsAll();
    void failedAttemptReported_data();
    void failedAttemptReported();
    void unclaimableDeviceReported_data();
    void unclaimableDeviceReported();
    void deniedDeviceReported();
    void deniedOpenRetriedFromEventLoop_data();
    void deniedOpenRetriedFromEventLoop();
    void statusMirroredBehindEditHold();
    void removalEndsSession();
    void statusOfEndedSessionDropped();
    void statusChangesGoQueued();
    void cascadedUnitReadAndLost();
    void relinkFindsDeviceOnAnotherNode();
    void opensNamedDevice();

private:
    bool link();

    // The data model reset, the emulated amplifier listed and in use.
    std::unique_ptr<EmulatedLink> emulated;
    EmulatedDevice *device = nullptr;
    DeviceLink *deviceLink = nullptr;
    QList<bool> linkChanges;
    QList<DeviceLink::Report> reports;
    QList<Unit> reads;
    int cascadeChanges = 0;
};

void TestDeviceLink::initTestCase()
{
    QVERIFY(makeRuntimeFolder());
}

void TestDeviceLink::init()
{
    emulated = std::make_unique<EmulatedLink>();
    device = &emulated->device;
    deviceLink = new DeviceLink;
    linkChanges.clear();
    reports.clear();
    reads.clear();
    cascadeChanges = 0;
    connect(deviceLink, &DeviceLink::linkChanged, this, [this](bool on) { linkChanges << on; });
    connect(deviceLink, &DeviceLink::reported, this,
        [this](DeviceLink::Report r, const QString &) { reports << r; });
    connect(deviceLink, &DeviceLink::dataRead, this, [this](Unit unit) { reads << unit; });
    connect(deviceLink, &DeviceLink::cascadeChanged, this, [this] { ++cascadeChanges; });
}

void TestDeviceLink::cleanup()
{
    delete deviceLink;
    deviceLink = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    emulated.reset();
}

bool TestDeviceLink::link()
{
    deviceLink->linkDevice(true);
    return QTest::qWaitFor([this] { return reads.contains(Unit::First); }, slowMachineLimitMs)
        && deviceSession == 1;
}

void TestDeviceLink::linkReadsAll()
{
    QSignalSpy started(deviceLink, &DeviceLink::transferStarted);
    QSignalSpy progress(deviceLink, &DeviceLink::transferProgress);
    QVERIFY(link());
    QCOMPARE(linkChanges, QList<bool> { true });
    QVERIFY(deviceLink->communicationThread());
    QCOMPARE(started.count(), 1);
    // The first unit's complete read counts to 26; the sound-on write follows.
    QCOMPARE(deviceLink->progressCounter(), 26);
    QTRY_COMPARE_WITH_TIMEOUT(progress.count(), 27, slowMachineLimitMs);
    QCOMPARE(progress.at(25).first().toInt(), 26);
    QCOMPARE(int(systemBlock.masterVolume), 31);
    QCOMPARE(currentDevicePath, EmulatedLink::devicePath);
    QVERIFY(reports.isEmpty());
}

void TestDeviceLink::failedAttemptReported_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent at start-up") << true;
    QTest::newRow("asked for") << false;
}

void TestDeviceLink::failedAttemptReported()
{
    QFETCH(bool, silent);
    emulated->backend.clear();
    deviceLink->linkDevice(silent);
    QCOMPARE(int(deviceSession), 0);
    QVERIFY(!deviceLink->communicationThread());
    QVERIFY(linkChanges.isEmpty());
    QCOMPARE(reports,
        silent ? QList<DeviceLink::Report> {}
               : QList<DeviceLink::Report> { DeviceLink::Report::NoDevice });
}

void TestDeviceLink::unclaimableDeviceReported_data()
{
    failedAttemptReported_data();
}

// An attached device whose lock no folder can hold is reported with the
// folders and why, even at the silent start-up link.
void TestDeviceLink::unclaimableDeviceReported()
{
    QFETCH(bool, silent);
    QString detail;
    connect(deviceLink, &DeviceLink::reported, this,
        [&detail](DeviceLink::Report, const QString &d) { detail = d; });
    const ReadOnlyRuntime readOnly(false);
    if (!readOnly.mounted())
        QSKIP("mounting a read-only folder needs the right to mount");
    deviceLink->linkDevice(silent);

    QCOMPARE(int(deviceSession), 0);
    QCOMPARE(device->openHandles(), 0);
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::ClaimFailed });
    QVERIFY2(detail.contains(readOnly.runtimeFolder() + QStringLiteral(": Read-only file system")),
        qPrintable(detail));
}

// An attached device that this user may not open (the udev rule is missing)
// is reported with its node, not as no device, even at the silent link.
void TestDeviceLink::deniedDeviceReported()
{
    qRegisterMetaType<DeviceLink::Report>();
    QSignalSpy told(deviceLink, &DeviceLink::reported);
    emulated->backend.denyOpens(1000);
    deviceLink->permissionRetryMs = 1;
    deviceLink->linkDevice(true);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 10000);
    QCOMPARE(int(deviceSession), 0);
    QCOMPARE(device->openHandles(), 0);
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::AccessDenied });
    QCOMPARE(told.value(0).value(1).toString(), EmulatedLink::devicePath);

    // Once the node is accessible the next attempt links.
    emulated->backend.denyOpens(0);
    reports.clear();
    QVERIFY(link());
    QVERIFY(reports.isEmpty());
}

void TestDeviceLink::deniedOpenRetriedFromEventLoop_data()
{
    QTest::addColumn<int>("denied");
    QTest::addColumn<bool>("linked");
    QTest::newRow("granted after two tries") << 2 << true;
    QTest::newRow("granted at the last try") << 5 << true;
    QTest::newRow("never granted") << 1000 << false;
}

// A node the udev rule has not yet opened to the user is tried again from the
// event loop: the attempt returns at once, and what the GUI thread is given
// to do meanwhile is done before the retries end.
void TestDeviceLink::deniedOpenRetriedFromEventLoop()
{
    QFETCH(int, denied);
    QFETCH(bool, linked);
    QCOMPARE(deviceLink->permissionRetries, 5);
    emulated->backend.denyOpens(denied);
    deviceLink->linkDevice(false);
    QCOMPARE(emulated->backend.openAttempts(), 1);
    QVERIFY(reports.isEmpty());
    QCOMPARE(int(deviceSession), 0);

    bool eventDone = false;
    QList<bool> doneWhenEnded;
    QTimer::singleShot(0, this, [&eventDone] { eventDone = true; });
    connect(deviceLink, &DeviceLink::reported, this, [&] { doneWhenEnded << eventDone; });
    connect(deviceLink, &DeviceLink::linkChanged, this, [&] { doneWhenEnded << eventDone; });
    QTRY_COMPARE_WITH_TIMEOUT(doneWhenEnded.size(), 1, 10000);
    QCOMPARE(doneWhenEnded, QList<bool> { true });
    QCOMPARE(int(deviceSession), linked ? 1 : 0);
    QCOMPARE(linkChanges, linked ? QList<bool> { true } : QList<bool> {});
    QCOMPARE(reports,
        linked ? QList<DeviceLink::Report> {}
               : QList<DeviceLink::Report> { DeviceLink::Report::AccessDenied });
    QCOMPARE(emulated->backend.openAttempts(), linked ? denied + 1 : 1 + 5);
}

void TestDeviceLink::statusMirroredBehindEditHold()
{
    QList<Unit> changedUnits;
    QList<DeviceLink::StatusChanges> changes;
    connect(
        deviceLink, &DeviceLink::statusChanged, this, [&](Unit unit, DeviceLink::StatusChanges c) {
            changedUnits << unit;
            changes << c;
        });
    QVERIFY(link());
    // Sources, volume and mute changed on the device itself.
    device->editUnit(1, changeStatusOnDevice);
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.mainSource), 4, slowMachineLimitMs);
    QCOMPARE(int(systemShadow.mainSource), 4);
    QCOMPARE(int(systemBlock.mixSource), 2);
    QCOMPARE(int(systemShadow.mixSource), 2);
    QCOMPARE(int(systemBlock.masterVolume), 27);
    QCOMPARE(int(systemShadow.masterVolume), 27);
    QCOMPARE(int(systemBlock.masterSoundOn), 0);
    QCOMPARE(int(systemShadow.masterSoundOn), 0);
    const int first = changes.indexOf(
        DeviceLink::MainSourceChanged | DeviceLink::MixSourceChanged | DeviceLink::VolumeChanged);
    QVERIFY(first >= 0);
    QCOMPARE(changedUnits.at(first), Unit::First);
    // Later replies of the same values change nothing.
    QTRY_VERIFY_WITH_TIMEOUT(changes.size() > first + 1, slowMachineLimitMs);
    QCOMPARE(changes.last(), DeviceLink::StatusChanges());

    // An edit hold keeps what the user has just set.
    deviceLink->lockRealtimeUpdates(1500);
    systemBlock.mainSource = systemShadow.mainSource = 1;
    device->editUnit(1, [](EmulatedUnit &u) { u.status[0] = 6; });
    const int held = changes.size();
    QTRY_VERIFY_WITH_TIMEOUT(changes.size() > held + 1, slowMachineLimitMs);
    QCOMPARE(int(systemBlock.mainSource), 1);
    // Once the hold is over the device's value shows.
    QTRY_COMPARE_WITH_TIMEOUT(int(systemBlock.mainSource), 6, slowMachineLimitMs);
    QCOMPARE(int(realtimeUpdateLock), 0);
}

void TestDeviceLink::removalEndsSession()
{
    QVERIFY(link());
    device->remove();
    emit deviceLink->deviceMonitor()->deviceRemoved(QStringLiteral("/dev/hidraw-other"));
    QCOMPARE(int(deviceSession), 1);
    QVERIFY(reports.isEmpty());
    emit deviceLink->deviceMonitor()->deviceRemoved(EmulatedLink::devicePath);
    QCOMPARE(int(deviceSession), 0);
    QCOMPARE(int(usbLinked), 0);
    QVERIFY(!deviceLink->communicationThread());
    QCOMPARE(linkChanges, (QList<bool> { true, false }));
    QCOMPARE(reports, QList<DeviceLink::Report> { DeviceLink::Report::Disconnected });
    QVERIFY(currentDevicePath.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    QVERIFY(!device->closedDuringTransfer());
    QVERIFY(isDevicePathFree(EmulatedLink::devicePath));
}

// A status reply handled just before the unlink still has its report
// queued: it must not light the lamps the unlink has put out.
void TestDeviceLink::statusOfEndedSessionDropped()
{
    QVERIFY(link());
    QSignalSpy status(deviceLink, &DeviceLink::statusChanged);
    emit deviceLink->communicationThread()->reLampDataOver(Unit::First);
    deviceLink->unlink(false);
    QCoreApplication::processEvents();
    QCOMPARE(int(deviceSession), 0);
    QCOMPARE(status.count(), 0);
}

// What a status reply changed reaches a receiver of another thread too: the
// changes are a type queued connections carry.
void TestDeviceLink::statusChangesGoQueued()
{
    QList<DeviceLink::StatusChanges> received;
    connect(
        deviceLink, &DeviceLink::statusChanged, this,
        [&](Unit, DeviceLink::StatusChanges c) { received << c; }, Qt::QueuedConnection);
    deviceLink->takeStatus(Unit::Cascaded);
    QCoreApplication::processEvents();
    QCOMPARE(received, QList<DeviceLink::StatusChanges> { DeviceLink::StatusChanges() });
}

void TestDeviceLink::cascadedUnitReadAndLost()
{
    deviceLink->cascadePollMs = 50;
    QVERIFY(link());
    QCOMPARE(cascadeChanges, 0);
    device->setCascadeLinked(true);
    QTRY_VERIFY_WITH_TIMEOUT(reads.contains(Unit::Cascaded), slowMachineLimitMs);
    QCOMPARE(int(cascadePresent), 1);
    QCOMPARE(cascadeChanges, 1);

    device->setCascadeLinked(false);
    QTRY_COMPARE_WITH_TIMEOUT(cascadeChanges, 2, slowMachineLimitMs);
    QCOMPARE(int(cascadePresent), 0);
    QCOMPARE(int(deviceSession), 1);
}

void TestDeviceLink::relinkFindsDeviceOnAnotherNode()
{
    QVERIFY(link());
    // The link is lost; the device comes back on another node.
    EmulatedDevice back;
    emulated->backend.clear();
    emulated->backend.addDevice(EmulatedHidBackend::amplifierInfo(otherNode), &back);
    emit deviceLink->communicationThread()->USB_Closed(true);
    QCOMPARE(int(deviceSession), 0);
    reports.clear();
    deviceLink->linkDevice(false);
    QVERIFY(reports.isEmpty());
    QCOMPARE(int(deviceSession), 1);
    QCOMPARE(currentDevicePath, otherNode);
    QCOMPARE(back.openHandles(), 1);
    deviceLink->unlink(false);
    QTRY_COMPARE_WITH_TIMEOUT(back.openHandles(), 0, slowMachineLimitMs);
}

void TestDeviceLink::opensNamedDevice()
{
    const HidDeviceInfo info = EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath);
    QVERIFY(!deviceLink->openDeviceOnPort(info.vendorId, info.productId, QStringLiteral("2-4")));
    QVERIFY(!deviceLink->openDeviceOnPort(info.vendorId, quint16(info.productId + 1), info.port));
    QVERIFY(!deviceLink->openDeviceAt(otherNode));
    QVERIFY(currentDevicePath.isEmpty());
    QCOMPARE(device->openHandles(), 0);

    QVERIFY(deviceLink->openDeviceOnPort(info.vendorId, info.productId, info.port));
    QCOMPARE(currentDevicePath, EmulatedLink::devicePath);
    QCOMPARE(device->openHandles(), 1);
    // Held by this instance: it is not opened twice.
    QVERIFY(!deviceLink->openDeviceAt(EmulatedLink::devicePath));
    QCOMPARE(device->openHandles(), 1);

    // A session runs on the device opened.
    deviceLink->startSession();
    QTRY_VERIFY_WITH_TIMEOUT(reads.contains(Unit::First), slowMachineLimitMs);
    deviceLink->unlink(false);
    QVERIFY(reports.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(device->openHandles(), 0, slowMachineLimitMs);
    QVERIFY(deviceLink->openDeviceAt(EmulatedLink::devicePath));
    closeDevice();
}

TONALYX_TEST_GUILESS_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
