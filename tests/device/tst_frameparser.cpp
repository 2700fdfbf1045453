// The receive parser over streams of report payloads.

#include "device/frameparser.h"
#include "frametext.h"
#include "testmain.h"

#include <QtTest>

namespace {

using Reports = QList<QByteArray>;

// Cuts a byte stream into 64-byte payloads, the last one zero-padded.
Reports cut(const QByteArray &stream)
{
    // A 46-byte frame gives one report with 18 zeros behind it; 312 bytes give five, the last with
    // 56 bytes and 8 zeros. An empty stream gives no reports.
    Reports reports;
    for (int at = 0; at < stream.size(); at += 64) {
        QByteArray r = stream.mid(at, 64);
        reports << r + QByteArray(64 - r.size(), '\0');
    }
    return reports;
}

QByteArray statusReply()
{
    return deviceReply(0x53, 1, 0, 9, 3, 0, QByteArray(30, '\x05'));
}

// Overwrites the little-endian length at bytes 12 and 13 but leaves data and checksum alone, so
// 297 becomes 0x29 0x01. The frame must have at least 14 bytes.
QByteArray withLength(QByteArray frame, int n)
{
    frame[12] = char(n & 0xFF);
    frame[13] = char(n >> 8);
    return frame;
}

} // namespace

Q_DECLARE_METATYPE(Reports)

class TestFrameParser : public QObject
{
    Q_OBJECT
private slots:
    void stream_data()
    {
        QTest::addColumn<Reports>("reports");
        // One letter per report: I incomplete, D dropped, C complete.
        QTest::addColumn<QString>("results");
        QTest::addColumn<int>("completedLength");

        const QByteArray status = statusReply();
        const QByteArray whole = deviceReply(0x53, 2, 0, 4, 11, 119, QByteArray(296, '\x33'));
        QByteArray badSum = status;
        // The byte before the trailer is the checksum; flipping one bit makes it wrong whatever
        // its value.
        badSum[badSum.size() - 2] = char(badSum[badSum.size() - 2] ^ 1);
        QByteArray badTrailer = status;
        badTrailer[badTrailer.size() - 1] = char(0xAB);

        // The completed length counts from the marker, so it is the data plus 13, without the
        // three sync bytes.
        QTest::newRow("at the start of a report") << cut(status) << "C" << 30 + 13;
        // After 62 bytes of junk, two sync bytes end the first report and the third opens the
        // second, so a half-matched run must survive between calls.
        QTest::newRow("sync split 2 + 1 across reports")
            << cut(QByteArray(62, '\x01') + status) << "IC" << 30 + 13;
        QTest::newRow("sync split 1 + 2 across reports")
            << cut(QByteArray(63, '\x01') + status) << "IC" << 30 + 13;
        QTest::newRow("marker alone in the next report")
            << cut(QByteArray(61, '\x01') + status) << "IC" << 30 + 13;
        QTest::newRow("starting late, ending in the next report")
            << cut(QByteArray(50, '\x02') + status) << "IC" << 30 + 13;
        QTest::newRow("a whole record in five reports") << cut(whole) << "IIIIC" << 296 + 13;
        QTest::newRow("wrong checksum") << cut(badSum) << "D" << 0;
        QTest::newRow("wrong trailer") << cut(badTrailer) << "D" << 0;
        // Together with the next row this pins the run before the marker at exactly three sync
        // bytes: neither four nor two lead to a frame.
        QTest::newRow("four sync bytes before the marker")
            << cut(QByteArray(1, '\x7C') + status) << "I" << 0;
        QTest::newRow("marker after two sync bytes") << cut(status.mid(1)) << "I" << 0;
        // The first report also holds 18 bytes of the second reply. They are given up with that
        // report, and the 28 bytes left contain no sync run.
        QTest::newRow("bytes after a reply start no second frame")
            << cut(status + status) << "CI" << 30 + 13;
        QTest::newRow("a later report starts the next frame")
            << (cut(status) + cut(status)) << "CC" << 30 + 13;
        QTest::newRow("dropped, then the next frame is found")
            << (cut(badSum) + cut(status)) << "DC" << 30 + 13;
        QTest::newRow("declared length 65535")
            << cut(withLength(status, 65535) + QByteArray(400, '\x44')) << "DIIIIII" << 0;
        // The drop comes with the first report, before any checksum byte arrives, so the length
        // itself is refused. 296 is the largest accepted.
        QTest::newRow("declared length 297") << cut(withLength(whole, 297)) << "DIIII" << 0;
        QTest::newRow("declared length 296 that never completes")
            << cut(withLength(status, 296)) << "I" << 0;
        QTest::newRow("junk and zero reports before a reply")
            << (Reports { QByteArray(64, '\x5A'), QByteArray(64, '\0') } + cut(status)) << "IIC"
            << 30 + 13;
    }

    void stream()
    {
        QFETCH(Reports, reports);
        QFETCH(QString, results);
        QFETCH(int, completedLength);

        // One parser serves all reports of a row, because a partial frame carries over from call
        // to call.
        FrameParser parser;
        QString got;
        int length = 0;
        for (const QByteArray &r : reports) {
            const auto result
                = parser.accumulateFrame(reinterpret_cast<const uint8_t *>(r.constData()), 64);
            got += result == FrameParser::Complete ? 'C'
                : result == FrameParser::Dropped   ? 'D'
                                                   : 'I';
            if (result == FrameParser::Complete) {
                // Stays at the last completed frame's length, or 0 when none completes.
                length = parser.frameLength();
                QCOMPARE(parser.frame()[0], uint8_t(0xEE));
                QCOMPARE(parser.frame()[length - 1], uint8_t(0xAA));
            }
        }
        QCOMPARE(got, results);
        QCOMPARE(length, completedLength);
    }
};

TONALYX_TEST_GUILESS_MAIN(TestFrameParser)
#include "tst_frameparser.moc"
