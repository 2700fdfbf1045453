// Edits that rewrite whole records, against the emulated device with a
// cascaded unit: the device ends holding the current data, a record with
// more than one difference goes in one whole write, and nothing is sent that
// the edit did not set. Also the rename of the effect on the first edit only.

#include "device/channeldefaults.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

constexpr int recordSize = int(sizeof(OutputRecord));
constexpr int groupSize = 8;
constexpr int groupCount = recordSize / groupSize;
constexpr int mixByPassFrom = 264; // groups 33 and 34 go one level a pass
constexpr int mixByPassEnd = 280;

const QString name1 = QStringLiteral("W u1 s0 t9 c0 d0");
const QString name2 = QStringLiteral("W u2 s0 t9 c0 d0");

QByteArray raw(const OutputRecord &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), recordSize);
}

// Frames the change detector takes for a record group by group: one per
// differing group, but one per differing level in groups 33 and 34.
int groupFrames(const OutputRecord &from, const OutputRecord &to)
{
    const QByteArray a = raw(from);
    const QByteArray b = raw(to);
    int frames = 0;
    for (int g = 0; g < groupCount; ++g) {
        const int at = g * groupSize;
        if (at >= mixByPassFrom && at < mixByPassEnd) {
            for (int i = at; i < at + groupSize; ++i)
                frames += a[i] != b[i];
        } else {
            frames += a.mid(at, groupSize) != b.mid(at, groupSize);
        }
    }
    return frames;
}

const OutputRecord &deviceRecord(const EmulatedUnit (&units)[2], int output)
{
    return units[output / 12].outputs[output % 12];
}

// Waits until the device has held the current data of every output for a
// few status reads in a row.
bool settled(EmulatedLink &fx)
{
    auto matches = [&] {
        const EmulatedUnit units[2] = { fx.device.unit(1), fx.device.unit(2) };
        for (int ch = 0; ch < outputChannelCount; ++ch)
            if (raw(deviceRecord(units, ch)) != raw(currentImage.outputs[ch]))
                return false;
        return true;
    };
    return QTest::qWaitFor(
        [&] {
            const QList<LoggedFrame> f = fx.device.frames();
            return f.size() >= 3 && f.last().channel == SubStatus
                && f[f.size() - 3].channel == SubStatus && matches();
        },
        slowMachineLimitMs);
}

using Edit = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestBulkWrites : public QObject
{
    Q_OBJECT
private slots:
    void bulkEditsEndAsGroupByGroup_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("EQ of every channel reset") << Edit(resetAllEqToDefaults);
        QTest::newRow("every band gain of both units") << Edit([] {
            for (OutputRecord &r : currentImage.outputs)
                for (EqBand &b : r.bands)
                    b.gain = uint16_t(b.gain + 1);
        });
        QTest::newRow("input mode switched") << Edit([] {
            setInputModeFlag(!inputModeFlag());
            for (int ch = 0; ch < outputChannelCount; ++ch)
                applyDefaultInputMix(ch);
        });
        QTest::newRow("roles reset") << Edit([] {
            applyDefaultRoles();
            for (int ch = 0; ch < outputChannelCount; ++ch) {
                applyDefaultChannelGain(ch);
                applyDefaultInputMix(ch);
                applyDefaultCrossover(ch);
            }
            clearLinkGroups();
        });
        QTest::newRow("every parameter group reset") << Edit([] {
            resetAllEqToDefaults();
            applyDefaultCrossoverAll();
            resetAllMuteAndGain();
            resetAllDelays();
            resetAllPhaseSettings();
            for (int ch = 0; ch < outputChannelCount; ++ch)
                applyDefaultInputMix(ch);
            clearLinkGroups();
        });
        QTest::newRow("every channel muted") << Edit([] {
            for (OutputRecord &r : currentImage.outputs)
                r.soundOn = 0;
        });
        QTest::newRow("one band of every channel") << Edit([] {
            for (int ch = 0; ch < outputChannelCount; ++ch)
                currentImage.outputs[ch].bands[ch].gain = 650;
        });
    }

    void bulkEditsEndAsGroupByGroup()
    {
        QFETCH(Edit, edit);
        EmulatedLink fx;
        // Locked tuning data: the marker on every channel of the first unit
        // and the password in its channel 0.
        fx.device.editUnit(1, [](EmulatedUnit &u) {
            for (OutputRecord &r : u.outputs)
                r.lockMarker = 0x21;
            std::memcpy(u.outputs[0].password, "abc123", 6);
        });
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        QVERIFY(fx.linkCascade());
        QVERIFY(settled(fx));
        const EmulatedUnit before[2] = { fx.device.unit(1), fx.device.unit(2) };
        fx.device.clearLog();

        edit();
        QVERIFY(settled(fx));

        const QList<LoggedFrame> frames = fx.device.frames();
        for (int ch = 0; ch < outputChannelCount; ++ch) {
            const OutputRecord &old = deviceRecord(before, ch);
            const QByteArray now = raw(currentImage.outputs[ch]);
            const int unit = ch < 12 ? 1 : 2;
            QList<LoggedFrame> writes;
            for (const LoggedFrame &f : frames)
                if (f.command == 0xA1 && f.type == OutputDataType && f.unit == unit
                    && f.channel == ch % 12)
                    writes << f;
            // Every byte sent is the record's new value.
            for (const LoggedFrame &f : writes)
                QCOMPARE(f.data, now.mid(f.dataId * groupSize, f.data.size()));
            const int needed = groupFrames(old, currentImage.outputs[ch]);
            const bool whole = needed > 1;
            QCOMPARE(writes.size(), whole ? 1 : needed);
            for (const LoggedFrame &f : writes)
                QCOMPARE(f.data.size(), whole ? recordSize : groupSize);
        }
        const EmulatedUnit after = fx.device.unit(1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(after.outputs[0].password), 6),
            QByteArray("abc123"));
        for (const OutputRecord &r : after.outputs)
            QCOMPARE(int(r.lockMarker), 0x21);
    }

    // After a factory reset the device holds its factory values whatever the
    // shadows say: a record whose read after the reset was lost goes group
    // by group, each group the edit set, until it has been read again.
    void recordsNotReadSinceAFactoryResetGoGroupByGroup()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        // Its read after the reset is answered with nonsense until dropped.
        ReplyFault lostRead;
        lostRead.command = 0xA2;
        lostRead.type = OutputDataType;
        lostRead.channel = 3;
        lostRead.unknownType = 7;
        lostRead.times = maxExtraSends + 1;
        fx.device.addFault(lostRead);
        factoryResetRequest = 1;
        QVERIFY(fx.waitForRead(Unit::First));
        QCOMPARE(fx.device.factoryResets(), 1);
        const OutputRecord factory = outputRecordTemplate();
        fx.device.editUnit(1, [&](EmulatedUnit &u) { u.outputs[3] = factory; });
        fx.device.clearLog();

        // Gains below any the device was read with: every band changes.
        for (int b = 0; b < outputBandCount; ++b)
            currentImage.outputs[3].bands[b].gain = uint16_t(481 + b);
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[3].bands[30].gain, uint16_t(511), slowMachineLimitMs);
        OutputRecord expected = factory;
        std::memcpy(expected.bands, currentImage.outputs[3].bands, sizeof expected.bands);
        QCOMPARE(raw(fx.device.unit(1).outputs[3]), raw(expected));
        QStringList bandWrites;
        for (int b = 0; b < outputBandCount; ++b)
            bandWrites << QStringLiteral("W u1 s0 t4 c3 d%1").arg(b);
        QCOMPARE(outputWriteTexts(fx.device.frames()), bandWrites);

        // Read again, the record goes whole.
        fx.link->queueRead(OutputDataType, 3, wholeRecordId, 0, 0, Unit::First);
        QTRY_COMPARE_WITH_TIMEOUT(raw(currentImage.outputs[3]), raw(expected), slowMachineLimitMs);
        fx.device.clearLog();
        for (EqBand &b : currentImage.outputs[3].bands)
            b.gain = 610;
        QTRY_COMPARE_WITH_TIMEOUT(
            raw(fx.device.unit(1).outputs[3]), raw(currentImage.outputs[3]), slowMachineLimitMs);
        QCOMPARE(outputWriteTexts(fx.device.frames()), QStringList { "W u1 s0 t4 c3 d0" });
        for (const LoggedFrame &f : fx.device.frames())
            if (f.type == OutputDataType)
                QCOMPARE(f.data.size(), recordSize);
    }

    // Keys typed into a band: each key's band goes out, the new effect name
    // once; a cascaded unit linked later gets it with the next edit.
    void effectNameGoesOutOnceForManyEdits()
    {
        EmulatedLink fx;
        QVERIFY(fx.start(1500, 1000, 5));
        QVERIFY(fx.waitForRead(Unit::First));
        fx.device.clearLog();
        for (int key = 1; key <= 8; ++key) {
            currentImage.outputs[2].bands[5].gain = uint16_t(600 + key);
            QTRY_COMPARE_WITH_TIMEOUT(fx.device.unit(1).outputs[2].bands[5].gain,
                uint16_t(600 + key), slowMachineLimitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(fx.device.unit(1).effectName, 7),
            QByteArray("Custom\0", 7), slowMachineLimitMs);
        QTest::qWait(100);
        QStringList log = frameTexts(fx.device.frames());
        QCOMPARE(log.count(name1), 1);
        QCOMPARE(log.count(QStringLiteral("W u1 s0 t4 c2 d5")), 8);
        // The current slot and the online preset id are cleared once.
        QCOMPARE(log.count(QStringLiteral("W u1 s0 t9 c52 d0")), 1);
        QCOMPARE(log.count(QStringLiteral("W u1 s0 t9 c8 d0")), 1);
        QCOMPARE(int(fx.device.unit(1).system.currentPreset), 0);
        QCOMPARE(int(fx.device.unit(1).system.onlinePresetId), 0);

        QVERIFY(fx.linkCascade());
        fx.device.clearLog();
        currentImage.outputs[14].bands[0].gain = 590;
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(fx.device.unit(2).effectName, 7),
            QByteArray("Custom\0", 7), slowMachineLimitMs);
        currentImage.outputs[1].bands[0].gain = 590;
        QTRY_COMPARE_WITH_TIMEOUT(
            fx.device.unit(1).outputs[1].bands[0].gain, uint16_t(590), slowMachineLimitMs);
        QTest::qWait(100);
        log = frameTexts(fx.device.frames());
        QCOMPARE(log.count(name2), 1);
        QCOMPARE(log.count(name1), 1);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestBulkWrites)
#include "tst_bulkwrites.moc"
