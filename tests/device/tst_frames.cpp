// Frames as the application writes them: layout, data lengths, where the
// data comes from, and how a frame is cut into reports.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>

namespace {

// Each byte depends on its offset and the salt, so data taken from the wrong block or offset shows
// up. Offset 40 with salt 1 gives 120 + 41 + 1 = 162. The pattern repeats every 256 bytes, yet
// outputs 2 and 14, 3552 bytes apart, still differ by 160 at the same field.
void fillPattern(void *p, int n, int salt)
{
    auto *b = static_cast<uint8_t *>(p);
    for (int i = 0; i < n; ++i)
        b[i] = uint8_t((i * 3 + salt * 41 + 1) & 0xFF);
}

// Copies the raw memory of a record, so the expected data follows the in-memory layout. The copy
// does not change if the record is filled again later.
QByteArray bytesAt(const void *p, int offset, int n)
{
    return QByteArray(static_cast<const char *>(p) + offset, n);
}

// Loads the frame into the link's own data processor and drains it until nextReport() returns
// false. Each entry has 65 bytes: a leading byte and the 64-byte payload.
QList<QByteArray> reportsOf(DataCommunication &link, const QByteArray &frame)
{
    link.dataProcessor->setFrame(frame);
    QList<QByteArray> reports;
    uint8_t report[65];
    // Filled with a nonzero value so that padding which is not written in the first report shows
    // up instead of passing as zeros. Later reports start from the bytes of the one before.
    std::memset(report, 0xCC, sizeof report);
    while (link.dataProcessor->nextReport(report))
        reports << QByteArray(reinterpret_cast<const char *>(report), 65);
    return reports;
}

} // namespace

// Most tests queue one request on a fresh link and inspect the raw frame it produced. The link
// takes its data from the global images, so these must be filled before the request is queued.
class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so patterns written into the globals by one row
    // do not reach the next.
    void init() { resetTestState(); }

    void statusRequestIsOneReport()
    {
        DataCommunication link;
        link.SendSYSID(SubStatus, Unit::First);
        // value(0) gives an empty array when nothing was queued, so the comparison below fails
        // instead of reading past the list.
        const QByteArray frame = link.queuedFrames().value(0);
        // The checksum is the XOR of the bytes after the marker: a2 ^ 01 ^ 09 ^ 03 ^ 08 = a1, the
        // zeros adding nothing. The length 8 covers zero data bytes, which a read request carries
        // too.
        QCOMPARE(frame.toHex(' '),
            QByteArray("7c 7c 7c ee a2 01 00 09 03 00 00 00 08 00 "
                       "00 00 00 00 00 00 00 00 a1 aa"));
        const QList<QByteArray> reports = reportsOf(link, frame);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].at(0), '\0');
        QCOMPARE(reports[0].mid(1, 24), frame);
        // The 24-byte frame follows the leading zero byte, which leaves 40 of the 65 bytes as
        // padding.
        QCOMPARE(reports[0].mid(25), QByteArray(40, '\0'));
    }

    void wholeOutputRecordTakesFiveReports()
    {
        fillPattern(&shadowImage.outputs[3], sizeof(OutputRecord), 3);
        DataCommunication link;
        link.queueWrite(4, 3, 0, 0, true, 0, Unit::First);
        const QByteArray frame = link.queuedFrames().value(0);
        // 296 data bytes plus 16: three sync bytes, the marker, eight header bytes, the two length
        // bytes, checksum and trailer.
        QCOMPARE(frame.size(), 312);
        QCOMPARE(frame.mid(12, 2).toHex(), QByteArray("2801")); // 296
        QCOMPARE(frame.mid(14, 296), bytesAt(&shadowImage.outputs[3], 0, 296));
        const QList<QByteArray> reports = reportsOf(link, frame);
        QCOMPARE(reports.size(), 5);
        QByteArray joined;
        for (const QByteArray &r : reports)
            joined += r.mid(1);
        QCOMPARE(joined.left(312), frame);
        // Four reports carry 256 bytes and the fifth the last 56, at positions 1 to 56, so the
        // padding starts at 57.
        QCOMPARE(reports[4].mid(57), QByteArray(8, '\0'));
    }

    void dataLengthAndSource_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("dataId");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("data");

        // The data is filled in the test body; each row names its source.
        QTest::newRow("band of output 2, unit 1")
            << 0xA1 << 4 << 2 << 5 << 0 << false << 1 << QByteArray("shadow out 2 @40+8");
        // The second unit's outputs follow the first unit's twelve in the shared image, so its
        // output 2 is read at 12 + 2. The frame still says channel 2.
        QTest::newRow("band of unit 2's output 2 is output 14")
            << 0xA1 << 4 << 2 << 5 << 0 << false << 2 << QByteArray("shadow out 14 @40+8");
        // For a single group the data id counts in steps of eight bytes: 36 * 8 = 288.
        QTest::newRow("lock group of output 0")
            << 0xA1 << 4 << 0 << 36 << 0 << false << 1 << QByteArray("shadow out 0 @288+8");
        QTest::newRow("music group 11")
            << 0xA1 << 3 << 0 << 11 << 0 << false << 1 << QByteArray("shadow music @88+8");
        QTest::newRow("whole music record")
            << 0xA1 << 3 << 0 << 0 << 0 << true << 1 << QByteArray("shadow music @0+112");
        // Slot 0 means the live shadow data. Slots from 1 are presets stored from index 0, so slot
        // 3 is userPresets[2].
        QTest::newRow("preset 3 output 4, unit 1")
            << 0xA1 << 4 << 4 << 0 << 3 << true << 1 << QByteArray("user 3 out 4 @0+296");
        QTest::newRow("preset 3 output 4, unit 2")
            << 0xA1 << 4 << 4 << 0 << 3 << true << 2 << QByteArray("cascade 3 out 4 @0+296");
        // For type 9 the channel selects the eight-byte group. The groups of channels 2, 5 and 52
        // come from the first unit's block even when sent to the second; those of 6, 7, 8 and 29
        // come from the unit's own block.
        QTest::newRow("sources of unit 2 follow the first unit")
            << 0xA1 << 9 << 2 << 0 << 0 << false << 2 << QByteArray("system shadow @0+8");
        QTest::newRow("master of unit 2 follows the first unit")
            << 0xA1 << 9 << 5 << 0 << 0 << false << 2 << QByteArray("system shadow @8+8");
        QTest::newRow("roles of unit 1")
            << 0xA1 << 9 << 6 << 0 << 0 << false << 1 << QByteArray("system shadow @16+8");
        QTest::newRow("roles of unit 2")
            << 0xA1 << 9 << 6 << 0 << 0 << false << 2 << QByteArray("cascade shadow @16+8");
        QTest::newRow("roles 8-11 of unit 2")
            << 0xA1 << 9 << 7 << 0 << 0 << false << 2 << QByteArray("cascade shadow @24+8");
        QTest::newRow("modes of unit 2")
            << 0xA1 << 9 << 8 << 0 << 0 << false << 2 << QByteArray("cascade shadow @32+8");
        QTest::newRow("effects of unit 2")
            << 0xA1 << 9 << 29 << 0 << 0 << false << 2 << QByteArray("cascade shadow @40+8");
        QTest::newRow("current preset of unit 2 is the first unit's")
            << 0xA1 << 9 << 52 << 0 << 0 << false << 2 << QByteArray("system shadow @48+8");
        QTest::newRow("effect name of the current data")
            << 0xA1 << 9 << 0 << 0 << 0 << false << 1 << QByteArray("current name");
        // The name comes from the user presets although the frame goes to the second unit, unlike
        // the output data of a preset.
        QTest::newRow("effect name of slot 2")
            << 0xA1 << 9 << 0 << 0 << 2 << false << 2 << QByteArray("user 2 name");
        QTest::newRow("factory reset carries zeros")
            << 0xA1 << 9 << 96 << 0 << 0 << false << 1 << QByteArray(8, '\0');
        QTest::newRow("a read request carries eight zeros")
            << 0xA2 << 4 << 3 << 119 << 0 << false << 1 << QByteArray(8, '\0');
    }

    void dataLengthAndSource()
    {
        QFETCH(int, command);
        QFETCH(int, type);
        QFETCH(int, channel);
        QFETCH(int, dataId);
        QFETCH(int, slot);
        QFETCH(bool, whole);
        QFETCH(int, unit);
        QFETCH(QByteArray, data);

        // Every block gets its own salt. systemBlock is filled as well but is no row's source, so
        // a frame built from it instead of the shadow would fail.
        fillPattern(&shadowImage, sizeof shadowImage, 1);
        fillPattern(&currentImage, sizeof currentImage, 2);
        fillPattern(&systemShadow, sizeof systemShadow, 3);
        fillPattern(&cascadeSystemShadow, sizeof cascadeSystemShadow, 4);
        fillPattern(&userPresets[1], sizeof(DataImage), 5);
        fillPattern(&userPresets[2], sizeof(DataImage), 6);
        fillPattern(&cascadePresets[2], sizeof(DataImage), 7);
        fillPattern(&systemBlock, sizeof systemBlock, 8);
        // Built only after the fills, because bytesAt() copies. A name is 15 bytes and a closing
        // zero, which makes 16 bytes of data.
        const QMap<QByteArray, QByteArray> sources = {
            { "shadow out 2 @40+8", bytesAt(&shadowImage.outputs[2], 40, 8) },
            { "shadow out 14 @40+8", bytesAt(&shadowImage.outputs[14], 40, 8) },
            { "shadow out 0 @288+8", bytesAt(&shadowImage.outputs[0], 288, 8) },
            { "shadow music @88+8", bytesAt(&shadowImage.music, 88, 8) },
            { "shadow music @0+112", bytesAt(&shadowImage.music, 0, 112) },
            { "user 3 out 4 @0+296", bytesAt(&userPresets[2].outputs[4], 0, 296) },
            { "cascade 3 out 4 @0+296", bytesAt(&cascadePresets[2].outputs[4], 0, 296) },
            { "system shadow @0+8", bytesAt(&systemShadow, 0, 8) },
            { "system shadow @8+8", bytesAt(&systemShadow, 8, 8) },
            { "system shadow @16+8", bytesAt(&systemShadow, 16, 8) },
            { "system shadow @48+8", bytesAt(&systemShadow, 48, 8) },
            { "cascade shadow @16+8", bytesAt(&cascadeSystemShadow, 16, 8) },
            { "cascade shadow @24+8", bytesAt(&cascadeSystemShadow, 24, 8) },
            { "cascade shadow @32+8", bytesAt(&cascadeSystemShadow, 32, 8) },
            { "cascade shadow @40+8", bytesAt(&cascadeSystemShadow, 40, 8) },
            { "current name", bytesAt(&currentImage.header, 0, 15) + QByteArray(1, '\0') },
            { "user 2 name", bytesAt(&userPresets[1].header, 0, 15) + QByteArray(1, '\0') },
        };
        // A row whose data is no key in the map, such as eight zeros, is taken literally as the
        // expected bytes.
        const QByteArray expected = sources.value(data, data);

        // The unit's code, 1 or 2, is what the frame's text shows.
        const Unit sentTo = unit == 2 ? Unit::Cascaded : Unit::First;
        DataCommunication link;
        if (command == 0xA1)
            link.queueWrite(type, channel, dataId, slot, whole, 0, sentTo);
        else
            link.queueRead(type, channel, dataId, slot, 0, sentTo);
        const QByteArray frame = link.queuedFrames().value(0);
        // The casts keep a byte of 0x80 or more from being sign-extended where char is signed.
        const int n = uint8_t(frame[12]) | (uint8_t(frame[13]) << 8);
        QCOMPARE(n, expected.size());
        QCOMPARE(frame.size(), n + 16);
        QCOMPARE(frame.mid(14, n).toHex(), expected.toHex());
        QCOMPARE(frameText(frame),
            QStringLiteral("%1 u%2 s%3 t%4 c%5 d%6")
                .arg(command == 0xA1 ? "W" : "R")
                .arg(unit)
                .arg(slot)
                .arg(type)
                .arg(channel)
                .arg(dataId));
        // Recomputed here over everything from the command byte to the last data byte; the sync
        // bytes and the marker are left out.
        uint8_t x = 0;
        for (int i = 4; i < 14 + n; ++i)
            x ^= uint8_t(frame[i]);
        QCOMPARE(uint8_t(frame[14 + n]), x);
        QCOMPARE(uint8_t(frame[15 + n]), uint8_t(0xAA));
    }

    // Which verified reply answers the write of output 6, band 9 of unit 1.
    void replyAnswersTheFrameSent_data()
    {
        QTest::addColumn<QByteArray>("reply"); // unit, slot, type, channel, data id
        QTest::addColumn<bool>("answers");
        QTest::newRow("the echo") << QByteArray::fromHex("0100040609") << true;
        QTest::newRow("a status reply") << QByteArray::fromHex("0100090300") << false;
        QTest::newRow("another band") << QByteArray::fromHex("010004060a") << false;
        QTest::newRow("the second unit") << QByteArray::fromHex("0200040609") << false;
        QTest::newRow("a preset slot") << QByteArray::fromHex("0103040609") << false;
        // Type 7 is not the written type 4, yet the reply counts as the answer. Channel and data
        // id equal the written ones here, so this row says nothing about replies where they
        // differ.
        QTest::newRow("data of no known type") << QByteArray::fromHex("0100070609") << true;
    }

    void replyAnswersTheFrameSent()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, answers);
        DataCommunication link;
        link.queueWrite(4, 6, 9, 0, false, 0, Unit::First);
        // The header is filled by hand, without the parser, so only the matching against the
        // queued frame is tested.
        ReplyHeader h;
        h.kind = 0x41;
        h.unit = uint8_t(reply[0]);
        h.slot = uint8_t(reply[1]);
        h.type = uint8_t(reply[2]);
        h.channel = uint8_t(reply[3]);
        h.dataId = uint8_t(reply[4]);
        QCOMPARE(replyAnswersFrame(h, link.queuedFrames().value(0)), answers);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
