// The change detector: which frame each pass asks for, in which order.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

// The frame texts read as direction, unit, slot, type, channel and data id. This one is the same
// text as sys(1, 0), the write of unit 1's current effect name, so rows use either form for it.
const QString name1 = QStringLiteral("W u1 s0 t9 c0 d0");
// A status read is what a pass queues when it finds nothing to send, so a row ending in one also
// shows that the edit left no difference behind.
const QString status1 = QStringLiteral("R u1 s0 t9 c3 d0");
const QString status2 = QStringLiteral("R u2 s0 t9 c3 d0");

// ch counts within the unit, from 0 to 11, not over both units: output 15 is written out(2, 3,
// id). Ids 0 to 30 are the bands, 31 the settings, 32 the crossover, 33 to 35 the mix and 36 the
// lock group.
QString out(int unit, int ch, int id, int slot = 0)
{
    return QStringLiteral("W u%1 s%2 t4 c%3 d%4").arg(unit).arg(slot).arg(ch).arg(id);
}

// A whole record's write; its length tells it from a write of band 0.
QString whole(int unit, int ch, int slot = 0)
{
    return out(unit, ch, 0, slot) + QStringLiteral(" whole");
}

QStringList texts(const QList<QByteArray> &frames)
{
    QStringList t;
    // The suffix comes from the frame's length alone, because a whole record carries the same
    // header fields as a write of band 0. Without it, a row could not tell the two apart.
    for (const QByteArray &f : frames)
        t << frameText(f)
                + (f.size() == frameOverhead + int(sizeof(OutputRecord)) ? QStringLiteral(" whole")
                                                                         : QString());
    return t;
}

QString sys(int unit, int sub, int slot = 0)
{
    return QStringLiteral("W u%1 s%2 t9 c%3 d0").arg(unit).arg(slot).arg(sub);
}

// Block and shadow both become copies of the first unit's block, so linking alone causes no write.
// Rows call this before they edit systemBlock; called afterwards, it would copy the edit into the
// second unit's shadow, as if that unit already held it.
void linkCascade()
{
    cascadePresent = 1;
    cascadeSystemBlock = systemBlock;
    cascadeSystemShadow = systemBlock;
}

// The shadow is left alone, so the band counts as an edit until the detector has sent it.
void bumpBand(int ch, int band)
{
    currentImage.outputs[ch].bands[band].gain += 5;
}

// An edit of the data model, as a page makes it.
using ModelEdit = std::function<void()>;
using RecordEdit = std::function<void(OutputRecord &)>;
using LinkSetup = std::function<void(DataCommunication &)>;

// The device's reply to a read of the effect name of its current data (slot
// 0) or of a preset slot.
void nameReply(DataCommunication &link, int unit, const char *name, int slot = 0)
{
    // The name field is 16 bytes, filled up with zeros, so the name passed in must not be longer
    // than that. The reply takes the link's normal dispatch, which is how the link learns what a
    // unit holds.
    QByteArray data(name);
    data.append(QByteArray(16 - data.size(), '\0'));
    link.dispatchReply(parsedReply(0x53, uint8_t(unit), uint8_t(slot), 9, 0, 0, data));
}

} // namespace

// QTest columns and QFETCH carry values through the meta-type system, which has to know these
// function types. The macro must stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(ModelEdit)
Q_DECLARE_METATYPE(RecordEdit)
Q_DECLARE_METATYPE(LinkSetup)

class TestDetector : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The reset has to come before the copies. Block and image then equal their shadows at the
        // start of each test and data row, so the writes a row sees come from its own edit.
        resetTestState();
        // As after a complete read: the device holds what the model shows.
        systemShadow = systemBlock;
        shadowImage = currentImage;
    }

    void passes_data()
    {
        // The edit is only stored here and runs in passes(), after init() has reset the state for
        // that row. The frames are those of all passes together; a pass may queue several, so the
        // two numbers need not agree.
        QTest::addColumn<ModelEdit>("edit");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QStringList>("frames");

        // Three differing groups exceed one, so the record goes in a single frame. The second pass
        // writes the new name and the third finds nothing left.
        QTest::newRow("several bands of a record go whole, renaming the effect once") << ModelEdit(
            [] {
                bumpBand(4, 20);
                bumpBand(4, 2);
                bumpBand(4, 7);
            }) << 3 << QStringList { whole(1, 4), name1, status1 };
        // The reset request makes the record go group by group. The rename is due as soon as band
        // 2 has gone, so it comes before bands 7 and 20.
        QTest::newRow("a record not read since a factory reset goes band by band, lowest first")
            << ModelEdit([] {
                   factoryResetRequest = 1;
                   bumpBand(4, 20);
                   bumpBand(4, 2);
                   bumpBand(4, 7);
               })
            << 6
            << QStringList { sys(1, 96), out(1, 4, 2), name1, out(1, 4, 7), out(1, 4, 20),
                   status1 };
        QTest::newRow("one band each of three records: channel by channel, one rename")
            << ModelEdit([] {
                   bumpBand(7, 20);
                   bumpBand(2, 2);
                   bumpBand(4, 7);
               })
            << 5 << QStringList { out(1, 2, 2), name1, out(1, 4, 7), out(1, 7, 20), status1 };
        // The scan takes position 0 of groups 33 and 34, then position 1, and so on. Level 10 is
        // position 2 of group 34 and level 3 is position 3 of group 33, so 34 goes first. The
        // reset request keeps the two differences from going as one whole record.
        QTest::newRow("mix levels interleave groups 33 and 34") << ModelEdit([] {
            factoryResetRequest = 1;
            currentImage.outputs[0].mix[3] ^= 1;
            currentImage.outputs[0].mix[10] ^= 1;
        }) << 5 << QStringList { sys(1, 96), out(1, 0, 34), name1, out(1, 0, 33), status1 };
        // The band edit stays unsent while presetOpPending is set.
        QTest::newRow("preset hold sends only status reads") << ModelEdit([] {
            presetOpPending = 1;
            bumpBand(0, 0);
        }) << 2 << QStringList { status1, status1 };
        // One pass queues the volume for both units, the second unit first. The two passes left
        // over poll the units in turn, which gives four frames from three passes.
        QTest::newRow("master volume goes to both units once") << ModelEdit([] {
            linkCascade();
            systemBlock.masterVolume = 20;
        }) << 3 << QStringList { sys(2, 5), sys(1, 5), status2, status1 };
        // Only the second unit's block differs here. The first unit's block still equals its
        // shadow, so nothing is written to unit 1.
        QTest::newRow("a second unit that holds another master volume gets the first unit's")
            << ModelEdit([] {
                   linkCascade();
                   cascadeSystemBlock.masterVolume = 7;
               })
            << 2 << QStringList { sys(2, 5), status2 };
        QTest::newRow("gain is no edit of the sound setting")
            << ModelEdit([] { currentImage.outputs[1].gain -= 10; }) << 2
            << QStringList { out(1, 1, 31), status1 };
        QTest::newRow("outputs 12 to 23 are ignored without a cascade")
            << ModelEdit([] { bumpBand(15, 0); }) << 1 << QStringList { status1 };
        // 15 - 12 = 3. The rename that follows goes to both units in one pass, although only the
        // second unit's record was edited.
        QTest::newRow("output 15 is channel 3 of unit 2") << ModelEdit([] {
            linkCascade();
            bumpBand(15, 0);
        }) << 3 << QStringList { out(2, 3, 0), sys(2, 0), sys(1, 0), status2 };
        QTest::newRow("roles of the first unit") << ModelEdit([] { systemBlock.roles[3] ^= 1; })
                                                 << 2 << QStringList { sys(1, 6), status1 };
        QTest::newRow("a request comes before the edits") << ModelEdit([] {
            factoryResetRequest = 1;
            bumpBand(2, 1);
        }) << 4 << QStringList { sys(1, 96), out(1, 2, 1), name1, status1 };
        // Both bytes are sent as sub 52, but a pass stops at the first that differs, so the same
        // frame text appears twice.
        QTest::newRow("current preset one byte a pass") << ModelEdit([] {
            bytesOf(systemBlock)[48] = 3;
            bytesOf(systemBlock)[49] = 1;
        }) << 3 << QStringList { sys(1, 52), sys(1, 52), status1 };
        QTest::newRow("crossover")
            << ModelEdit([] { currentImage.outputs[5].crossover.hpFrequency = 80; }) << 3
            << QStringList { out(1, 5, 32), name1, status1 };
        // Password byte 0 lies in group 36 and level 20 in group 35. The lock group is no edit of
        // the sound setting, so the name waits until group 35 has gone.
        QTest::newRow("lock group 36 before group 35") << ModelEdit([] {
            factoryResetRequest = 1;
            currentImage.outputs[0].password[0] = 'x';
            currentImage.outputs[0].mix[20] ^= 1;
        }) << 5 << QStringList { sys(1, 96), out(1, 0, 36), out(1, 0, 35), name1, status1 };
        // Gain and mute share group 31, so output 2 counts one difference and is not sent whole.
        // The band of output 14 goes first because bands are scanned ahead of group 31.
        QTest::newRow("one group of a record goes as a group") << ModelEdit([] {
            linkCascade();
            currentImage.outputs[2].gain -= 10;
            currentImage.outputs[2].soundOn = 0;
            bumpBand(14, 30);
        }) << 4 << QStringList { out(2, 2, 30), sys(2, 0), sys(1, 0), out(1, 2, 31), status2 };
        QTest::newRow("two groups of a record of the cascaded unit go whole") << ModelEdit([] {
            linkCascade();
            currentImage.outputs[14].phase ^= 1;
            bumpBand(14, 30);
        }) << 3 << QStringList { whole(2, 2), sys(2, 0), sys(1, 0), status2 };
        // Two groups differ, which is enough for a whole write, but neither the lock marker nor
        // the gain renames the effect. Size and rename are decided separately.
        QTest::newRow("a whole record of no sound edit keeps the effect name") << ModelEdit([] {
            currentImage.outputs[3].lockMarker = 0x21;
            currentImage.outputs[3].gain -= 10;
        }) << 2 << QStringList { whole(1, 3), status1 };
        QTest::newRow("deleted slot") << ModelEdit([] { deletedPresetSlot = 4; }) << 2
                                      << QStringList { sys(1, 0, 4), name1, sys(1, 52), status1 };
        // The slot's name is blanked first and written after the records.
        QStringList store { sys(1, 0, 2), name1 };
        for (int ch = 0; ch < 12; ++ch)
            store << whole(1, ch, 2);
        store << sys(1, 0, 2);
        // A single pass queues the 15 frames of the store and then the status read.
        // presetOpPending holds back edits, not the store request itself.
        QTest::newRow("store, then the pass polls") << ModelEdit([] {
            presetOpPending = 1;
            storePresetRequest = 1;
            presetSlot = 2;
        }) << 1 << (store << status1);
        QStringList download { sys(1, 5) };
        for (int ch = 0; ch < 12; ++ch)
            download << whole(1, ch);
        // Sub 5 is written before and after the twelve records. Unlike the store, this pass adds
        // no status read.
        QTest::newRow("download ends the pass") << ModelEdit([] {
            presetOpPending = 1;
            downloadOutputsRequest = 1;
        }) << 1 << (download << sys(1, 5));
        // The order of sending is the detector's own: currentPreset is edited last and goes out
        // first, as sub 52.
        QTest::newRow("system group 52 before 8 and 29") << ModelEdit([] {
            bytesOf(systemBlock)[41] ^= 1;
            bytesOf(systemBlock)[34] ^= 1;
            systemBlock.currentPreset = 4;
        }) << 4 << QStringList { sys(1, 52), sys(1, 8), sys(1, 29), status1 };
        // The scan runs group by group across the channels, not channel by channel, so band 30 of
        // channel 9 precedes the gain of channel 0.
        QTest::newRow("every band before any group 31") << ModelEdit([] {
            currentImage.outputs[0].gain -= 10;
            bumpBand(9, 30);
        }) << 4 << QStringList { out(1, 9, 30), name1, out(1, 0, 31), status1 };
        // The zone 2 volume goes to both units as sub 2, while the mode bits go as sub 8 to unit 1
        // only.
        QTest::newRow("second unit follows sources and volumes, keeps its own modes") << ModelEdit(
            [] {
                linkCascade();
                systemBlock.zone2Volume = 5;
                systemBlock.modeBits = 1;
            }) << 3 << QStringList { sys(2, 2), sys(1, 2), sys(1, 8), status2 };
    }

    void passes()
    {
        QFETCH(ModelEdit, edit);
        QFETCH(int, passes);
        QFETCH(QStringList, frames);
        edit();
        DataCommunication link;
        for (int i = 0; i < passes; ++i)
            link.dataProcessor->detectChanges();
        // The entire queue is compared, so a surplus or misplaced frame fails the row just as a
        // missing one does.
        QCOMPARE(texts(link.queuedFrames()), frames);
    }

    // Passes counted as the detector sends a record group by group: a pass
    // per band, settings, crossover, lock and last mix group, and a pass
    // per level of the first two mix groups.
    void recordDifference_data()
    {
        QTest::addColumn<RecordEdit>("edit");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("soundEdit");
        QTest::addColumn<bool>("whole");

        QTest::newRow("nothing") << RecordEdit([](OutputRecord &) {}) << 0 << false << false;
        // Both fields lie in the same 8-byte band group, so they cost one pass.
        QTest::newRow("frequency and gain of one band") << RecordEdit([](OutputRecord &r) {
            r.bands[9].frequency = 1100;
            r.bands[9].gain = 640;
        }) << 1 << true << false;
        QTest::newRow("two bands") << RecordEdit([](OutputRecord &r) {
            r.bands[0].gain = 610;
            r.bands[30].type = BandAllPass;
        }) << 2 << true << true;
        QTest::newRow("every band gain") << RecordEdit([](OutputRecord &r) {
            for (EqBand &b : r.bands)
                b.gain = 612;
        }) << 31 << true << true;
        QTest::newRow("gain, mute and link group") << RecordEdit([](OutputRecord &r) {
            r.gain = 300;
            r.soundOn = 0;
            r.linkGroup = 4;
        }) << 1 << false << false;
        QTest::newRow("phase and band 30") << RecordEdit([](OutputRecord &r) {
            r.phase = 1;
            r.bands[30].frequency = 200;
        }) << 2 << true << true;
        QTest::newRow("crossover") << RecordEdit([](OutputRecord &r) {
            r.crossover.hpFrequency = 90;
            r.crossover.lpSlope = 3;
        }) << 1 << true << false;
        QTest::newRow("one mix level")
            << RecordEdit([](OutputRecord &r) { r.mix[9] ^= 1; }) << 1 << true << false;
        // Both levels lie in group 33, yet they count as two because this group is sent level by
        // level. That alone makes the record go whole.
        QTest::newRow("two mix levels of group 33") << RecordEdit([](OutputRecord &r) {
            r.mix[0] ^= 1;
            r.mix[7] ^= 1;
        }) << 2 << true << true;
        // Group 35 is compared as a unit, so six levels and a reserved byte still cost one pass.
        QTest::newRow("mix levels 16 to 21 and a reserved byte, one group") << RecordEdit(
            [](OutputRecord &r) {
                for (int i = 16; i < mixInputCount; ++i)
                    r.mix[i] ^= 1;
                r.reserved[1] = 9;
            }) << 1 << true << false;
        QTest::newRow("lock marker and password") << RecordEdit([](OutputRecord &r) {
            r.lockMarker = 0x21;
            std::memcpy(r.password, "abc123", 6);
        }) << 1 << false << false;
        QTest::newRow("lock marker and gain") << RecordEdit([](OutputRecord &r) {
            r.lockMarker = 0x21;
            r.gain = 500;
        }) << 2 << false << true;
        // 31 bands, settings and crossover make 33; groups 33 and 34 add 8 levels each, 49; group
        // 35 and the lock group bring it to 51.
        QTest::newRow("every byte") << RecordEdit([](OutputRecord &r) {
            uint8_t *b = bytesOf(r);
            for (size_t i = 0; i < sizeof r; ++i)
                b[i] ^= 0xFF;
        }) << 51 << true << true;
    }

    void recordDifference()
    {
        QFETCH(RecordEdit, edit);
        QFETCH(int, passes);
        QFETCH(bool, soundEdit);
        QFETCH(bool, whole);
        // Both records are local copies, so the comparison is tested without touching the shared
        // image or its shadow.
        const OutputRecord shadow = currentImage.outputs[5];
        OutputRecord current = shadow;
        edit(current);
        const RecordDifference d = outputRecordDifference(current, shadow);
        QCOMPARE(d.passes, passes);
        QCOMPARE(d.soundEdit, soundEdit);
        QCOMPARE(sendsRecordWhole(d.passes), whole);
    }

    // The whole record goes from its shadow, which then holds the record,
    // to the unit and channel of the output.
    void wholeRecordFrame()
    {
        // Output 20 is channel 20 - 12 = 8 of unit 2, which is ignored unless the cascade is
        // linked.
        linkCascade();
        OutputRecord &r = currentImage.outputs[20];
        for (int b = 0; b < outputBandCount; ++b)
            r.bands[b].gain = uint16_t(590 + b);
        r.mix[21] = 50;
        DataCommunication link;
        link.dataProcessor->detectChanges();
        const QList<QByteArray> frames = link.queuedFrames();
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frameText(frames[0]), out(2, 8, 0));
        const QByteArray record(reinterpret_cast<const char *>(&r), sizeof r);
        QCOMPARE(frames[0].mid(frameHeaderSize, int(sizeof r)), record);
        // The shadow takes over the record when the frame is queued, not when the device answers.
        // Otherwise the next pass would send the same record again.
        QCOMPARE(
            QByteArray(reinterpret_cast<const char *>(&shadowImage.outputs[20]), sizeof r), record);
        // Only one pass has run, so the rename is still a pending request and the queue holds just
        // the record.
        QCOMPARE(effectNameRequest, quint8(1)); // bands are edits of the sound setting
    }

    // After a factory reset a unit's records go whole again once the unit
    // has been sent them whole.
    void aDownloadAfterAFactoryResetLetsRecordsGoWhole()
    {
        DataCommunication link;
        factoryResetRequest = 1;
        // The reset needs a pass of its own before the download is requested: it is what stops
        // records from going whole, and the download then has to undo that.
        link.dataProcessor->detectChanges();
        presetOpPending = 1;
        downloadOutputsRequest = 1;
        link.dataProcessor->detectChanges();
        // Frames of the reset and the download are skipped, so only the third pass is compared.
        // That it sends the bands at all shows that the download has also ended the hold set by
        // presetOpPending.
        const int queued = link.queuedFrames().size();
        bumpBand(4, 2);
        bumpBand(4, 7);
        link.dataProcessor->detectChanges();
        QCOMPARE(texts(link.queuedFrames().mid(queued)), QStringList { whole(1, 4) });
    }

    // An edit of the sound setting renames the effect "Custom"; the name is
    // written only when a linked unit may hold another.
    void renameOnlyWhereTheDeviceLacksTheName_data()
    {
        QTest::addColumn<LinkSetup>("setup");
        QTest::addColumn<bool>("written");

        QTest::newRow("no name known") << LinkSetup([](DataCommunication &) {}) << true;
        QTest::newRow("the device holds another name")
            << LinkSetup([](DataCommunication &l) { nameReply(l, 1, "Live 1"); }) << true;
        QTest::newRow("the device holds the name")
            << LinkSetup([](DataCommunication &l) { nameReply(l, 1, "Custom"); }) << false;
        // Slot 3 is a stored preset. Its name says nothing about slot 0, the current data, so the
        // write is still needed.
        QTest::newRow("a preset slot holds the name")
            << LinkSetup([](DataCommunication &l) { nameReply(l, 1, "Custom", 3); }) << true;
        // The first pass sends the band and the second the name. From then on the link counts the
        // name as held by the device, without waiting for a read.
        QTest::newRow("written by an edit before") << LinkSetup([](DataCommunication &l) {
            bumpBand(6, 0);
            l.dataProcessor->detectChanges();
            l.dataProcessor->detectChanges();
        }) << false;
        // The check is for the write to unit 1, which already holds the name: one linked unit
        // whose name is unknown is enough for both to be written.
        QTest::newRow("the cascaded unit's name not known") << LinkSetup([](DataCommunication &l) {
            nameReply(l, 1, "Custom");
            linkCascade();
        }) << true;
        QTest::newRow("both units hold it") << LinkSetup([](DataCommunication &l) {
            nameReply(l, 1, "Custom");
            nameReply(l, 2, "Custom");
            linkCascade();
        }) << false;
        // Asking for the version starts a new read of that unit, so what was known of its name no
        // longer counts.
        QTest::newRow("the cascaded unit read anew since") << LinkSetup([](DataCommunication &l) {
            nameReply(l, 1, "Custom");
            nameReply(l, 2, "Custom");
            linkCascade();
            l.requestVersion(Unit::Cascaded);
        }) << true;
        QTest::newRow("a factory reset since") << LinkSetup([](DataCommunication &l) {
            nameReply(l, 1, "Custom");
            l.SendSYSID(SubFactoryReset, everyLinkedUnit);
        }) << true;
    }

    void renameOnlyWhereTheDeviceLacksTheName()
    {
        QFETCH(LinkSetup, setup);
        QFETCH(bool, written);
        DataCommunication link;
        setup(link);
        // A setup may queue frames itself, such as the reset or an earlier rename, and these must
        // not be taken for the result of the edit below.
        const int before = link.queuedFrames().size();
        bumpBand(1, 3);
        link.dataProcessor->detectChanges();
        // The first pass sends the band and the second either the name or a status read.
        link.dataProcessor->detectChanges();
        const QStringList sent = frameTexts(link.queuedFrames().mid(before));
        QCOMPARE(sent.value(0), out(1, 1, 3));
        QCOMPARE(sent.contains(name1), written);
        // The model takes the new name in either case; only the write to the device is spared. The
        // seventh byte compared is the terminating zero.
        QCOMPARE(QByteArray(currentImage.header.effectName, 7), QByteArray("Custom\0", 7));
    }

    void soundEditsRenameTheEffect()
    {
        std::memcpy(currentImage.header.effectName, "Stage 7CH      ", 16);
        systemBlock.currentPreset = 3;
        systemBlock.onlinePresetId = 77;
        // The preset numbers set above must be in the shadow too, or they would count as edits of
        // their own.
        systemShadow = systemBlock;
        DataCommunication link;
        QSignalSpy renamed(&link, &DataCommunication::updateEffName);

        // Gain belongs to group 31 and is sent without a rename, so name and signal count must
        // stay as they were.
        currentImage.outputs[0].gain = 500;
        link.dataProcessor->detectChanges();
        QCOMPARE(QByteArray(currentImage.header.effectName, 16), QByteArray("Stage 7CH      ", 16));
        QCOMPARE(renamed.count(), 0);

        currentImage.outputs[0].bands[4].gain = 610;
        link.dataProcessor->detectChanges();
        // The rename fills 14 bytes, six letters and eight zeros. Byte 14 keeps the space of the
        // old name and byte 15 was zero already.
        QCOMPARE(QByteArray(currentImage.header.effectName, 16),
            QByteArray("Custom\0\0\0\0\0\0\0\0 ", 16));
        QCOMPARE(systemBlock.currentPreset, uint8_t(0));
        QCOMPARE(systemBlock.onlinePresetId, uint16_t(0));
        QCOMPARE(outputsEdited, quint8(0));
        QCOMPARE(renamed.count(), 1);
        // The model is renamed in the pass that sends the band, but the name's frame is queued
        // only by the next one.
        link.dataProcessor->detectChanges();
        QCOMPARE(frameTexts(link.queuedFrames()).last(), name1);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestDetector)
#include "tst_detector.moc"
