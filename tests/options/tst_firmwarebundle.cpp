// Firmware bundles: the images cut from small and large bundles of both tag
// families, their checksums, the MCU step, the exact number of replies the
// hand-over announces, and the bundles that are refused.

#include "device/upgradeimages.h"
#include "options/model/firmwarebundle.h"
#include "testmain.h"
#include "teststate.h"

#include <QTemporaryDir>
#include <QtTest>

// Cuts hand-made firmware bundles in memory and compares the images, checksums and reply counts
// with values worked out by hand. The two table-driven tests feed cutFirmwareBundle, one with
// bundles it must accept, the other with bundles it must refuse; accepted() then passes the result
// to handOverFirmwareBundle and reads back the upgrade globals. The remaining tests check that
// reading a bundle leaves those globals alone, that a second hand-over replaces the checksums of
// the first, and how readFirmwareBundle treats missing and oversized files. The globals are shared
// by the tests, so init() resets them beforehand.
Q_DECLARE_METATYPE(BundleError)

namespace {

// The MCU checksum is a running XOR from this value over the image bytes behind the first four: in
// the ten-byte bundle 0x11 to 0x44 stay out, 0x55 and 0x66 count.
constexpr uint8_t checksumStart = 0x5A;
constexpr char fill = char(0xA5); // an odd run of it turns the start into 0xFF
// 0x5A ^ 0xA5 is 0xFF, and the next fill byte turns it back into 0x5A. An MCU of 21 fill bytes has
// 17 behind its head and ends at 0xFF; one of 100 has 96 and ends at the start value.
constexpr int checksumAfterOddFill = 0xFF;

QByteArray filled(int size)
{
    return QByteArray(size, fill);
}

// size bytes of fill with the tags written at their offsets.
QByteArray bundleOf(int size, const QList<QPair<int, QByteArray>> &tags)
{
    QByteArray b = filled(size);
    for (const auto &t : tags)
        b.replace(t.first, t.second.size(), t.second);
    return b;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("bundle.bin"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // f closes when it goes out of scope here, which flushes the bytes, so the caller finds a
    // complete file.
    return path;
}

} // namespace

class TestFirmwareBundle : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestState(); }
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void checkLeavesTheGlobals();
    void everyHandOverSetsBothChecksums();
    void fileRules();
};

void TestFirmwareBundle::accepted_data()
{
    QTest::addColumn<QByteArray>("bundle");
    QTest::addColumn<QByteArray>("dsp");
    QTest::addColumn<QByteArray>("mcu");
    QTest::addColumn<QByteArray>("pan");
    QTest::addColumn<int>("mcuChecksum");
    QTest::addColumn<int>("panChecksum");
    QTest::addColumn<int>("mcuStep");
    QTest::addColumn<int>("replies");
    QTest::addColumn<QStringList>("names");
    const int start = checksumStart;

    // Replies: 54 restart, 55 start, one 56 block, 57 finish.
    const QByteArray ten = QByteArray("WMCU\x11\x22\x33\x44\x55\x66", 10);
    // Ten bytes is the shortest length accepted; the nine-byte row in refused_data() is the other
    // side of that limit.
    QTest::newRow("ten-byte MCU bundle")
        << ten << QByteArray() << ten.mid(4) << QByteArray() << (start ^ 0x55 ^ 0x66) << start << 0
        << 4 << QStringList { "MCU" };

    // The W tag is plain image data in a D bundle.
    const QByteArray dFamily = QByteArray("DMCU\x11\x22\x33\x44WPAN\x01\x02", 14);
    // The WPAN text stays inside the MCU image, so its four letters also enter the checksum.
    QTest::newRow("D family ignores W tags")
        << dFamily << QByteArray() << dFamily.mid(4) << QByteArray()
        << (start ^ 'W' ^ 'P' ^ 'A' ^ 'N' ^ 0x01 ^ 0x02) << start << 0 << 4
        << QStringList { "MCU" };

    // 96 bytes behind the head: two full 56 blocks.
    const QByteArray mcu100 = "WMCU" + filled(100);
    QTest::newRow("MCU of 100 bytes") << mcu100 << QByteArray() << filled(100) << QByteArray()
                                      << start << start << 0 << 5 << QStringList { "MCU" };
    const QByteArray mcu101 = "WMCU" + filled(101);
    // 97 bytes behind the head are two blocks of 48 and one of a single byte, so one reply more
    // than in the row before.
    QTest::newRow("MCU of 101 bytes")
        << mcu101 << QByteArray() << filled(101) << QByteArray() << checksumAfterOddFill << start
        << 0 << 6 << QStringList { "MCU" };

    // PAN: 54, 54, 49, one 50 block, 51; then MCU from 55: 55, one 56 block, 57.
    const QByteArray smallBoth = "WMCU" + filled(21) + "WPAN" + filled(10);
    // Step 1 goes with an MCU sequence that continues at 55 without another 54: 5 replies for the
    // PAN and 3 for the MCU.
    QTest::newRow("small MCU and PAN")
        << smallBoth << QByteArray() << filled(21) << filled(10) << checksumAfterOddFill << start
        << 1 << 8 << QStringList { "MCU", "PAN" };

    // The empty PAN image is not sent: the MCU sequence opens with its own restart.
    const QByteArray panAtEnd = "WMCU" + filled(21) + "WPAN";
    QTest::newRow("PAN tag in the last four bytes")
        << panAtEnd << QByteArray() << filled(21) << QByteArray() << checksumAfterOddFill << start
        << 0 << 4 << QStringList { "MCU" };

    // The MCU checksum starts afresh although no MCU image is sent.
    const QByteArray panOnly = "WPAN" + filled(10);
    QTest::newRow("PAN only") << panOnly << QByteArray() << QByteArray() << filled(10) << start
                              << start << 0 << 6 << QStringList { "PAN" };

    // 54, 58, 5958 DSP blocks (5957 full, one of 31 bytes), 57.
    const QByteArray dspOnly = bundleOf(0x40004, { { 0, "WDSP" } });
    // One byte less and the same tag is refused, see "small DSP only". The image runs from byte 4
    // up to 0x3FFFF, 262139 bytes: 5957 blocks of 44 and 31 bytes more.
    QTest::newRow("DSP only, 0x40004 bytes")
        << dspOnly << dspOnly.mid(4, 0x3FFFB) << QByteArray() << QByteArray() << start << start << 0
        << 5961 << QStringList { "DSP" };

    // 54, 58, 5958 DSP blocks, then MCU from 55: 55, two 56 blocks, 57.
    const QByteArray dspMcu = bundleOf(0x40008 + 100, { { 0, "WDSP" }, { 0x3FFFF, "WMCU" } });
    // The DSP image stops at 0x3FFFF, where the MCU tag stands. The MCU image is taken from
    // 0x40008, not from right behind its tag, which leaves the last 100 bytes.
    QTest::newRow("large DSP and MCU")
        << dspMcu << dspMcu.mid(4, 0x3FFFB) << filled(100) << QByteArray() << start << start << 1
        << 5964 << QStringList { "DSP", "MCU" };

    // PAN: 54, 54, 49, 5457 blocks for 0x3FF09 bytes, 51, 57.
    const QByteArray panEarly = bundleOf(0x40011, { { 0, "WMCU" }, { 0x100, "WPAN" } });
    // The MCU image would start at 0x40008, but the PAN tag comes before that, so it is empty. The
    // PAN image runs from 0x104 to the end.
    QTest::newRow("large MCU with the PAN tag before 0x40008")
        << panEarly << QByteArray() << QByteArray() << filled(0x40011 - 0x104) << start
        << checksumAfterOddFill << 0 << 5462 << QStringList { "PAN" };

    // PAN: 54, 54, 49, 50, 51; in a large bundle the MCU sequence behind it
    // opens with its own restart: 54, 55, 56, 57.
    const int panTag = 0x40008 + 41;
    // The MCU image is the 41 bytes between 0x40008 and the PAN tag; 37 of them lie behind the
    // head, an odd run, hence 0xFF.
    const QByteArray largeBoth = bundleOf(panTag + 4 + 16, { { 0, "WMCU" }, { panTag, "WPAN" } });
    QTest::newRow("large MCU and PAN without DSP")
        << largeBoth << QByteArray() << filled(41) << filled(16) << checksumAfterOddFill << start
        << 0 << 9 << QStringList { "MCU", "PAN" };
}

void TestFirmwareBundle::accepted()
{
    QFETCH(QByteArray, bundle);
    const BundleCheck check = cutFirmwareBundle(bundle, checksumStart);
    QCOMPARE(check.error, BundleError::None);
    const FirmwareBundle &b = check.bundle;
    QTEST(b.dspImage, "dsp");
    QTEST(b.mcuImage, "mcu");
    QTEST(b.panImage, "pan");
    QTEST(b.mcuChecksum, "mcuChecksum");
    QTEST(b.panChecksum, "panChecksum");
    QTEST(b.mcuStep, "mcuStep");
    QTEST(bundleImageNames(b), "names");

    upgradeConnectBurst = 0;
    // The hand-over must replace these 7s; a zero left from before would pass the checks below
    // unnoticed.
    upgradeDspStep = upgradePanStep = upgradeDspOffset = 7;
    handOverFirmwareBundle(b);
    QTEST(upgradePacketCount, "replies");
    QCOMPARE(upgradeDspImage, b.dspImage);
    QCOMPARE(upgradeMcuImage, b.mcuImage);
    QCOMPARE(upgradePanImage, b.panImage);
    QTEST(upgradeMcuChecksum, "mcuChecksum");
    QTEST(upgradePanChecksum, "panChecksum");
    QTEST(upgradeMcuStep, "mcuStep");
    QCOMPARE(int(upgradeConnectBurst), 1);
    QCOMPARE(upgradeDspStep, 0);
    QCOMPARE(upgradePanStep, 0);
    QCOMPARE(upgradeDspOffset, 0);
}

void TestFirmwareBundle::refused_data()
{
    QTest::addColumn<QByteArray>("bundle");
    // A column of this type needs BundleError declared as a metatype, as done at the top.
    QTest::addColumn<BundleError>("error");
    QTest::newRow("nine bytes") << QByteArray("WMCU\x01\x02\x03\x04\x05", 9)
                                << BundleError::TooShort;
    QTest::newRow("empty") << QByteArray() << BundleError::TooShort;
    QTest::newRow("no tag") << filled(100) << BundleError::NoImage;
    QTest::newRow("W bundle with D tags")
        << "WXYZ" + QByteArray("DMCU") + filled(10) << BundleError::NoImage;
    // The bundle begins with A, neither of the two tag letters, and its W tags still do not count.
    QTest::newRow("D bundle with W tags") << "ABCDWMCUWPAN" + filled(10) << BundleError::NoImage;
    QTest::newRow("small DSP only") << "WDSP" + filled(0x40003 - 4) << BundleError::NoImage;
    QTest::newRow("PAN tag ending the file") << "WXYZ" + filled(6) + "WPAN" << BundleError::NoImage;
    // The MCU image would run from 0x40008 up to the PAN tag at that same offset, and nothing
    // follows the PAN tag, so both lengths are zero.
    QTest::newRow("large MCU and PAN both empty")
        << bundleOf(0x40008 + 4, { { 0, "WMCU" }, { 0x40008, "WPAN" } }) << BundleError::NoImage;
}

void TestFirmwareBundle::refused()
{
    QFETCH(QByteArray, bundle);
    const BundleCheck check = cutFirmwareBundle(bundle, checksumStart);
    QTEST(check.error, "error");
    QVERIFY(check.bundle.dspImage.isEmpty());
    QVERIFY(check.bundle.mcuImage.isEmpty());
    QVERIFY(check.bundle.panImage.isEmpty());
}

void TestFirmwareBundle::checkLeavesTheGlobals()
{
    // Handing over the bundle below would set an empty MCU image, checksum 0x5A, 6 replies and
    // step 0, so these markers reveal an early write.
    upgradeMcuImage = "earlier";
    upgradeMcuChecksum = 0x33;
    upgradePacketCount = 99;
    upgradeMcuStep = 1;
    QTemporaryDir dir;
    const BundleCheck check
        = readFirmwareBundle(writeFile(dir, "WPAN" + filled(10)), checksumStart);
    QCOMPARE(check.error, BundleError::None);
    QCOMPARE(upgradeMcuImage, QByteArray("earlier"));
    QCOMPARE(upgradeMcuChecksum, 0x33);
    QCOMPARE(upgradePacketCount, 99);
    QCOMPARE(upgradeMcuStep, 1);
    QVERIFY(upgradePanImage.isEmpty());
}

void TestFirmwareBundle::everyHandOverSetsBothChecksums()
{
    handOverFirmwareBundle(cutFirmwareBundle("WMCU" + filled(21), checksumStart).bundle);
    QCOMPARE(upgradeMcuChecksum, checksumAfterOddFill);
    // This bundle has no MCU, yet the MCU checksum must go from 0xFF back to 0x5A instead of
    // keeping the value of the first hand-over.
    handOverFirmwareBundle(cutFirmwareBundle("WPAN" + filled(11), checksumStart).bundle);
    QCOMPARE(upgradeMcuChecksum, int(checksumStart));
    QCOMPARE(upgradePanChecksum, checksumAfterOddFill);
    QVERIFY(upgradeMcuImage.isEmpty());
}

void TestFirmwareBundle::fileRules()
{
    QTemporaryDir dir;
    QCOMPARE(readFirmwareBundle(dir.filePath("missing.bin"), checksumStart).error,
        BundleError::Unreadable);

    const QString path = writeFile(dir, "WMCU" + filled(21));
    const BundleCheck check = readFirmwareBundle(path, checksumStart);
    QCOMPARE(check.error, BundleError::None);
    QCOMPARE(check.bundle.fileName, QStringLiteral("bundle.bin"));
    QCOMPARE(check.bundle.fileSize, qint64(25));
    QCOMPARE(check.bundle.mcuImage, filled(21));

    // A valid bundle start, but one byte over the cap: refused unread.
    QFile big(path);
    // resize() works on the path without opening the file and pads it with zeros, so the 25 valid
    // bytes stay at the front.
    QVERIFY(big.resize(bundleMaxBytes + 1));
    QCOMPARE(readFirmwareBundle(path, checksumStart).error, BundleError::TooLarge);
    // A file of exactly the cap is still accepted.
    QVERIFY(big.resize(bundleMaxBytes));
    QCOMPARE(readFirmwareBundle(path, checksumStart).error, BundleError::None);
}

TONALYX_TEST_GUILESS_MAIN(TestFirmwareBundle)
#include "tst_firmwarebundle.moc"
