// The command sequence of a firmware upgrade: which commands follow, what
// each carries, and how many replies a whole upgrade receives.

#include "device/upgradeplan.h"
#include "emulatedupgrade.h"
#include "testmain.h"

#include <QtTest>

namespace {

// Every command of the whole job, in sending order.
QList<UpgradeCommand> wholeSequence(UpgradeJob job)
{
    QList<UpgradeCommand> all;
    // The limit ends the loop should the plan never return an empty list; the longest job here
    // takes fewer than 6000 steps. The job comes in by value, so the steps advance this copy and
    // not the caller's.
    for (int guard = 0; guard < 100000; ++guard) {
        const QList<UpgradeCommand> next = nextUpgradeCommands(job);
        if (next.isEmpty())
            return all;
        all += next;
    }
    return all;
}

QString tagsOf(const QList<UpgradeCommand> &commands)
{
    QStringList tags;
    for (const UpgradeCommand &c : commands)
        tags << QString::number(c.tag);
    return tags.join(' ');
}

} // namespace

class TestUpgradePlan : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void mcuBlocksAndPadding();
    void panThenMcuSplitsChecksums();
    void dspBlocksCarryTheirOffsets();
    void everyFrameIsOneWriteReport();
    void oneBlockPerStepAfterTheOpening();
};

void TestUpgradePlan::sequences_data()
{
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("dsp");
    QTest::addColumn<int>("mcu");
    QTest::addColumn<int>("mcuStep");
    QTest::addColumn<QString>("tags");
    // 55 takes the first 4 bytes and each 56 the next 48: 100 - 4 = 96 makes two blocks. One byte
    // more, as in the next row, needs a third.
    QTest::newRow("MCU of 100 bytes") << 0 << 0 << 100 << 0 << "255 54 55 56 56 57";
    QTest::newRow("MCU of 101 bytes") << 0 << 0 << 101 << 0 << "255 54 55 56 56 56 57";
    // 55 has already taken all 4 bytes, yet one 56 is still expected.
    QTest::newRow("MCU of 4 bytes: one padding block") << 0 << 0 << 4 << 0 << "255 54 55 56 57";
    QTest::newRow("PAN alone") << 52 << 0 << 0 << 0 << "255 54 54 49 50 51 57";
    // mcuStep is 1 where the MCU follows another image: 55 then comes without a 54 of its own,
    // unlike the rows of an MCU alone, which start at 0.
    QTest::newRow("PAN then MCU") << 52 << 0 << 52 << 1 << "255 54 54 49 50 51 55 56 57";
    // A 59 holds 44 bytes of the DSP image: 88 makes two full blocks, and 50 in the next row makes
    // 44 + 6, two again.
    QTest::newRow("DSP alone") << 0 << 88 << 0 << 1 << "255 54 58 59 59 57";
    QTest::newRow("DSP then MCU") << 0 << 50 << 52 << 1 << "255 54 58 59 59 55 56 57";
    // PAN is 4 + 48 + 48 bytes, so two 50s; DSP is 44 + 1, so two 59s; MCU is 4 + 48, so one 56.
    // The DSP part has its own 54.
    QTest::newRow("all three") << 100 << 45 << 52 << 1
                               << "255 54 54 49 50 50 51 54 58 59 59 55 56 57";
}

void TestUpgradePlan::sequences()
{
    QFETCH(int, pan);
    QFETCH(int, dsp);
    QFETCH(int, mcu);
    QFETCH(int, mcuStep);
    QFETCH(QString, tags);
    UpgradeJob job;
    job.panImage = upgradeTestImage(pan, 1);
    job.dspImage = upgradeTestImage(dsp, 2);
    job.mcuImage = upgradeTestImage(mcu, 3);
    job.mcuStep = mcuStep;
    const QList<UpgradeCommand> all = wholeSequence(job);
    QCOMPARE(tagsOf(all), tags);
    // One reply per command but the burst; after the last command nothing
    // more is queued, whatever step an image is left at.
    QCOMPARE(upgradeReplyCount(job), all.size() - 1);
}

void TestUpgradePlan::mcuBlocksAndPadding()
{
    UpgradeJob job;
    job.connectBurst = false;
    job.mcuImage = upgradeTestImage(101, 5);
    // More than one byte can hold: only the low byte, 0xA7, is expected in the finishing command.
    job.mcuChecksum = 0x1A7;
    const QByteArray source = job.mcuImage;
    const QList<UpgradeCommand> all = wholeSequence(job);
    QCOMPARE(all.at(0).data, QByteArray(16, '\0'));
    QCOMPARE(all.at(1).data, source.left(4));
    QCOMPARE(all.at(2).data, source.mid(4, 48));
    QCOMPARE(all.at(3).data, source.mid(52, 48));
    // 101 - 4 - 96 leaves one byte; 0xFF fills the block up to 48.
    QCOMPARE(all.at(4).data, source.mid(100, 1) + QByteArray(47, char(0xFF)));
    QCOMPARE(all.at(5).data, QByteArray(1, char(0xA7)));
    QVERIFY(job.mcuImage == source); // the caller's job is a copy
}

void TestUpgradePlan::panThenMcuSplitsChecksums()
{
    UpgradeJob job;
    job.connectBurst = false;
    job.panImage = upgradeTestImage(10, 7);
    job.mcuImage = upgradeTestImage(5, 9);
    job.panChecksum = 0x33;
    job.mcuChecksum = 0x44;
    job.mcuStep = 1;
    const QList<UpgradeCommand> all = wholeSequence(job);
    // The indices below follow this list: 3 is the PAN's 50, 4 its 51, 6 the MCU's 56 and 7 the
    // 57. So the PAN's checksum goes out with 51 and the MCU's with 57.
    QCOMPARE(tagsOf(all), QString("54 54 49 50 51 55 56 57"));
    QCOMPARE(all.at(3).data, job.panImage.mid(4, 6) + QByteArray(42, char(0xFF)));
    QCOMPARE(all.at(4).data, QByteArray(1, char(0x33)));
    QCOMPARE(all.at(6).data, job.mcuImage.mid(4, 1) + QByteArray(47, char(0xFF)));
    QCOMPARE(all.at(7).data, QByteArray(1, char(0x44)));
}

void TestUpgradePlan::dspBlocksCarryTheirOffsets()
{
    UpgradeJob job;
    job.connectBurst = false;
    // 262139 = 5957 * 44 + 31, so the last block is only partly filled, and the offsets pass 65535
    // and need their third byte.
    job.dspImage = upgradeTestImage(262139, 11);
    job.mcuStep = 1;
    const QByteArray source = job.dspImage;
    const QList<UpgradeCommand> all = wholeSequence(job);
    // 54, 58, 5957 full blocks, the last block, 57.
    QCOMPARE(all.size(), 2 + 5957 + 1 + 1);
    // The offset is the first four bytes, lowest first: 262108 is DC FF 03 00. Without uint8_t, a
    // signed char above 0x7F would spread its sign into the higher bits.
    auto offsetOf = [](const QByteArray &d) {
        return int(uint8_t(d[0]) | uint8_t(d[1]) << 8 | uint8_t(d[2]) << 16 | uint8_t(d[3]) << 24);
    };
    QCOMPARE(offsetOf(all.at(2).data), 0);
    QCOMPARE(offsetOf(all.at(3).data), 44);
    // Blocks start at index 2, after 54 and 58, so index 2 + n has offset n * 44: 5956 * 44 =
    // 262064.
    QCOMPARE(offsetOf(all.at(2 + 5956).data), 262064);
    QCOMPARE(all.at(2 + 5956).data.mid(4), source.mid(262064, 44));
    const QByteArray last = all.at(2 + 5957).data;
    QCOMPARE(offsetOf(last), 262108);
    QCOMPARE(last.mid(4, 31), source.mid(262108, 31));
    // 4 offset bytes and 31 image bytes make 35; 13 zeros fill up to 48. PAN and MCU blocks are
    // filled with 0xFF instead.
    QCOMPARE(last.mid(35), QByteArray(13, '\0'));
    QCOMPARE(all.last().tag, int(UpgradeFinish));
}

void TestUpgradePlan::everyFrameIsOneWriteReport()
{
    UpgradeJob job;
    job.panImage = upgradeTestImage(60, 1);
    job.dspImage = upgradeTestImage(50, 2);
    job.mcuImage = upgradeTestImage(60, 3);
    job.mcuStep = 1;
    for (const UpgradeCommand &c : wholeSequence(job)) {
        if (c.tag == UpgradeConnectBurstTag)
            continue;
        const QByteArray frame = upgradeCommandFrame(c);
        QVERIFY2(frame.size() <= 64, qPrintable(QString::number(c.tag)));
        const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
        QCOMPARE(QByteArray(frame.constData(), 4), QByteArray("\x7C\x7C\x7C\xEE"));
        QCOMPARE(b[4], uint8_t(0xA1)); // write
        QCOMPARE(b[5], uint8_t(1)); // unit 1
        QCOMPARE(b[6], uint8_t(0)); // slot 0
        QCOMPARE(b[7], uint8_t(9)); // system data
        QCOMPARE(int(b[8]), c.tag);
        QCOMPARE(b[9], uint8_t(0));
        QCOMPARE(b[12] | b[13] << 8, c.data.size());
        // The check byte is the XOR of everything from byte 4 up to itself; the four lead bytes
        // and the closing 0xAA stay out of it.
        uint8_t x = 0;
        for (int i = 4; i < frame.size() - 2; ++i)
            x ^= b[i];
        QCOMPARE(b[frame.size() - 2], x);
        QCOMPARE(b[frame.size() - 1], uint8_t(0xAA));
    }
}

void TestUpgradePlan::oneBlockPerStepAfterTheOpening()
{
    UpgradeJob job;
    job.dspImage = upgradeTestImage(100, 4);
    job.mcuStep = 1;
    // Each call moves job on, so these lines depend on their order. 100 bytes make three blocks:
    // 44 + 44 + 12.
    QCOMPARE(tagsOf(nextUpgradeCommands(job)), QString("255"));
    QCOMPARE(tagsOf(nextUpgradeCommands(job)), QString("54 58"));
    QCOMPARE(tagsOf(nextUpgradeCommands(job)), QString("59"));
    QCOMPARE(tagsOf(nextUpgradeCommands(job)), QString("59"));
    // The last block brings the 57 with it, so the finish has no step of its own.
    QCOMPARE(tagsOf(nextUpgradeCommands(job)), QString("59 57"));
    QVERIFY(nextUpgradeCommands(job).isEmpty());
    QCOMPARE(upgradeReplySeconds(UpgradeDspErase), 40);
    QCOMPARE(longestUpgradeReplySeconds(), 40);
}

TONALYX_TEST_GUILESS_MAIN(TestUpgradePlan)
#include "tst_upgradeplan.moc"
