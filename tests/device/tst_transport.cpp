// Finding, claiming, locking, opening and closing the device.

#include "device/globaldata.h"
#include "device/hidapibackend.h"
#include "device/hidapidevice.h"
#include "device/hidbackend.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/lockedhiddevice.h"
#include "device/sessionstate.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedhiddevice.h"
#include "emulatedlink.h"
#include "readonlyruntime.h"
#include "testmain.h"
#include "teststate.h"

#include <QSettings>
#include <QtTest>
#include <type_traits>

namespace {
// Runs the transport functions against an emulated backend that lists a keyboard and two
// amplifiers, so no hardware is needed. Opening picks a listed amplifier that is neither claimed
// in the shared settings nor locked by a lock file, then records its own claim. The functions pass
// their results through globals such as currentDevicePath, deviceHandle and usbLinked, which the
// tests read back along with the emulated devices' handle counts. init() builds the same starting
// point for each row, and cleanup() closes the device before the backend is taken away.
const QString pathA = QStringLiteral("/dev/hidraw-a");
const QString pathB = QStringLiteral("/dev/hidraw-b");

// The store in which instances record the path they use. The tests write another instance's claim
// here and read the code's own claim from the same key. QSettings cannot be copied; returning it
// by value works because C++17 builds it directly in the caller.
QSettings otherInstance()
{
    return QSettings(settingsOrganisation, QStringLiteral("USB"));
}

HidDeviceInfo info(const QString &path, quint16 vendor, quint16 product, quint16 release)
{
    HidDeviceInfo i;
    i.path = path;
    i.vendorId = vendor;
    i.productId = product;
    i.releaseNumber = release;
    return i;
}
// A row of devicesCannotBeCopied: whether a T can be copied.
template <class T> void addCopyRow(const char *name)
{
    // The traits are stored as values rather than asserted at compile time, so a type that becomes
    // copyable fails as a named row.
    QTest::newRow(name) << std::is_copy_constructible_v<T> << std::is_copy_assignable_v<T>;
}
} // namespace

class TestTransport : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetTestState();
        backend.clear();
        // The keyboard comes first in the list, so code that took the first entry without
        // comparing its numbers would pick it. It has no emulated device behind it.
        backend.addDevice(info(QStringLiteral("/dev/hidraw-kbd"), 0x046d, 0xc31c, 0x0110), nullptr);
        // A is listed before B, and several tests rely on that: with both free and no path in use,
        // A is the one opened.
        backend.addDevice(EmulatedHidBackend::amplifierInfo(pathA), &deviceA);
        backend.addDevice(EmulatedHidBackend::amplifierInfo(pathB), &deviceB);
        setActiveHidBackend(&backend);
        // Claims outlive the test that wrote them. One left on A would make the next test open B.
        otherInstance().clear();
    }

    void cleanup()
    {
        // Qt Test also runs this after a failed check, so a test that returned early still has its
        // device closed. The close comes first, while the backend that opened the device is still
        // active.
        closeDevice();
        setActiveHidBackend(nullptr);
    }

    // A device closes with its object, and the hidapi backend ends hidapi
    // with its own: a copy would do either a second time, so none can be
    // copied.
    void devicesCannotBeCopied_data()
    {
        QTest::addColumn<bool>("copyConstructible");
        QTest::addColumn<bool>("copyAssignable");
        addCopyRow<HidDevice>("the interface");
        addCopyRow<HidapiDevice>("hidapi");
        addCopyRow<LockedHidDevice>("locked");
        addCopyRow<EmulatedHidDevice>("emulated");
        addCopyRow<HidapiBackend>("hidapi backend");
    }

    void devicesCannotBeCopied()
    {
        QFETCH(bool, copyConstructible);
        QFETCH(bool, copyAssignable);
        QVERIFY(!copyConstructible);
        QVERIFY(!copyAssignable);
    }

    void deviceClaimedByAnotherInstanceIsSkipped()
    {
        // The store has a single Path key, so opening B replaces the claim on A with the one on B.
        otherInstance().setValue(QStringLiteral("Path"), pathA);
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathB);
        QCOMPARE(otherInstance().value(QStringLiteral("Path")).toString(), pathB);
        QCOMPARE(usbLinked, quint8(1));
        QCOMPARE(deviceB.openHandles(), 1);
        QCOMPARE(deviceA.openHandles(), 0);
    }

    // Every link attempt lists the devices afresh; the path in use stays
    // chosen while it is listed and free.
    void freeCurrentPathStaysChosen()
    {
        // A is also free and listed first, so ending on B shows that the path in use is preferred
        // to list order.
        currentDevicePath = pathB;
        QVERIFY(openFreeDevice());
        QCOMPARE(backend.enumerations(), 1);
        QCOMPARE(currentDevicePath, pathB);
    }

    void devicePluggedInAgainOnAnotherNode()
    {
        backend.clear();
        backend.addDevice(EmulatedHidBackend::amplifierInfo(pathA), &deviceA);
        QVERIFY(openFreeDevice());
        QVERIFY(closeDevice());
        // Unplugged and back on another node; the window still names the old one.
        backend.clear();
        // The same emulated device now sits behind another path. Closing left currentDevicePath at
        // A, which is no longer listed, so the next open has to move on to B. One open handle at
        // the end shows that the first was really closed.
        backend.addDevice(EmulatedHidBackend::amplifierInfo(pathB), &deviceA);
        QCOMPARE(currentDevicePath, pathA);
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathB);
        QCOMPARE(deviceA.openHandles(), 1);
    }

    // A stopped link thread may still hold the device for its last transfer.
    void linkRightAfterAnUnlink()
    {
        QVERIFY(openFreeDevice());
        // This second owner keeps the object alive past closeDevice(), so closing must act on the
        // device itself and not wait for the last reference to go. Otherwise the lock would still
        // be held and the next open could not take A again.
        std::shared_ptr<HidDevice> stoppedThread = deviceHandle;
        QVERIFY(closeDevice());
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathA);
        const uint8_t report[65] = {};
        uint8_t input[65] = {};
        QVERIFY(!stoppedThread->writeReport(report));
        QCOMPARE(stoppedThread->readReport(input, 0), -1);
        // Dropping the stale object must not close or unlock what the new handle uses, so the
        // count stays at 1 and a write still succeeds.
        stoppedThread.reset();
        QCOMPARE(deviceA.openHandles(), 1);
        QVERIFY(deviceHandle->writeReport(report));
    }

    void allClaimed()
    {
        otherInstance().setValue(QStringLiteral("Path"), pathA);
        backend.clear();
        // The only amplifier listed is the claimed one, so there is nothing to fall back to. The
        // failure must leave an empty path and no handle.
        backend.addDevice(EmulatedHidBackend::amplifierInfo(pathA), &deviceA);
        QVERIFY(!openFreeDevice());
        QVERIFY(currentDevicePath.isEmpty());
        QVERIFY(!deviceHandle);
    }

    void identification_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("release");
        QTest::addColumn<bool>("listed");
        QTest::newRow("the amplifier") << 0x0483 << 0x5750 << 0x0200 << true;
        // The boot loader has the amplifier's vendor and product numbers, so only the release
        // number tells them apart.
        QTest::newRow("its boot loader") << 0x0483 << 0x5750 << 0x0100 << false;
        QTest::newRow("another product") << 0x0483 << 0x5751 << 0x0200 << false;
        QTest::newRow("another vendor") << 0x0484 << 0x5750 << 0x0200 << false;
    }

    void identification()
    {
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(int, release);
        QFETCH(bool, listed);
        backend.clear();
        backend.addDevice(
            info(pathA, quint16(vendor), quint16(product), quint16(release)), &deviceA);
        enumerateHidDevices();
        QCOMPARE(hidDevicePaths, listed ? QStringList { pathA } : QStringList {});
    }

    // The installed rule gives access to the amplifier's hidraw node and to
    // nothing else: no rule for the USB device node, none for another vendor
    // or product.
    void udevRuleCoversOnlyTheHidrawNode()
    {
        QFile rules(QStringLiteral(TONALYX_PACKAGING_DIR "/69-tonalyx.rules"));
        QVERIFY(rules.open(QIODevice::ReadOnly | QIODevice::Text));
        // Four digits padded with zeros, because the attribute is compared as text: 0x0483 has to
        // appear as 0483, not 483.
        const QString vendor = QStringLiteral("ATTRS{idVendor}==\"%1\"")
                                   .arg(deviceVendorId, 4, 16, QLatin1Char('0'));
        const QString product = QStringLiteral("ATTRS{idProduct}==\"%1\"")
                                    .arg(deviceProductId, 4, 16, QLatin1Char('0'));
        int granting = 0;
        while (!rules.atEnd()) {
            const QString line = QString::fromUtf8(rules.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // Each line that is not blank or a comment must carry the subsystem and both ids by
            // itself, so a rule continued over several lines would fail here.
            QVERIFY2(line.startsWith(QLatin1String("SUBSYSTEM==\"hidraw\", ")), qPrintable(line));
            QVERIFY2(line.contains(vendor) && line.contains(product), qPrintable(line));
            granting += line.contains(QLatin1String("TAG+=\"uaccess\"")) ? 1 : 0;
        }
        QCOMPARE(granting, 1);
    }

    void noDeviceResetsTheClaimStore()
    {
        otherInstance().setValue(QStringLiteral("Path"), pathA);
        // An unrelated key and a stale link flag are planted so that the test can tell a full
        // reset from the removal of Path alone. Afterwards Name is the only key left.
        otherInstance().setValue(QStringLiteral("Other"), 1);
        usbLinked = 1;
        backend.clear();
        QVERIFY(!openFreeDevice());
        QSettings store = otherInstance();
        QCOMPARE(store.allKeys(), QStringList { QStringLiteral("Name") });
        QCOMPARE(store.value(QStringLiteral("Name")).toString(), QStringLiteral("QBT-R370-55NL"));
        QCOMPARE(usbLinked, quint8(0));
    }

    void closeReleasesClaimAndLock()
    {
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathA);
        QLockFile second(LockedHidDevice::lockPathFor(pathA));
        // A timeout of 0 makes the attempt return at once. It fails while the device is open, and
        // the same lock object succeeds after the close.
        QVERIFY(!second.tryLock(0));
        // Set by hand, since otherwise the zero checked after closing could be the value it
        // already had.
        deviceSession = 1;
        QVERIFY(closeDevice());
        QVERIFY(!otherInstance().contains(QStringLiteral("Path")));
        QCOMPARE(deviceSession, quint8(0));
        QCOMPARE(usbLinked, quint8(0));
        QCOMPARE(deviceA.openHandles(), 0);
        QVERIFY(second.tryLock(0));
    }

    void deviceOpenInAnotherInstanceIsNotOpenable()
    {
        // Only the lock is held and no claim is stored, so this shows that the lock alone is
        // enough to turn the search to B.
        QLockFile other(LockedHidDevice::lockPathFor(pathA));
        QVERIFY(other.tryLock(0));
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathB);
        QCOMPARE(deviceA.openHandles(), 0);
    }

    void reopenOpensTheDeviceChosenForTheUpgrade()
    {
        upgradeDevicePaths = QStringList { pathA, pathB };
        // The index counts from 0, so 1 means B. The plain open still takes A; only reopenDevice()
        // follows the upgrade choice, and it lets go of A. Index 2 is past the end of the two
        // paths and must be refused.
        upgradeDeviceIndex = 1;
        QVERIFY(openFreeDevice());
        QCOMPARE(currentDevicePath, pathA);
        QVERIFY(reopenDevice());
        QCOMPARE(currentDevicePath, pathB);
        QCOMPARE(deviceA.openHandles(), 0);
        QCOMPARE(deviceB.openHandles(), 1);
        upgradeDeviceIndex = 2;
        QVERIFY(!reopenDevice());
    }

    // A runtime folder on a read-only file system: the lock goes to the
    // user's cache folder, and only when that fails too does the open fail,
    // naming the folders and why.
    void lockFolderFallsBack_data()
    {
        QTest::addColumn<bool>("cacheUsable");
        QTest::newRow("cache folder usable") << true;
        QTest::newRow("no folder usable") << false;
    }

    void lockFolderFallsBack()
    {
        QFETCH(bool, cacheUsable);
        const ReadOnlyRuntime readOnly(cacheUsable);
        if (!readOnly.mounted())
            QSKIP("mounting a read-only folder needs the right to mount");
        const QString runtime = readOnly.runtimeFolder();
        const QStringList folders = LockedHidDevice::lockFolders();
        const bool opened = openFreeDevice();
        const QString error = lastOpenError();
        // Looked up while the device is open, because the lock is released on closing. value(1)
        // gives an empty string if the list has no second folder, where indexing would assert.
        const bool lockInCache
            = QFileInfo::exists(LockedHidDevice::lockPathIn(folders.value(1), pathA));
        // Closed here rather than left to cleanup(), which runs only after readOnly has gone out
        // of scope. The checks come last because a failing one returns at once and would skip the
        // close.
        closeDevice();

        QCOMPARE(folders.value(0), runtime);
        QCOMPARE(opened, cacheUsable);
        QCOMPARE(lockInCache, cacheUsable);
        // A first folder that failed is not reported once the second has worked. If both fail, the
        // message must pair each folder with its own reason, here the usual texts for EROFS and
        // ENOTDIR.
        if (cacheUsable) {
            QCOMPARE(error, QString());
        } else {
            QVERIFY2(error.contains(runtime + QStringLiteral(": Read-only file system")),
                qPrintable(error));
            QVERIFY2(error.contains(folders.value(1) + QStringLiteral(": Not a directory")),
                qPrintable(error));
        }
    }

    // One attempt at a time: the link retries a denied node from its event
    // loop, never by waiting here.
    void permissionErrorIsOneAttempt_data()
    {
        QTest::addColumn<int>("denied");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("deniedNode");
        QTest::newRow("denied") << 1 << false << pathA;
        QTest::newRow("granted") << 0 << true << QString();
    }

    void permissionErrorIsOneAttempt()
    {
        QFETCH(int, denied);
        QFETCH(bool, opened);
        QFETCH(QString, deniedNode);
        backend.denyOpens(denied);
        // openCurrentDevice() does no search, so the path has to be set first.
        currentDevicePath = pathA;
        QCOMPARE(openCurrentDevice(), opened);
        // A retry inside the call would raise this to 2.
        QCOMPARE(backend.openAttempts(), 1);
        QCOMPARE(lastDeniedDevice(), deniedNode);
    }

private:
    EmulatedHidBackend backend;
    // The devices live as long as the test object and init() does not replace them, so a handle
    // left open would spoil the counts of later tests.
    EmulatedDevice deviceA;
    EmulatedDevice deviceB;
};

TONALYX_TEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
