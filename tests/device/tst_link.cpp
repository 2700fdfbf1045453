// Whole link sessions against the emulated device: the read of everything,
// edits, the cascaded unit, preset slots, faults and the end of a session.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

const QString version1 = QStringLiteral("R u1 s0 t9 c4 d0");
const QString status1 = QStringLiteral("R u1 s0 t9 c3 d0");

QStringList readAllMainTexts()
{
    QStringList t;
    for (int sub : { 2, 5, 6, 7, 52, 8, 29, 18 })
        t << QStringLiteral("R u1 s0 t9 c%1 d0").arg(sub);
    for (int slot = 0; slot <= 6; ++slot)
        t << QStringLiteral("R u1 s%1 t9 c0 d0").arg(slot);
    for (int ch = 0; ch < 12; ++ch)
        t << QStringLiteral("R u1 s0 t4 c%1 d119").arg(ch);
    return t;
}

QStringList texts(const QList<LoggedFrame> &frames)
{
    QStringList t;
    for (const LoggedFrame &f : frames)
        t << frameText(f);
    return t;
}

template <class T> QByteArray raw(const T &value, int offset = 0, int n = sizeof(T))
{
    return QByteArray(reinterpret_cast<const char *>(&value) + offset, n);
}

// A cascaded unit's system block from its roles on: before them it follows
// the first unit's sources and master.
QByteArray ownSystemBytes(const SystemBlock &b)
{
    const int own = offsetof(SystemBlock, roles);
    return raw(b, own, int(sizeof(SystemBlock)) - own).toHex();
}

QList<int> values(const QSignalSpy &spy)
{
    QList<int> v;
    for (const QList<QVariant> &args : spy)
        v << args.first().toInt();
    return v;
}

// Waits for n more frames than the log holds now and returns them.
QList<LoggedFrame> nextFrames(EmulatedDevice &device, int n)
{
    const int from = device.frames().size();
    // Fewer frames than asked for show in the caller's comparison.
    if (!QTest::qWaitFor([&] { return device.frames().size() >= from + n; }, slowMachineLimitMs))
        return device.frames().mid(from);
    return device.frames().mid(from, n);
}

QStringList repeated(int n, const QString &text)
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << text;
    return t;
}

enum LostReply
{
    BadChecksum,
    BadTrailer,
    NoReply
};

// A fault on the replies to the version read, the first frame of a link.
ReplyFault lostVersionReply(LostReply how, int times)
{
    ReplyFault f;
    f.channel = 4;
    f.badChecksum = how == BadChecksum;
    f.badTrailer = how == BadTrailer;
    f.silent = how == NoReply;
    f.times = times;
    return f;
}

struct Edit
{
    std::function<void()> apply;
    std::function<bool(const EmulatedUnit &)> arrived;
};

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(ReplyFault)
Q_DECLARE_METATYPE(QList<ReplyFault>)

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void readOfEverythingThenStatusPolling()
    {
        EmulatedLink fx;
        QVERIFY(fx.start());
        QSignalSpy progress(fx.link, &DataCommunication::submitPersent);
        QSignalSpy overlay(fx.link, &DataCommunication::showProcessBar);
        QVERIFY(fx.waitForRead(Unit::First));
        const QList<LoggedFrame> polls = nextFrames(fx.device, 4);

        const QStringList log = texts(fx.device.frames());
        QCOMPARE(log.mid(0, 28), QStringList { version1 } + readAllMainTexts());
        QCOMPARE(texts(polls), repeated(4, status1));
        QList<int> oneTo27;
        for (int i = 1; i <= 27; ++i)
            oneTo27 << i;
        QCOMPARE(values(progress), oneTo27);
        QCOMPARE(fx.link->progressCounter(), 26);
        QCOMPARE(overlay.count(), 1);
        QCOMPARE(overlay.first().first().toBool(), true);
        for (const LoggedFrame &f : fx.device.frames())
            QVERIFY(f.checksumOk);

        const EmulatedUnit unit = fx.device.unit(1);
        for (int ch = 0; ch < 12; ++ch) {
            QCOMPARE(raw(currentImage.outputs[ch]), raw(unit.outputs[ch]));
            QCOMPARE(raw(shadowImage.outputs[ch]), raw(unit.outputs[ch]));
        }
        QCOMPARE(raw(systemBlock).toHex(), raw(unit.system).toHex());
        QCOMPARE(raw(systemShadow).toHex(), raw(unit.system).toHex());
        QCOMPARE(QByteArray(currentImage.header.effectName, 13), QByteArray(unit.effectName, 13));
        for (int p = 0; p < 6; ++p)
            QCOMPARE(QByteArray(userPresets[p].header.effectName, 13),
                QByteArray(unit.presets[p].name, 13));
        QCOMPARE(mcuVersion, QStringLiteral("VOVA-RI1.07"));
        for (int i = 0; i < 30; ++i)
            QCOMPARE(lampData[i], quint32(unit.status[i]));
    }

    void editsReachTheDevice_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("frame");
        QTest::newRow("band gain") << Edit { [] { currentImage.outputs[2].bands[5].gain = 655; },
            [](const EmulatedUnit &u) { return u.outputs[2].bands[5].gain == 655; } }
                                   << "W u1 s0 t4 c2 d5";
        QTest::newRow("crossover") << Edit {
            [] { currentImage.outputs[7].crossover.lpFrequency = 9000; },
            [](const EmulatedUnit &u) { return u.outputs[7].crossover.lpFrequency == 9000; }
        } << "W u1 s0 t4 c7 d32";
        QTest::newRow("master volume") << Edit { [] { systemBlock.masterVolume = 12; },
            [](const EmulatedUnit &u) { return u.system.masterVolume == 12; } }
                                       << "W u1 s0 t9 c5 d0";
        QTest::newRow("role") << Edit { [] { systemBlock.roles[3] = 0x45; },
            [](const EmulatedUnit &u) { return u.system.roles[3] == 0x45; } }
                              << "W u1 s0 t9 c6 d0";
    }

    void editsReachTheDevice()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, frame);
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        fx.device.clearLog();
        edit.apply();
        QTRY_VERIFY_WITH_TIMEOUT(edit.arrived(fx.device.unit(1)), slowMachineLimitMs);
        const QStringList writes = texts(fx.device.frames()).filter(QStringLiteral("W "));
        QCOMPARE(writes.value(0), frame);
    }

    void editDuringTheReadStillReachesTheDevice()
    {
        EmulatedLink fx;
        QVERIFY(fx.start());
        QSignalSpy progress(fx.link, &DataCommunication::submitPersent);
        QSignalSpy read(fx.link, &DataCommunication::reDataOver);
        // Output 0 has been read (16); outputs 5 to 11 are still queued.
        QTRY_VERIFY_WITH_TIMEOUT(values(progress).contains(20), slowMachineLimitMs);
        QCOMPARE(read.count(), 0);
        currentImage.outputs[0].bands[3].gain = 701;
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, slowMachineLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[0].bands[3].gain, uint16_t(701), slowMachineLimitMs);
    }

    void cascadedUnit()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QSignalSpy linked(fx.link, &DataCommunication::sig_linkCasMac);
        QSignalSpy gone(fx.link, &DataCommunication::sig_updateCasMac);
        QSignalSpy read(fx.link, &DataCommunication::reDataOver);
        fx.device.setCascadeLinked(true);
        QTRY_COMPARE_WITH_TIMEOUT(linked.count(), 1, slowMachineLimitMs);

        // What the main window does once the first read is over.
        fx.link->requestVersion(Unit::Cascaded);
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, slowMachineLimitMs);
        QCOMPARE(read.first().first().value<Unit>(), Unit::Cascaded);
        const QStringList log = texts(fx.device.frames());
        const int at = log.indexOf(QStringLiteral("R u2 s0 t9 c4 d0"));
        QVERIFY(at > 0);
        QStringList second;
        for (int sub : { 2, 5, 6, 7, 52, 8, 29, 18 })
            second << QStringLiteral("R u2 s0 t9 c%1 d0").arg(sub);
        for (int ch = 0; ch < 12; ++ch)
            second << QStringLiteral("R u2 s0 t4 c%1 d119").arg(ch);
        // A status read of the first unit may come between the frames of a
        // slow machine: the second unit's frames are what it reads.
        QStringList ofUnit2;
        for (const QString &frame : log.mid(at + 1))
            if (frame.startsWith(QStringLiteral("R u2 ")))
                ofUnit2 << frame;
        QCOMPARE(ofUnit2.mid(0, 20), second);
        const EmulatedUnit unit2 = fx.device.unit(2);
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(raw(currentImage.outputs[12 + ch]), raw(unit2.outputs[ch]));
        QCOMPARE(raw(cascadeSystemBlock).toHex(), raw(unit2.system).toHex());

        cascadePresent = 1; // the main window, on reDataOver(2)
        // The second unit follows the first unit's sources, volumes and master.
        QTRY_COMPARE_WITH_TIMEOUT(raw(fx.device.unit(2).system, 0, 16),
            raw(fx.device.unit(1).system, 0, 16), slowMachineLimitMs);
        fx.device.clearLog();
        const QList<LoggedFrame> polls = nextFrames(fx.device, 6);
        QCOMPARE(polls.size(), 6);
        for (int i = 1; i < polls.size(); ++i) {
            QCOMPARE(frameText(polls[i]).left(4), QStringLiteral("R u%1").arg(polls[i].unit));
            QVERIFY(polls[i].unit != polls[i - 1].unit);
        }

        fx.device.setCascadeLinked(false);
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, slowMachineLimitMs);
        QCOMPARE(cascadePresent, quint8(0));
        fx.device.clearLog();
        const QList<LoggedFrame> after = nextFrames(fx.device, 5);
        QCOMPARE(texts(after.mid(1)), repeated(4, status1));
    }

    // A master volume edit while cascaded: each unit is sent the master group
    // once, and then the status is polled again.
    void masterVolumeEditGoesToEachUnitOnce()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QVERIFY(fx.linkCascade());
        // The second unit has been brought to the first unit's sources and
        // master, and the detector has nothing more to send.
        QTRY_COMPARE_WITH_TIMEOUT(raw(fx.device.unit(2).system, 0, 16),
            raw(fx.device.unit(1).system, 0, 16), slowMachineLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            texts(nextFrames(fx.device, 2)).filter(QStringLiteral("W ")).isEmpty(),
            slowMachineLimitMs);
        fx.device.clearLog();
        systemBlock.masterVolume = 20;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(2).system.masterVolume, uint16_t(20), slowMachineLimitMs);
        nextFrames(fx.device, 4);
        const QStringList log = texts(fx.device.frames());
        QCOMPARE(log.filter(QStringLiteral("W ")),
            (QStringList {
                QStringLiteral("W u2 s0 t9 c5 d0"), QStringLiteral("W u1 s0 t9 c5 d0") }));
        QCOMPARE(fx.device.unit(1).system.masterVolume, uint16_t(20));
    }

    // A second unit that appears after edits: its own current slot and
    // device data are read into its block, the first unit's stay as they are.
    void cascadedUnitAfterEditsIsReadWhole()
    {
        EmulatedLink fx;
        fx.device.editUnit(2, [](EmulatedUnit &u) { u.system.currentPreset = 5; });
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QCOMPARE(int(systemBlock.currentPreset), 2);
        // An EQ edit leaves no slot current, on the device too.
        currentImage.outputs[3].bands[4].gain = 633;
        QTRY_COMPARE_WITH_TIMEOUT(
            int(fx.device.unit(1).system.currentPreset), 0, slowMachineLimitMs);

        QVERIFY(fx.linkCascade());
        const EmulatedUnit unit1 = fx.device.unit(1);
        const EmulatedUnit unit2 = fx.device.unit(2);
        QCOMPARE(int(cascadeSystemBlock.currentPreset), 5);
        QCOMPARE(int(cascadeSystemShadow.currentPreset), 5);
        QCOMPARE(ownSystemBytes(cascadeSystemBlock), ownSystemBytes(unit2.system));
        QCOMPARE(ownSystemBytes(cascadeSystemShadow), ownSystemBytes(unit2.system));
        QCOMPARE(int(systemBlock.currentPreset), 0);
        QCOMPARE(raw(systemBlock).toHex(), raw(unit1.system).toHex());
        QCOMPARE(QByteArray(currentImage.header.effectName, 13), QByteArray(unit1.effectName, 13));
    }

    // The device takes its factory defaults: every unit that answered the
    // reset is read again as at the link, under the loading overlay, and
    // what the application holds is what the device holds.
    void factoryResetReadsTheUnitsAgain_data()
    {
        QTest::addColumn<bool>("cascade");
        QTest::newRow("one unit") << false;
        QTest::newRow("with a cascaded unit") << true;
    }

    void factoryResetReadsTheUnitsAgain()
    {
        QFETCH(bool, cascade);
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        if (cascade)
            QVERIFY(fx.linkCascade());
        QSignalSpy overlay(fx.link, &DataCommunication::showProcessBar);
        QSignalSpy progress(fx.link, &DataCommunication::submitPersent);
        QSignalSpy read(fx.link, &DataCommunication::reDataOver);
        factoryResetRequest = 1;
        const int units = cascade ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), units, slowMachineLimitMs);
        QCOMPARE(fx.device.factoryResets(), units);
        QCOMPARE(read.first().first().value<Unit>(), Unit::First);
        QCOMPARE(read.last().first().value<Unit>(), cascade ? Unit::Cascaded : Unit::First);
        const int frames = cascade ? 27 + 20 : 27;
        QCOMPARE(values(overlay), QList<int> { 1 });
        QList<int> oneToAll;
        for (int i = 1; i <= frames; ++i)
            oneToAll << i;
        QCOMPARE(values(progress), oneToAll);
        QCOMPARE(fx.link->progressCounter(), frames - 1);

        const EmulatedUnit unit1 = fx.device.unit(1);
        const EmulatedUnit unit2 = fx.device.unit(2);
        QCOMPARE(QByteArray(unit1.effectName, 9), QByteArray("Factory 1"));
        for (int ch = 0; ch < 12 * units; ++ch) {
            const OutputRecord &held = ch < 12 ? unit1.outputs[ch] : unit2.outputs[ch - 12];
            QCOMPARE(raw(currentImage.outputs[ch]), raw(held));
            QCOMPARE(raw(shadowImage.outputs[ch]), raw(held));
        }
        QCOMPARE(raw(systemBlock).toHex(), raw(unit1.system).toHex());
        QCOMPARE(raw(systemShadow).toHex(), raw(unit1.system).toHex());
        QCOMPARE(QByteArray(currentImage.header.effectName, 13), QByteArray(unit1.effectName, 13));
        if (cascade) {
            QCOMPARE(ownSystemBytes(cascadeSystemBlock), ownSystemBytes(unit2.system));
            QCOMPARE(ownSystemBytes(cascadeSystemShadow), ownSystemBytes(unit2.system));
        }

        // An edit now sends the edit and nothing the device held before.
        currentImage.outputs[5].bands[7].gain = 644;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[5].bands[7].gain, uint16_t(644), slowMachineLimitMs);
        QTest::qWait(300);
        for (int ch = 0; ch < 12 * units; ++ch) {
            const EmulatedUnit u = fx.device.unit(ch < 12 ? 1 : 2);
            QCOMPARE(raw(u.outputs[ch % 12]), raw(currentImage.outputs[ch]));
        }
        QCOMPARE(raw(fx.device.unit(1).system).toHex(), raw(systemBlock).toHex());
    }

    void presetSlots()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QSignalSpy read(fx.link, &DataCommunication::reDataOver);
        QSignalSpy allRead(fx.link, &DataCommunication::readOutAllData);

        // Store: the page has copied the data and the name into slot 3.
        for (int ch = 0; ch < 12; ++ch)
            userPresets[2].outputs[ch] = currentImage.outputs[ch];
        std::memcpy(userPresets[2].header.effectName, "Mine           ", 16);
        presetSlot = 3;
        presetOpPending = 1;
        storePresetRequest = 1;
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(fx.device.unit(1).presets[2].name, 16),
            QByteArray("Mine           ", 16), slowMachineLimitMs);
        QTRY_COMPARE_WITH_TIMEOUT(raw(fx.device.unit(1).presets[2].outputs[11]),
            raw(currentImage.outputs[11]), slowMachineLimitMs);
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(raw(fx.device.unit(1).presets[2].outputs[ch]), raw(currentImage.outputs[ch]));

        // Recall of slot 4 into the current data.
        presetSlot = 4;
        presetOpPending = 1;
        recallPresetRequest = 1;
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, slowMachineLimitMs);
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(raw(currentImage.outputs[ch]), raw(fx.device.unit(1).presets[3].outputs[ch]));

        // Delete of slot 5: the page has cleared its name.
        std::memcpy(userPresets[4].header.effectName, "               ", 16);
        deletedPresetSlot = 5;
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(fx.device.unit(1).presets[4].name, 16),
            QByteArray("               ", 16), slowMachineLimitMs);

        // Read of every slot.
        for (DataImage &slot : userPresets)
            std::memset(slot.outputs, 0, sizeof slot.outputs);
        readPresetsRequest = 1;
        QTRY_COMPARE_WITH_TIMEOUT(allRead.count(), 1, slowMachineLimitMs);
        for (int p = 0; p < 6; ++p)
            for (int ch = 0; ch < 12; ++ch)
                QCOMPARE(
                    raw(userPresets[p].outputs[ch]), raw(fx.device.unit(1).presets[p].outputs[ch]));
    }

    // The slot loses its name first and gets the new one after its records.
    void slotSaveNamesTheSlotLast()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        for (int ch = 0; ch < 12; ++ch)
            userPresets[1].outputs[ch] = currentImage.outputs[ch];
        std::memcpy(userPresets[1].header.effectName, "Mine", 5);
        fx.device.clearLog();
        presetSlot = 2;
        presetOpPending = 1;
        storePresetRequest = 1;
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(fx.device.unit(1).presets[1].name, 5),
            QByteArray("Mine", 5), slowMachineLimitMs);
        QCOMPARE(fx.link->unsavedSlot(), 0);
        QStringList writes = texts(fx.device.frames()).filter(QStringLiteral("W "));
        QStringList expected { "W u1 s2 t9 c0 d0", "W u1 s0 t9 c0 d0" };
        for (int ch = 0; ch < 12; ++ch)
            expected << QStringLiteral("W u1 s2 t4 c%1 d0").arg(ch);
        expected << "W u1 s2 t9 c0 d0";
        QCOMPARE(writes.mid(0, expected.size()), expected);
        const QList<LoggedFrame> frames = fx.device.frames();
        for (const LoggedFrame &f : frames) {
            if (frameText(f) == expected.first()) {
                QCOMPARE(f.data, QByteArray(16, '\0'));
                break;
            }
        }
    }

    // The link ends in the middle of a slot save: the slot never shows the
    // new name over records that are not all new, and the save is known to
    // be incomplete.
    void slotSaveCutShortLeavesNoNewNameOverOldRecords_data()
    {
        QTest::addColumn<ReplyFault>("cut");
        QTest::addColumn<int>("newRecords");
        ReplyFault atRecord;
        atRecord.command = 0xA1;
        atRecord.type = 4;
        atRecord.removeDevice = true;
        for (int k : { 0, 5, 11 }) {
            atRecord.after = k;
            QTest::addRow("before record %d", k) << atRecord << k;
        }
        ReplyFault atName;
        atName.command = 0xA1;
        atName.type = 9;
        atName.channel = 0;
        atName.removeDevice = true;
        atName.after = 2; // the blank name and the current effect name went out
        QTest::newRow("before the new name") << atName << 12;
    }

    void slotSaveCutShortLeavesNoNewNameOverOldRecords()
    {
        QFETCH(ReplyFault, cut);
        QFETCH(int, newRecords);
        EmulatedLink fx;
        QVERIFY(fx.start(300, 250, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        const EmulatedUnit before = fx.device.unit(1);
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        for (int ch = 0; ch < 12; ++ch) {
            userPresets[3].outputs[ch] = currentImage.outputs[ch];
            userPresets[3].outputs[ch].gain = uint16_t(300 + ch);
        }
        std::memcpy(userPresets[3].header.effectName, "Mine", 5);
        fx.device.addFault(cut);
        presetSlot = 4;
        presetOpPending = 1;
        storePresetRequest = 1;
        QVERIFY(closed.wait(slowMachineLimitMs));
        QCOMPARE(fx.link->unsavedSlot(), 4);

        const EmulatedSlot slot = fx.device.unit(1).presets[3];
        QCOMPARE(QByteArray(slot.name, 16), QByteArray(16, '\0'));
        for (int ch = 0; ch < 12; ++ch) {
            const OutputRecord &expected
                = ch < newRecords ? userPresets[3].outputs[ch] : before.presets[3].outputs[ch];
            QCOMPARE(raw(slot.outputs[ch]), raw(expected));
        }
    }

    void resendRepeatsTheIdenticalFrame()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        ReplyFault fault;
        fault.command = 0xA1;
        fault.type = 4;
        fault.resends = 3;
        fx.device.addFault(fault);
        fx.device.clearLog();
        currentImage.outputs[6].bands[9].gain = 612;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[6].bands[9].gain, uint16_t(612), slowMachineLimitMs);
        const QList<LoggedFrame> frames = fx.device.frames();
        QList<QByteArray> writes;
        for (const LoggedFrame &f : frames)
            if (f.command == 0xA1 && f.type == 4)
                writes << f.raw;
        QCOMPARE(writes.size(), 4);
        QCOMPARE(writes.count(writes.first()), 4);
    }

    // A device that asks for a frame again and answers nothing else past the
    // bound is lost; one that answers in between is not. With a bound of 0 a
    // frame may be asked for again once (that starts its time) but not twice:
    // the pause after every transaction lies between the two.
    void resendRequestsAreBoundedInTime_data()
    {
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<QList<ReplyFault>>("faults");
        QTest::addColumn<bool>("lost");
        ReplyFault statusRead;
        statusRead.command = 0xA2;
        statusRead.type = 9;
        statusRead.channel = 3;
        ReplyFault forEver;
        forEver.resends = ReplyFault::resendForEver;
        ReplyFault twice = statusRead;
        twice.resends = 2;
        // Each status read of three in turn asked for again once: a fault
        // skips the frames its predecessor's resend and answer took.
        QList<ReplyFault> onceEach;
        for (int after : { 0, 2, 4 }) {
            ReplyFault f = statusRead;
            f.resends = 1;
            f.after = after;
            onceEach << f;
        }
        QTest::newRow("every frame asked for again, for ever") << 300 << QList { forEver } << true;
        QTest::newRow("one frame asked for again twice") << 0 << QList { twice } << true;
        QTest::newRow("three frames in turn asked for again once each") << 0 << onceEach << false;
    }

    void resendRequestsAreBoundedInTime()
    {
        QFETCH(int, limitMs);
        QFETCH(QList<ReplyFault>, faults);
        QFETCH(bool, lost);
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        fx.link->resendLimitMs = limitMs;
        QVERIFY(fx.waitForRead(Unit::First));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        fx.device.clearLog();
        for (const ReplyFault &f : faults)
            fx.device.addFault(f);
        if (lost) {
            QVERIFY(closed.wait(slowMachineLimitMs));
            const QList<LoggedFrame> frames = fx.device.frames();
            QTest::qWait(300);
            // The frame the device kept asking for went out again, and
            // nothing after it.
            QCOMPARE(fx.device.frames().size(), frames.size());
            QVERIFY(frames.size() >= 2);
            QCOMPARE(frames[frames.size() - 2].raw, frames.last().raw);
            QCOMPARE(closed.count(), 1);
            QCOMPARE(closed.first().first().toBool(), true);
        } else {
            // Three frames asked for again, each answered, and then some.
            QTRY_VERIFY_WITH_TIMEOUT(
                texts(fx.device.frames()).count(status1) >= 12, slowMachineLimitMs);
            QCOMPARE(closed.count(), 0);
        }
    }

    void replyLayouts_data()
    {
        QTest::addColumn<ReplyFault>("fault");
        ReplyFault f;
        f.channel = 4;
        ReplyFault split = f;
        split.splitSync = true;
        ReplyFault late = f;
        late.lateStart = 40;
        ReplyFault last = f;
        last.lateStart = 63;
        ReplyFault junk = f;
        junk.junkReports = 3;
        ReplyFault zeros = f;
        zeros.zeroReports = 3;
        QTest::newRow("sync bytes split across reports") << split;
        QTest::newRow("frame starting late in a report") << late;
        QTest::newRow("sync byte at the end of a report") << last;
        QTest::newRow("junk reports first") << junk;
        QTest::newRow("all-zero reports first") << zeros;
    }

    void replyLayouts()
    {
        QFETCH(ReplyFault, fault);
        EmulatedLink fx;
        fx.device.addFault(fault);
        QVERIFY(fx.start());
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        QVERIFY(fx.waitForRead(Unit::First));
        QCOMPARE(closed.count(), 0);
    }

    void faultsEndTheLinkOnce_data()
    {
        QTest::addColumn<ReplyFault>("fault");
        QTest::addColumn<bool>("afterRead");
        const ReplyFault badSum = lostVersionReply(BadChecksum, 1000);
        const ReplyFault badTrailer = lostVersionReply(BadTrailer, 1000);
        const ReplyFault silent = lostVersionReply(NoReply, 1000);
        ReplyFault removal;
        removal.channel = 3;
        removal.removeDevice = true;
        ReplyFault removalInWrite;
        removalInWrite.command = 0xA1;
        removalInWrite.removeDevice = true;
        ReplyFault removalMidFrame;
        removalMidFrame.command = 0xA1;
        removalMidFrame.type = 4;
        removalMidFrame.removeMidFrame = true;
        // Every all-zero report costs a pause, together longer than the limit.
        ReplyFault tooSlow;
        tooSlow.channel = 4;
        tooSlow.zeroReports = 60;
        QTest::newRow("bad checksum on every send") << badSum << false;
        QTest::newRow("bad trailer on every send") << badTrailer << false;
        QTest::newRow("no reply to any send") << silent << false;
        QTest::newRow("removal during a status read") << removal << true;
        QTest::newRow("removal during a write") << removalInWrite << true;
        QTest::newRow("removal between the reports of a frame") << removalMidFrame << true;
        QTest::newRow("no complete reply within the transaction limit") << tooSlow << false;
    }

    void faultsEndTheLinkOnce()
    {
        QFETCH(ReplyFault, fault);
        QFETCH(bool, afterRead);
        EmulatedLink fx;
        if (!afterRead)
            fx.device.addFault(fault);
        QVERIFY(fx.start(300, 250));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        if (afterRead) {
            QVERIFY(fx.waitForRead(Unit::First));
            fx.device.addFault(fault);
            // Something to write, whole records among it.
            presetOpPending = 1;
            downloadOutputsRequest = 1;
        }
        QVERIFY(closed.wait(slowMachineLimitMs));
        const int frames = fx.device.frames().size();
        QTest::qWait(800);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(fx.device.frames().size(), frames);
    }

    // A reply lost on the way costs an extra send of the identical frame,
    // at most two; then the link is lost.
    void lostRepliesAreSentAgain_data()
    {
        QTest::addColumn<ReplyFault>("fault");
        QTest::addColumn<int>("sends");
        QTest::addColumn<bool>("lost");
        for (int times : { 1, 2, 3 }) {
            const int sends = std::min(times + 1, 3);
            const bool lost = times == 3;
            QTest::addRow("bad checksum %d times", times)
                << lostVersionReply(BadChecksum, times) << sends << lost;
            QTest::addRow("bad trailer %d times", times)
                << lostVersionReply(BadTrailer, times) << sends << lost;
            QTest::addRow("no reply %d times", times)
                << lostVersionReply(NoReply, times) << sends << lost;
        }
    }

    void lostRepliesAreSentAgain()
    {
        QFETCH(ReplyFault, fault);
        QFETCH(int, sends);
        QFETCH(bool, lost);
        EmulatedLink fx;
        fx.device.addFault(fault);
        QVERIFY(fx.start(600, 500));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        QSignalSpy read(fx.link, &DataCommunication::reDataOver);
        if (lost)
            QVERIFY(closed.wait(slowMachineLimitMs));
        else
            QVERIFY(read.wait(slowMachineLimitMs));
        const QList<LoggedFrame> frames = fx.device.frames();
        QCOMPARE(texts(frames.mid(0, sends + 1)).count(version1), sends);
        for (int i = 1; i < sends; ++i)
            QCOMPARE(frames[i].raw, frames[0].raw);
        QCOMPARE(closed.count(), lost ? 1 : 0);
    }

    // A status reply so late that the read went out again: its first answer
    // ends that transaction, and the second must not be taken for the answer
    // to the next frame, here a write the device asks to have again.
    void lateReplyIsNotTakenForTheNextFrame()
    {
        ReplyFault lateStatus;
        lateStatus.command = 0xA2;
        lateStatus.type = 9;
        lateStatus.channel = 3;
        lateStatus.delayMs = 800; // the read goes again after 500 ms
        ReplyFault writeAgain;
        writeAgain.command = 0xA1;
        writeAgain.type = 4;
        writeAgain.resends = 1;
        EmulatedLink fx;
        fx.device.addFault(lateStatus);
        fx.device.addFault(writeAgain);
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        // Both answers to the first status read have been read by now.
        QTRY_VERIFY_WITH_TIMEOUT(texts(fx.device.frames()).count(status1) >= 4, slowMachineLimitMs);
        fx.device.clearLog();
        currentImage.outputs[6].bands[9].gain = 612;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[6].bands[9].gain, uint16_t(612), slowMachineLimitMs);
        const QStringList writes = texts(fx.device.frames()).filter(QStringLiteral("W u1 s0 t4"));
        QCOMPARE(writes, repeated(2, QStringLiteral("W u1 s0 t4 c6 d9")));
    }

    // A damaged reply followed by a good copy, then the answer to the resend:
    // one answer too many. Every later status reply stored must still be
    // the answer to the latest status read, and the link stays up through
    // frames of other kinds.
    void surplusRepliesDoNotPileUp_data()
    {
        QTest::addColumn<ReplyFault>("fault");
        ReplyFault f;
        f.command = 0xA2;
        f.type = 9;
        f.channel = 3;
        f.goodCopy = true;
        ReplyFault sum = f;
        sum.badChecksum = true;
        ReplyFault trailer = f;
        trailer.badTrailer = true;
        QTest::newRow("bad checksum") << sum;
        QTest::newRow("bad trailer") << trailer;
    }

    void surplusRepliesDoNotPileUp()
    {
        QFETCH(ReplyFault, fault);
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        fx.device.setStatusStamp(true);
        // Three times, a few status reads apart (a resend is a status read too).
        for (int after : { 0, 4, 8 }) {
            fault.after = after;
            fx.device.addFault(fault);
        }
        // The status reply is stored in the GUI thread, which runs the change
        // detector too: while it is stored no further status read can go out.
        QList<QPair<int, int>> stamps; // stored, status reads received
        QObject::connect(fx.link, &DataCommunication::reLampDataOver, [&](Unit unit) {
            if (unit != Unit::First)
                return;
            const int reads = texts(fx.device.frames()).count(status1);
            stamps.append({ int(lampData[statusBytesMax - 1]), reads & 0xFF });
        });
        QTRY_VERIFY_WITH_TIMEOUT(stamps.size() >= 20, slowMachineLimitMs);
        for (const auto &stamp : qAsConst(stamps))
            QCOMPARE(stamp.first, stamp.second);

        currentImage.outputs[1].bands[2].gain = 611;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[1].bands[2].gain, uint16_t(611), slowMachineLimitMs);
        stamps.clear();
        QTRY_VERIFY_WITH_TIMEOUT(stamps.size() >= 5, slowMachineLimitMs);
        for (const auto &stamp : qAsConst(stamps))
            QCOMPARE(stamp.first, stamp.second);
        QCOMPARE(closed.count(), 0);
    }

    // Data of no known type: the frame goes out three times, is then dropped,
    // and three frames dropped in a row end the link.
    void repliesOfUnknownTypeDoNotStallTheLink_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("statusReads");
        QTest::addColumn<bool>("lost");
        QTest::newRow("one frame dropped") << 3 << 4 << false;
        QTest::newRow("every answer") << 1000 << 9 << true;
    }

    void repliesOfUnknownTypeDoNotStallTheLink()
    {
        QFETCH(int, times);
        QFETCH(int, statusReads);
        QFETCH(bool, lost);
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        QSignalSpy lamps(fx.link, &DataCommunication::reLampDataOver);
        ReplyFault fault;
        fault.channel = 3;
        fault.unknownType = 7;
        fault.times = times;
        fx.device.addFault(fault);
        fx.device.clearLog();
        if (lost) {
            QVERIFY(closed.wait(slowMachineLimitMs));
            QTest::qWait(300);
            QCOMPARE(texts(fx.device.frames()), repeated(statusReads, status1));
        } else {
            lamps.clear();
            QTRY_VERIFY_WITH_TIMEOUT(!lamps.isEmpty(), slowMachineLimitMs);
            QCOMPARE(texts(fx.device.frames()).mid(0, statusReads), repeated(statusReads, status1));
        }
        QCOMPARE(closed.count(), lost ? 1 : 0);
    }

    void versionOfAnotherFamilyEndsTheLinkBeforeAnyRead()
    {
        EmulatedLink fx;
        fx.device.setVersion(QStringLiteral("VOVA-RJ1.00"));
        QVERIFY(fx.start());
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        QVERIFY(closed.wait(slowMachineLimitMs));
        QTest::qWait(300);
        QCOMPARE(texts(fx.device.frames()), QStringList { version1 });
        QCOMPARE(closed.count(), 1);
        QVERIFY(mcuVersion.isEmpty());
    }

    void requestsLeftFromBeforeAreNotSent()
    {
        EmulatedLink fx;
        factoryResetRequest = 1;
        effectNameRequest = 1;
        deletedPresetSlot = 2;
        readPresetsRequest = 1;
        presetOpPending = 1;
        downloadAllRequest = 1;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        nextFrames(fx.device, 4);
        QCOMPARE(texts(fx.device.frames()).value(0), version1);
        QCOMPARE(texts(fx.device.frames()).filter(QStringLiteral("W ")), QStringList {});
        QCOMPARE(fx.device.factoryResets(), 0);
    }

    void idleLinkPollsEverySecondTransaction()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 30));
        QVERIFY(fx.waitForRead(Unit::First));
        nextFrames(fx.device, 1);
        const QList<LoggedFrame> polls = nextFrames(fx.device, 6);
        QCOMPARE(texts(polls), repeated(6, status1));
        // A pass of the detector is a transaction with its pause too.
        for (int i = 1; i < polls.size(); ++i)
            QVERIFY2(polls[i].firstReportNs - polls[i - 1].firstReportNs >= 58'000'000,
                qPrintable(QString::number(polls[i].firstReportNs - polls[i - 1].firstReportNs)));
    }

    void stopEndsABlockedReadAndClosesAfterIt()
    {
        EmulatedLink fx;
        fx.device.setSilent(true);
        QVERIFY(fx.start(60000, 60000));
        QSignalSpy closed(fx.link, &DataCommunication::USB_Closed);
        QVERIFY(fx.device.waitForFrames(1, slowMachineLimitMs));
        QTest::qWait(100); // the thread is waiting for the reply now
        fx.link->stop();
        closeDevice();
        QVERIFY(fx.link->wait(slowMachineLimitMs));
        QCOMPARE(fx.device.openHandles(), 0);
        QVERIFY(!fx.device.closedDuringTransfer());
        QCOMPARE(closed.count(), 0);
    }

    void stopSendsNothingMore()
    {
        EmulatedLink fx;
        QVERIFY(fx.start());
        QSignalSpy progress(fx.link, &DataCommunication::submitPersent);
        QTRY_VERIFY_WITH_TIMEOUT(values(progress).contains(5), slowMachineLimitMs);
        fx.link->stop();
        QVERIFY(fx.link->wait(slowMachineLimitMs));
        const int sent = fx.device.frames().size();
        QTest::qWait(300);
        QCOMPARE(fx.device.frames().size(), sent);
        QVERIFY(sent < 28);
    }

    void stoppedSessionReachesNoLaterSession()
    {
        EmulatedLink fx;
        QVERIFY(fx.start());
        DataCommunication *first = fx.link;
        QSignalSpy overlay(first, &DataCommunication::showProcessBar);
        QSignalSpy closed(first, &DataCommunication::USB_Closed);
        QSignalSpy read(first, &DataCommunication::reDataOver);
        QSignalSpy lamps(first, &DataCommunication::reLampDataOver);
        // Let the version reply arrive while the GUI thread is busy.
        QVERIFY(fx.device.waitForFrames(1, slowMachineLimitMs));
        QThread::msleep(200);
        first->stop();
        closeDevice();
        fx.link = nullptr;

        QVERIFY(fx.start());
        QVERIFY(fx.waitForRead(Unit::First));
        QCOMPARE(overlay.count(), 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(read.count(), 0);
        QCOMPARE(lamps.count(), 0);
        QCOMPARE(texts(fx.device.frames()).mid(0, 2), (QStringList { version1, version1 }));
        first->wait();
        delete first;
    }
};

TONALYX_TEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
