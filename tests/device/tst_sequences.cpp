// The queued sequences and what the replies of the device store.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

// Text form of an expected read frame, in the order unit, slot, type, channel, data id. It has to
// match what frameTexts() produces, as the tests compare the strings literally.
QString rd(int unit, int slot, int type, int ch, int id)
{
    return QStringLiteral("R u%1 s%2 t%3 c%4 d%5").arg(unit).arg(slot).arg(type).arg(ch).arg(id);
}

QString wr(int unit, int slot, int type, int ch, int id)
{
    return QStringLiteral("W u%1 s%2 t%3 c%4 d%5").arg(unit).arg(slot).arg(type).arg(ch).arg(id);
}

// The numbers 1 to n, the usual progress labels of a sequence in which each frame counts as one
// step.
QList<int> oneTo(int n)
{
    QList<int> v;
    for (int i = 1; i <= n; ++i)
        v << i;
    return v;
}

// Builds a version answer padded with zeros to 16 bytes. qMin() keeps the padding from going
// negative for a longer text: 11 characters get 5 zeros, 17 characters get none and are passed on
// whole.
QByteArray versionReply(int unit, const QByteArray &text)
{
    return parsedReply(
        0x53, uint8_t(unit), 0, 9, 4, 0, text + QByteArray(16 - qMin(16, text.size()), '\0'));
}

// Test data whose bytes differ by position and by salt. pattern(8, 1) is 1, 8, 15, 22, 29, 36, 43,
// 50. Since 7 is odd, values repeat only after 256 bytes, so data stored at a shifted offset is
// noticed.
QByteArray pattern(int n, int salt)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + salt) & 0xFF);
    return b;
}

QByteArray recordBytes(const OutputRecord &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}

// Wraps the call to test so that it can be a column of a data table. The type must be declared to
// the meta-type system before addColumn() uses it.
struct Sequence
{
    std::function<void(DataCommunication &)> run;
};

} // namespace

Q_DECLARE_METATYPE(Sequence)

class TestSequences : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestState(); }

    // Each row gives a call to run, the exact frames it must queue, the progress label of each
    // frame and the counter at the end.
    void sequence_data()
    {
        QTest::addColumn<Sequence>("sequence");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<int>("counter");

        // The order of the sub-ids is part of the expectation. Together the read-all has 8 system
        // groups, 7 names and 12 outputs, which makes 27 frames.
        QStringList main;
        for (int sub : { 2, 5, 6, 7, 52, 8, 29, 18 })
            main << rd(1, 0, 9, sub, 0);
        for (int slot = 0; slot <= 6; ++slot)
            main << rd(1, slot, 9, 0, 0);
        // Data id 119 asks for a complete output record in one reply.
        for (int ch = 0; ch < 12; ++ch)
            main << rd(1, 0, 4, ch, 119);
        // An accepted version answer is what starts the read-all. The labels run from 1 to 27
        // while the counter stands at 26 afterwards, unlike the downloads below, where both end on
        // the same number.
        QTest::newRow("read-all of the first unit") << Sequence { [](DataCommunication &l) {
            l.dispatchReply(versionReply(1, "VOVA-RI1.07"));
        } } << main << oneTo(27) << 26;

        // The cascaded unit's system groups are read as the first unit's;
        // the effect names are the first unit's alone.
        QStringList second;
        // Eight system groups and twelve outputs make 20 frames, with the counter again one lower
        // at 19.
        for (int sub : { 2, 5, 6, 7, 52, 8, 29, 18 })
            second << rd(2, 0, 9, sub, 0);
        for (int ch = 0; ch < 12; ++ch)
            second << rd(2, 0, 4, ch, 119);
        QTest::newRow("read-all of the cascaded unit") << Sequence { [](DataCommunication &l) {
            l.dispatchReply(versionReply(2, "VOVA-RI1.07"));
        } } << second << oneTo(20) << 19;

        // The sub-id 5 block is written before and after the records. The first write turns the
        // sound off and the last turns it on again, so the outputs change in silence. That makes 1
        // + 12 + 1 = 14 frames.
        QStringList outputs { wr(1, 0, 9, 5, 0) };
        for (int ch = 0; ch < 12; ++ch)
            outputs << wr(1, 0, 4, ch, 0);
        outputs << wr(1, 0, 9, 5, 0);
        QTest::newRow("download of the outputs") << Sequence { [](DataCommunication &l) {
            downloadOutputsRequest = 1;
            l.DownPresetFile();
        } } << outputs << oneTo(14) << 14;

        // The two units are silenced in the same step, so both frames carry label 1 and p starts
        // from there.
        QStringList all { wr(1, 0, 9, 5, 0), wr(2, 0, 9, 5, 0) };
        QList<int> allProgress { 1, 1 };
        int p = 1;
        // Seven system groups for each of the two units take the labels from 2 to 15. Sub-id 18 is
        // read in the read-all but not written here.
        for (int unit : { 1, 2 })
            for (int sub : { 2, 5, 6, 7, 52, 8, 29 }) {
                all << wr(unit, 0, 9, sub, 0);
                allProgress << ++p;
            }
        for (int slot = 0; slot <= 6; ++slot) {
            // Slot 0 holds the current data and gets no name frame. The names of slots 1 to 6 go
            // to the first unit alone.
            if (slot > 0) {
                all << wr(1, slot, 9, 0, 0);
                allProgress << ++p;
            }
            // The units alternate within each channel. Seven slots of 24 records and six names are
            // 174 frames, so the labels reach 15 + 174 = 189.
            for (int ch = 0; ch < 12; ++ch)
                for (int unit : { 1, 2 }) {
                    all << wr(unit, slot, 4, ch, 0);
                    allProgress << ++p;
                }
        }
        // Turning the sound on again is one shared step for both units, label 190, which is also
        // the final counter.
        all << wr(1, 0, 9, 5, 0) << wr(2, 0, 9, 5, 0);
        allProgress << 190 << 190;
        QTest::newRow("download of everything with a cascade")
            << Sequence { [](DataCommunication &l) {
                   // The globals are set inside the lambda because the _data function runs once
                   // for all rows; a value set there directly would not belong to one row.
                   cascadePresent = 1;
                   downloadAllRequest = 1;
                   l.DownPresetFile();
               } }
            << all << allProgress << 190;

        // Six slots of twelve channels on two units give 144 frames.
        QStringList presets;
        for (int slot = 1; slot <= 6; ++slot)
            for (int ch = 0; ch < 12; ++ch)
                presets << rd(1, slot, 4, ch, 119) << rd(2, slot, 4, ch, 119);
        QTest::newRow("read of all presets with a cascade") << Sequence { [](DataCommunication &l) {
            cascadePresent = 1;
            l.GetAllUserProgroms();
        } } << presets << oneTo(144) << 144;

        // The slot's name is blanked first and written after the records.
        QStringList store { wr(1, 2, 9, 0, 0), wr(2, 2, 9, 0, 0), wr(1, 0, 9, 0, 0),
            wr(2, 0, 9, 0, 0) };
        // Four name frames, 24 records and two final names add up to the 30 steps.
        for (int ch = 0; ch < 12; ++ch)
            store << wr(1, 2, 4, ch, 0) << wr(2, 2, 4, ch, 0);
        store << wr(1, 2, 9, 0, 0) << wr(2, 2, 9, 0, 0);
        QTest::newRow("store in slot 2 with a cascade") << Sequence { [](DataCommunication &l) {
            cascadePresent = 1;
            presetSlot = 2;
            l.DownMCUPreset();
        } } << store << oneTo(30) << 30;

        // A recall reads the slot's records with data id 0, not 119. That id tells the replies of
        // a recall, which go into the current data, from those of a plain read of the slot.
        QStringList recall { wr(1, 0, 9, 5, 0) };
        for (int ch = 0; ch < 12; ++ch)
            recall << rd(1, 3, 4, ch, 0);
        // The current name is written after the records, and the sound comes back on last.
        recall << wr(1, 0, 9, 0, 0) << wr(1, 0, 9, 5, 0);
        QTest::newRow("recall of slot 3") << Sequence { [](DataCommunication &l) {
            presetSlot = 3;
            l.UpMCUPreset();
        } } << recall << oneTo(15) << 15;

        QStringList recallCurrent;
        for (int ch = 0; ch < 12; ++ch)
            recallCurrent << rd(1, 0, 4, ch, 0);
        QTest::newRow("recall of slot 0: no sound off, no name")
            << Sequence { [](DataCommunication &l) {
                   presetSlot = 0;
                   l.UpMCUPreset();
               } }
            << recallCurrent << oneTo(12) << 12;

        // Each unit gets three writes: the slot's name, the current name and sub-id 52. A delete
        // takes no part in the progress display, so the labels and the counter stay 0.
        QTest::newRow("delete of slot 5 with a cascade")
            << Sequence { [](DataCommunication &l) {
                   cascadePresent = 1;
                   l.DelPGGroupID(5);
               } }
            << QStringList { wr(1, 5, 9, 0, 0), wr(1, 0, 9, 0, 0), wr(1, 0, 9, 52, 0),
                   wr(2, 5, 9, 0, 0), wr(2, 0, 9, 0, 0), wr(2, 0, 9, 52, 0) }
            << QList<int> { 0, 0, 0, 0, 0, 0 } << 0;
    }

    // Runs one row against a fresh link and inspects the queue, so frames, order and labels are
    // checked without a device.
    void sequence()
    {
        QFETCH(Sequence, sequence);
        QFETCH(QStringList, frames);
        QFETCH(QList<int>, progress);
        QFETCH(int, counter);
        DataCommunication link;
        sequence.run(link);
        QCOMPARE(frameTexts(link.queuedFrames()), frames);
        QCOMPARE(link.queuedProgress(), progress);
        QCOMPARE(link.progressCounter(), counter);
    }

    // Compares the sub-id 5 frames at both ends of a download byte by byte. They must differ only
    // in the sound byte and still carry the user's volume.
    void soundIsOffDuringADownload()
    {
        systemBlock.masterVolume = 12;
        systemShadow = systemBlock;
        downloadOutputsRequest = 1;
        DataCommunication link;
        QSignalSpy queued(&link, &DataCommunication::sendDownPresetFile);
        link.DownPresetFile();
        const QList<QByteArray> frames = link.queuedFrames();
        // Byte 14 of the block is data byte 6 of a sub-id 5 frame.
        QCOMPARE(frames.first().mid(14, 8).toHex(), QByteArray("0c00003700640000"));
        QCOMPARE(frames.last().mid(14, 8).toHex(), QByteArray("0c00003700640100"));
        // The start of the download is announced once, with the argument true.
        QCOMPARE(queued.count(), 1);
        QCOMPARE(queued.first().first().toBool(), true);
    }

    // A unit is accepted when the first nine characters, "VOVA-RI1.", match. What is kept of the
    // text is at most eleven characters; an empty result in the second column means refused.
    void versionFamily_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("expected") << QByteArray("VOVA-RI1.00") << "VOVA-RI1.00";
        QTest::newRow("differs after the ninth character")
            << QByteArray("VOVA-RI1.99") << "VOVA-RI1.99";
        // The text has 17 characters, and the part from "-EXTRA" on must be cut off.
        QTest::newRow("longer than eleven characters")
            << QByteArray("VOVA-RI1.07-EXTRA") << "VOVA-RI1.07";
        QTest::newRow("another major version") << QByteArray("VOVA-RI2.00") << "";
        QTest::newRow("another family") << QByteArray("VOVB-RI1.00") << "";
        // Eight characters that all match are still one short of the nine compared.
        QTest::newRow("too short") << QByteArray("VOVA-RI1") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    // An accepted version leads to the 27 read frames and one progress overlay. A refused one
    // closes the connection and queues nothing.
    void versionFamily()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, kept);
        DataCommunication link;
        QSignalSpy closed(&link, &DataCommunication::USB_Closed);
        QSignalSpy overlay(&link, &DataCommunication::showProcessBar);
        link.dispatchReply(versionReply(1, text));
        QCOMPARE(mcuVersion, kept);
        QCOMPARE(closed.count(), kept.isEmpty() ? 1 : 0);
        QCOMPARE(link.queuedFrames().size(), kept.isEmpty() ? 0 : 27);
        QCOMPARE(overlay.count(), kept.isEmpty() ? 0 : 1);
    }

    // The family check also applies to the cascaded unit: a mismatch there closes the connection
    // and starts no read.
    void secondUnitOfAnotherFamilyIsRefused()
    {
        DataCommunication link;
        QSignalSpy closed(&link, &DataCommunication::USB_Closed);
        QSignalSpy overlay(&link, &DataCommunication::showProcessBar);
        link.dispatchReply(versionReply(2, "VOVB-RI1.07"));
        QVERIFY(mcuVersion.isEmpty());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(link.queuedFrames().size(), 0);
        QCOMPARE(overlay.count(), 0);
    }

    // Deleting the slot in use, or a forced reset, renames the current
    // effect; deleting another slot, or a reset without an edit, does not.
    void effectNameReset_data()
    {
        QTest::addColumn<Sequence>("sequence");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("delete of the current slot")
            << Sequence { [](DataCommunication &l) { l.DelPGGroupID(3); } } << true;
        QTest::newRow("delete of another slot")
            << Sequence { [](DataCommunication &l) { l.DelPGGroupID(4); } } << false;
        QTest::newRow("forced reset")
            << Sequence { [](DataCommunication &l) { l.resetEffectName(true); } } << true;
        QTest::newRow("reset without an edit")
            << Sequence { [](DataCommunication &l) { l.resetEffectName(false); } } << false;
    }

    // Starts from a named effect in slot 3 with an online id, so that each field the reset clears
    // has a value to lose.
    void effectNameReset()
    {
        QFETCH(Sequence, sequence);
        QFETCH(bool, renamed);
        // The literal has 15 characters, so copying 16 bytes includes its closing zero and fills
        // the name field exactly.
        std::memcpy(currentImage.header.effectName, "Stage 7CH      ", 16);
        systemBlock.currentPreset = 3;
        systemBlock.onlinePresetId = 77;
        DataCommunication link;
        QSignalSpy names(&link, &DataCommunication::updateEffName);
        sequence.run(link);
        // The new name is not simply zero-filled: after "Custom" come eight zeros, then a space at
        // position 14 and a zero at position 15.
        QCOMPARE(QByteArray(currentImage.header.effectName, 16),
            renamed ? QByteArray("Custom\0\0\0\0\0\0\0\0 ", 16)
                    : QByteArray("Stage 7CH      ", 16));
        QCOMPARE(systemBlock.currentPreset, uint8_t(renamed ? 0 : 3));
        QCOMPARE(systemBlock.onlinePresetId, uint16_t(renamed ? 0 : 77));
        QCOMPARE(effectNameRequest, quint8(renamed ? 1 : 0));
        QCOMPARE(outputsEdited, quint8(0));
        QCOMPARE(names.count(), renamed ? 1 : 0);
    }

    // Pairs the last accepted values with the first ones beyond them, so each limit on unit,
    // channel, slot, data id and length has its own row.
    void repliesThatFitNoRecordAreDropped_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("stored");
        // Channel 11 is the last of a unit and 296 bytes are a complete record, so this is the
        // largest case that must still be stored.
        QTest::newRow("output of unit 1")
            << parsedReply(0x53, 1, 0, 4, 11, 119, pattern(296, 1)) << true;
        QTest::newRow("unit 0") << parsedReply(0x53, 0, 0, 4, 11, 119, pattern(296, 1)) << false;
        QTest::newRow("unit 3") << parsedReply(0x53, 3, 0, 4, 1, 119, pattern(296, 1)) << false;
        QTest::newRow("channel 12")
            << parsedReply(0x53, 1, 0, 4, 12, 119, pattern(296, 1)) << false;
        QTest::newRow("slot 7") << parsedReply(0x53, 1, 7, 4, 1, 119, pattern(296, 1)) << false;
        // Group ids address 8-byte steps. Id 37 would begin at 37 * 8 = 296, just past the end of
        // the record.
        QTest::newRow("data id 37") << parsedReply(0x53, 1, 0, 4, 1, 37, pattern(8, 1)) << false;
        QTest::newRow("data id 118") << parsedReply(0x53, 1, 0, 4, 1, 118, pattern(8, 1)) << false;
        QTest::newRow("output of 297 bytes")
            << parsedReply(0x53, 1, 0, 4, 1, 119, pattern(297, 1)) << false;
        QTest::newRow("music of 112 bytes")
            << parsedReply(0x53, 1, 0, 3, 0, 119, pattern(112, 1)) << true;
        QTest::newRow("music of 113 bytes")
            << parsedReply(0x53, 1, 0, 3, 0, 119, pattern(113, 1)) << false;
        QTest::newRow("system of unit 2")
            << parsedReply(0x53, 2, 0, 9, 2, 0, pattern(8, 1)) << true;
        QTest::newRow("system of slot 9")
            << parsedReply(0x53, 1, 9, 9, 0, 0, pattern(16, 1)) << false;
    }

    // Takes copies of all the images and system blocks, then compares raw memory after the reply,
    // so a stray write into any of them is noticed. For accepted replies at least one must have
    // changed.
    void repliesThatFitNoRecordAreDropped()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, stored);
        const DataImage current = currentImage;
        const DataImage presets[6] = { userPresets[0], userPresets[1], userPresets[2],
            userPresets[3], userPresets[4], userPresets[5] };
        const SystemBlock first = systemBlock;
        const SystemBlock second = cascadeSystemBlock;
        DataCommunication link;
        link.dispatchReply(reply);
        bool unchanged = std::memcmp(&current, &currentImage, sizeof current) == 0
            && std::memcmp(presets, userPresets, sizeof presets) == 0
            && std::memcmp(&first, &systemBlock, sizeof first) == 0
            && std::memcmp(&second, &cascadeSystemBlock, sizeof second) == 0;
        QCOMPARE(unchanged, !stored);
    }

    // The shadow image holds the device's known state. A reply may update just its own record
    // there; copying the whole image would make unsent edits look as if the device had them.
    void outputRepliesRefreshOnlyTheirRecordInTheShadow()
    {
        shadowImage = currentImage;
        currentImage.outputs[5].bands[0].gain = 700; // an edit not yet sent
        DataCommunication link;
        QSignalSpy over(&link, &DataCommunication::reDataOver);
        QSignalSpy all(&link, &DataCommunication::readOutAllData);

        // Channel 3 of unit 2 is output 12 + 3 = 15.
        link.dispatchReply(parsedReply(0x53, 2, 0, 4, 3, 119, pattern(296, 2)));
        QCOMPARE(recordBytes(currentImage.outputs[15]), pattern(296, 2));
        QCOMPARE(recordBytes(shadowImage.outputs[15]), pattern(296, 2));
        QCOMPARE(shadowImage.outputs[5].bands[0].gain, uint16_t(600));

        // Slot n is kept in userPresets[n - 1], so slot 6 lands in entry 5 and not in the current
        // data.
        link.dispatchReply(parsedReply(0x53, 1, 6, 4, 11, 119, pattern(296, 3)));
        QCOMPARE(recordBytes(userPresets[5].outputs[11]), pattern(296, 3));
        QCOMPARE(all.count(), 1);

        // A recall answers with data id 0: the slot's record lands in the current data.
        link.dispatchReply(parsedReply(0x53, 2, 3, 4, 11, 0, pattern(296, 4)));
        QCOMPARE(recordBytes(currentImage.outputs[23]), pattern(296, 4));
        QCOMPARE(recordBytes(shadowImage.outputs[23]), pattern(296, 4));
        // Three replies came in, but reDataOver is emitted only once, and it names the cascaded
        // unit.
        QCOMPARE(over.count(), 1);
        QCOMPARE(over.first().first().value<Unit>(), Unit::Cascaded);
        QCOMPARE(shadowImage.outputs[5].bands[0].gain, uint16_t(600));
    }

    void systemRepliesRefreshOnlyTheirGroupInTheShadow()
    {
        systemShadow = systemBlock;
        // The live block has 9 while the shadow still has 27. The check further down expects the
        // shadow to keep 27, so the edit is still seen as not sent.
        systemBlock.zone1Volume = 9; // an edit not yet sent
        DataCommunication link;
        link.dispatchReply(parsedReply(0x53, 1, 0, 9, 7, 0, pattern(8, 5)));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&systemBlock) + 24, 8), pattern(8, 5));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&systemShadow) + 24, 8), pattern(8, 5));
        // Sub-id 18 is a longer group: 48 bytes from offset 56, which end at 104. Sub-id 7 is an
        // ordinary 8-byte group at offset 24.
        link.dispatchReply(parsedReply(0x53, 1, 0, 9, 18, 0, pattern(48, 6)));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&systemBlock) + 56, 48), pattern(48, 6));
        QCOMPARE(
            QByteArray(reinterpret_cast<const char *>(&systemShadow) + 56, 48), pattern(48, 6));
        QCOMPARE(systemShadow.zone1Volume, uint8_t(27));

        // The cascaded unit's current slot and device data are its own.
        const QByteArray firstUnit(reinterpret_cast<const char *>(&systemBlock), 104);
        link.dispatchReply(parsedReply(0x53, 2, 0, 9, 18, 0, pattern(48, 8)));
        link.dispatchReply(parsedReply(0x53, 2, 0, 9, 52, 0, pattern(8, 7)));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&systemBlock), 104), firstUnit);
        // Both the live block and the shadow of the cascaded unit must have taken the two groups
        // at offsets 48 and 56.
        for (const SystemBlock *b : { &cascadeSystemBlock, &cascadeSystemShadow }) {
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(b) + 48, 8), pattern(8, 7));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(b) + 56, 48), pattern(48, 8));
        }
    }

    // A name has room for 13 characters. Of the 16 letters sent, "ABCDEFGHIJKLM" stays and bytes
    // 13 and 14 are forced to zero.
    void nameReplyKeepsTheLastNameBytesZero()
    {
        DataCommunication link;
        // The test clears the last byte itself, so the 16-byte comparison does not depend on what
        // the name field held before.
        userPresets[1].header.effectName[15] = 0;
        link.dispatchReply(parsedReply(0x53, 1, 2, 9, 0, 0, QByteArray("ABCDEFGHIJKLMNOP")));
        QCOMPARE(
            QByteArray(userPresets[1].header.effectName, 16), QByteArray("ABCDEFGHIJKLM\0\0", 16));
    }

    // The first reply fills the name with letters. If the second copied just its two bytes, the
    // result would begin "XYCDE" and not "XY" followed by zeros.
    void shortNameReplyClearsTheRestOfTheName()
    {
        DataCommunication link;
        link.dispatchReply(parsedReply(0x53, 1, 2, 9, 0, 0, QByteArray("ABCDEFGHIJKLMNOP")));
        link.dispatchReply(parsedReply(0x53, 1, 2, 9, 0, 0, QByteArray("XY")));
        QCOMPARE(QByteArray(userPresets[1].header.effectName, 16),
            QByteArray("XY\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    }

    // A reply of one 8-byte group lands on that group only.
    void groupReplyLandsOnItsGroup_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("offset"); // -1: dropped
        // The offset is the data id times 8, so band 5 begins at 40.
        QTest::newRow("band 5 of output 3")
            << parsedReply(0x53, 1, 0, 4, 3, 5, pattern(8, 1)) << 3 << 40;
        // Channel 0 of unit 2 is output 12, and id 34 gives 34 * 8 = 272.
        QTest::newRow("mix inputs 8 to 15 of unit 2, output 0")
            << parsedReply(0x53, 2, 0, 4, 0, 34, pattern(8, 2)) << 12 << 272;
        QTest::newRow("lock group") << parsedReply(0x53, 1, 0, 4, 7, 36, pattern(8, 3)) << 7 << 288;
        // Id 36 is the last group, at 288. Sixteen bytes from there would end at 304, beyond the
        // 296 bytes of the record, so the whole reply is dropped rather than cut.
        QTest::newRow("two groups from the lock group on")
            << parsedReply(0x53, 1, 0, 4, 7, 36, pattern(16, 3)) << 7 << -1;
        // From group 1 on, 296 bytes would run from 8 to 304, so the length has to be judged
        // together with the data id.
        QTest::newRow("a whole record with a group id")
            << parsedReply(0x53, 1, 0, 4, 7, 1, pattern(296, 3)) << 7 << -1;
    }

    // Builds the expected record from the earlier one by replacing 8 bytes at the offset, so a
    // write that is too long or misplaced shows up in the same comparison.
    void groupReplyLandsOnItsGroup()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, output);
        QFETCH(int, offset);
        const DataImage before = currentImage;
        DataCommunication link;
        link.dispatchReply(reply);
        QByteArray expected = recordBytes(before.outputs[output]);
        // In a parsed reply the data begins at byte 11.
        if (offset >= 0)
            expected.replace(offset, 8, reply.mid(11, 8));
        QCOMPARE(recordBytes(currentImage.outputs[output]).toHex(), expected.toHex());
        QCOMPARE(currentImage.outputs[output].bands[0].frequency, uint16_t(20));
        // The shadow record must take the same group, or the value just received would look like
        // an edit waiting to be sent.
        if (offset >= 0)
            QCOMPARE(recordBytes(shadowImage.outputs[output]).toHex(), expected.toHex());
    }

    // Any non-zero cascade byte means linked, and only a change signals.
    void cascadeFlagsAreNonZero_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("ones") << 1 << 1;
        QTest::newRow("twos") << 2 << 2;
        QTest::newRow("high bits") << 0x80 << 0xFF;
    }

    // Sends the same status three times. The link signal must come once, and the stored states
    // must be 1 whatever non-zero values arrived.
    void cascadeFlagsAreNonZero()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        DataCommunication link;
        QSignalSpy linked(&link, &DataCommunication::sig_linkCasMac);
        QByteArray bytes = pattern(30, 9);
        // Bytes 17 and 18 of the status carry the two link flags; the rest is filler.
        bytes[17] = char(a);
        bytes[18] = char(b);
        for (int i = 0; i < 3; ++i)
            link.dispatchReply(parsedReply(0x53, 1, 0, 9, 3, 0, bytes));
        QCOMPARE(linked.count(), 1);
        QCOMPARE(cascadeLinkState[0], quint8(1));
        QCOMPARE(cascadeLinkState[1], quint8(1));
    }

    // Debug lines go through the logging categories, so that they are quiet
    // unless enabled.
    void repliesLogOnlyThroughTheCategories()
    {
        // Static, because a message handler is a plain function pointer and the lambda may not
        // capture a local. The list outlives the call, so it is cleared before use.
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                // Collects what is logged outside the "tonalyx." categories, such as a plain
                // qDebug() line, which has the category "default".
                if (!QByteArray(context.category).startsWith("tonalyx."))
                    messages << text;
            });
        DataCommunication link;
        QByteArray bytes = pattern(30, 9);
        // On, off and on again takes the code through both changes of the link.
        for (int linked : { 1, 0, 1 }) {
            bytes[17] = bytes[18] = char(linked);
            link.dispatchReply(parsedReply(0x53, 1, 0, 9, 3, 0, bytes));
        }
        link.dispatchReply(versionReply(1, "VOVA-RI1.07"));
        // Channel 12 does not exist within a unit, so this covers the path of a dropped reply as
        // well.
        link.dispatchReply(parsedReply(0x53, 1, 0, 4, 12, 119, pattern(296, 1)));
        // The old handler is restored before the comparison, because a failing QCOMPARE returns at
        // once and would leave this one installed.
        qInstallMessageHandler(previous);
        QCOMPARE(messages, QStringList());
    }

    // Follows one cascade through its life: one flag alone, both flags, a repeat, a status from
    // the second unit, and the loss of the link. Each step relies on the state left by the one
    // before.
    void cascadeDetection()
    {
        DataCommunication link;
        QSignalSpy linked(&link, &DataCommunication::sig_linkCasMac);
        QSignalSpy gone(&link, &DataCommunication::sig_updateCasMac);
        QSignalSpy lamps(&link, &DataCommunication::reLampDataOver);
        auto status = [&](int unit, int a, int b) {
            QByteArray bytes = pattern(40, 9);
            bytes[17] = char(a);
            bytes[18] = char(b);
            link.dispatchReply(parsedReply(0x53, uint8_t(unit), 0, 9, 3, 0, bytes));
        };
        // One flag alone does not make a link, so the states are stored but no signal is sent.
        status(1, 1, 0);
        QCOMPARE(cascadeLinkState[0], quint8(1));
        QCOMPARE(cascadeLinkState[1], quint8(0));
        QCOMPARE(linked.count(), 0);
        // The pattern byte at 29 is 29 * 7 + 9 = 212, which is negative where char is signed. The
        // cast through uint8_t avoids sign extension, and the lamp value must likewise be 212.
        QCOMPARE(lampData[29], quint32(uint8_t(pattern(40, 9)[29])));
        status(1, 1, 1);
        status(1, 1, 1);
        QCOMPARE(linked.count(), 1);
        status(2, 0, 0); // the second unit's status says nothing of the link
        QCOMPARE(gone.count(), 0);
        // Set by the test, as receiving the status does not do it. The loss of the link below has
        // to clear it again.
        cascadePresent = 1; // the main window, once the second unit is read
        status(1, 0, 1);
        QCOMPARE(gone.count(), 1);
        QCOMPARE(cascadePresent, quint8(0));
        // Each of the five status replies reports its lamps, including the repeat. The fourth came
        // from unit 2, so index 3 must name the cascaded unit.
        QCOMPARE(lamps.count(), 5);
        QCOMPARE(lamps.at(3).first().value<Unit>(), Unit::Cascaded);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestSequences)
#include "tst_sequences.moc"
