// The initial data model, compared byte for byte with images built here from
// the initial values of the record formats.

#include "recordfields.h"
#include "teststate.h"

#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "testmain.h"

#include <QtTest>
#include <cstring>

namespace {

// Stores the low byte first, whatever the host's byte order or the alignment of p: 40000 is 0x9C40
// and becomes 40 9C. The value must fit 16 unsigned bits.
void put16(uint8_t *p, int value)
{
    p[0] = uint8_t(value & 0xFF);
    p[1] = uint8_t(value >> 8);
}

// Default roles of both units' channels 0 to 11.
const int roles[12] = { 1, 7, 2, 8, 3, 9, 13, 16, 14, 17, 22, 23 };

// Crossover of each default role: hp freq, family, slope, lp freq, family, slope.
struct ExpectedCrossover
{
    // The tables are searched by role, not by channel, so their rows need not follow the order of
    // roles.
    int role;
    // The two frequencies are stored as 16 bits and the other four values as single bytes, eight
    // bytes in all.
    int values[6];
};
// clang-format off
const ExpectedCrossover crossovers[] = {
    {1, {5000, 0, 1, 40000, 0, 0}}, {7, {5000, 0, 1, 40000, 0, 0}},
    {13, {5000, 0, 1, 40000, 0, 0}}, {16, {5000, 0, 1, 40000, 0, 0}},
    {2, {250, 0, 1, 5000, 0, 1}},   {8, {250, 0, 1, 5000, 0, 1}},
    {3, {50, 0, 2, 250, 0, 1}},     {9, {50, 0, 2, 250, 0, 1}},
    {14, {50, 0, 2, 250, 0, 1}},    {17, {50, 0, 2, 250, 0, 1}},
    {22, {21, 0, 7, 50, 0, 7}},     {23, {21, 0, 7, 50, 0, 7}},
};
// clang-format on

// Mix levels at 100 for each default role in the normal input mode, as
// stored indices: Hi-level n is n - 1; L = 12 14 16 18 20; R = 13 15 17 19 21.
struct ExpectedMix
{
    int role;
    // Each index is an offset into the 24 mix bytes of the output record. Levels not listed stay
    // 0.
    QVector<int> on;
};
// clang-format off
const QVector<ExpectedMix> mixes = {
    {1, {0, 12, 14, 16, 18, 20}},  {2, {0, 12, 14, 16, 18, 20}},  {3, {0, 12, 14, 16, 18, 20}},
    {7, {1, 13, 15, 17, 19, 21}},  {8, {1, 13, 15, 17, 19, 21}},  {9, {1, 13, 15, 17, 19, 21}},
    {13, {2, 12, 14, 16, 18, 20}}, {14, {2, 12, 14, 16, 18, 20}}, {16, {3, 13, 15, 17, 19, 21}},
    {17, {3, 13, 15, 17, 19, 21}}, {22, {0, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
    {23, {0, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
};
// clang-format on

// clang-format off
const int outputFrequencies[31] = {20,   25,   32,   40,   50,   63,   80,    100,   125,   160,  200,
                                   250,  315,  400,  500,  630,  800,  1000,  1250,  1600,  2000, 2500,
                                   3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// clang-format on
const int musicFrequencies[10] = { 31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };

// Fills one 296-byte output record. Only nonzero fields are written, so r must point to zeroed
// memory.
void expectedOutput(uint8_t *r, int ch)
{
    // Both units start with the same roles, so channel 14 gets the role of channel 2.
    const int role = roles[ch % 12];
    // The 31 bands of eight bytes fill offsets 0 to 247; the last two bytes of each band stay 0.
    for (int b = 0; b < 31; ++b) {
        put16(r + 8 * b, outputFrequencies[b]);
        put16(r + 8 * b + 2, 600);
        put16(r + 8 * b + 4, 42);
    }
    r[248] = 1;
    // Roles 22 and 23 belong to channels 10, 11, 22 and 23; these start at 360 instead of 600.
    put16(r + 250, (role == 22 || role == 23) ? 360 : 600);
    for (const ExpectedCrossover &x : crossovers) {
        if (x.role == role) {
            put16(r + 256, x.values[0]);
            r[258] = uint8_t(x.values[1]);
            r[259] = uint8_t(x.values[2]);
            put16(r + 260, x.values[3]);
            r[262] = uint8_t(x.values[4]);
            r[263] = uint8_t(x.values[5]);
        }
    }
    for (const ExpectedMix &m : mixes) {
        if (m.role == role) {
            // Indices run from 0 to 23, so the bytes written lie in 264 to 287 and stop just
            // before the next field.
            for (int i : m.on)
                r[264 + i] = 100;
        }
    }
    r[288] = 0x20;
    r[289] = 0x20;
    // Covers 290 to 294; byte 295, the last of the record, stays 0.
    std::memset(r + 290, 0x20, 5);
}

QByteArray expectedImage()
{
    // 296 bytes of header, 112 of music and 24 outputs of 296 make 7512. The header stays zero, so
    // unlike the user presets these images start without a name of spaces.
    QByteArray image(7512, 0);
    auto *p = reinterpret_cast<uint8_t *>(image.data());
    uint8_t *music = p + 296;
    for (int b = 0; b < 10; ++b) {
        put16(music + 8 * b, musicFrequencies[b]);
        put16(music + 8 * b + 2, 600);
        put16(music + 8 * b + 4, 52);
    }
    music[80] = 1;
    put16(music + 82, 400);
    put16(music + 88, 20);
    put16(music + 92, 20000);
    // Seven spaces at 104 to 110; byte 111 stays 0 and closes the music record.
    std::memset(music + 104, 0x20, 7);
    for (int ch = 0; ch < 24; ++ch)
        expectedOutput(p + 408 + 296 * ch, ch);
    return image;
}

// Builds the 104-byte block from pairs of offset and value; offsets not listed stay 0. The values
// are kept as int because 255 does not fit a signed char.
QByteArray expectedSystemBlock()
{
    QByteArray block(104, 0);
    auto *p = reinterpret_cast<uint8_t *>(block.data());
    // clang-format off
    const int values[][2] = {{0, 1},   {1, 255}, {2, 1},  {3, 27}, {4, 27}, {8, 27},
                             {11, 55}, {13, 100}, {14, 1}, {33, 1}, {42, 1}};
    // clang-format on
    for (const auto &v : values)
        p[v[0]] = uint8_t(v[1]);
    // One byte per role at 16 to 27, which frames send as two groups: eight roles from 16 and the
    // last four from 24.
    for (int i = 0; i < 12; ++i)
        p[16 + i] = uint8_t(roles[i]);
    return block;
}

} // namespace

// The expected bytes are written by offset and never through the record structs, so a shifted
// field or changed padding fails as well as a wrong value.
class TestInitGlobalData : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestState(); }

    void images_data()
    {
        // Rows carry the address, not a copy. The data function runs before init(), so a copy
        // would hold the state before the reset.
        QTest::addColumn<quintptr>("image");
        QTest::newRow("currentImage") << quintptr(&currentImage);
        QTest::newRow("defaultImage") << quintptr(&defaultImage);
        QTest::newRow("shadowImage") << quintptr(&shadowImage);
        QTest::newRow("channelBypassImage") << quintptr(&channelBypassImage);
        QTest::newRow("bandBypassImage") << quintptr(&bandBypassImage);
    }
    void images()
    {
        QFETCH(quintptr, image);
        const QByteArray expected = expectedImage();
        // An empty string means the memory is equal; otherwise the text becomes the failure
        // message.
        const QString diff = firstDifference(
            reinterpret_cast<const void *>(image), expected.constData(), 7512, dataImageFieldAt);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void systemBlocks_data()
    {
        QTest::addColumn<quintptr>("block");
        QTest::addColumn<bool>("zero");
        QTest::newRow("systemBlock") << quintptr(&systemBlock) << false;
        QTest::newRow("cascadeSystemBlock") << quintptr(&cascadeSystemBlock) << false;
        QTest::newRow("cascadeSystemShadow") << quintptr(&cascadeSystemShadow) << false;
        // The one block that starts zeroed, while the second unit's shadow already holds the
        // defaults.
        QTest::newRow("systemShadow") << quintptr(&systemShadow) << true;
    }
    void systemBlocks()
    {
        QFETCH(quintptr, block);
        QFETCH(bool, zero);
        const QByteArray expected = zero ? QByteArray(104, 0) : expectedSystemBlock();
        const QString diff = firstDifference(
            reinterpret_cast<const void *>(block), expected.constData(), 104, systemBlockFieldAt);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void presetSlots()
    {
        QByteArray named(7512, 0);
        // User slots start with a name of 15 spaces and zeros behind it, from byte 15 on. The
        // second unit's slots are zero throughout.
        std::memset(named.data(), 0x20, 15);
        for (int slot = 0; slot < 6; ++slot) {
            QString diff
                = firstDifference(&userPresets[slot], named.constData(), 7512, dataImageFieldAt);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("user slot %1: ").arg(slot) + diff));
            const QByteArray zero(7512, 0);
            diff = firstDifference(&cascadePresets[slot], zero.constData(), 7512, dataImageFieldAt);
            QVERIFY2(
                diff.isEmpty(), qPrintable(QStringLiteral("cascade slot %1: ").arg(slot) + diff));
        }
    }

    void channelState()
    {
        for (int ch = 0; ch < 24; ++ch) {
            QCOMPARE(outputLinkGroups[ch], 0);
            QCOMPARE(delayLinkGroups[ch], 0);
            // The cast gives both sides the same type, which QCOMPARE requires.
            QCOMPARE(int(curveShown[ch]), 0);
        }
        for (quint32 word : lampData)
            QCOMPARE(word, 0u);
        QCOMPARE(musicLinkGroup, 0);
        QCOMPARE(currentChannel, 0);
        QCOMPARE(eqGainStep, 1);
        QCOMPARE(channelGainStep, 10);
        QCOMPARE(selectedEqBand, 0);
        // The length is given because these are raw bytes: three sync bytes and the marker that
        // open every frame.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(txHeader), 4),
            QByteArray("\x7C\x7C\x7C\xEE"));
        // These tables are only sampled. A change to another entry passes unnoticed here.
        QCOMPARE(effectNamesCn[4], QString::fromUtf8("两分频爵士"));
        QCOMPARE(effectNamesEn[14], QStringLiteral("Custom 6"));
        QCOMPARE(channelColours[12], QStringLiteral("#1782b9"));
        QCOMPARE(channelColours[23], QStringLiteral("#09617e"));
    }

    // What a session leaves behind is gone after the reset; the language
    // chosen at start-up stays.
    void resetPutsBackTheStart()
    {
        // Everything changed before the reset gets a value other than its start value; otherwise
        // the checks would pass even if the reset skipped it.
        std::memset(&cascadePresets[2], 0x5A, sizeof cascadePresets[2]);
        std::memset(&systemShadow, 0x5A, sizeof systemShadow);
        // One changed field is enough, because the whole image is compared afterwards.
        currentImage.outputs[3].gain = 1;
        lampData[3] = 7;
        presetOpPending = 1;
        cascadePresent = 1;
        uiScale = 2.0f;
        deviceView = 2;
        mcuVersion = QStringLiteral("VOVA-RI1.07");
        uiLanguage = LanguageJapanese;
        // init() has already reset the state once; this second call is the one under test, so the
        // changes must stand before it.
        resetGlobalData();
        const QByteArray zero(7512, 0);
        QVERIFY(firstDifference(&cascadePresets[2], zero.constData(), 7512, dataImageFieldAt)
                    .isEmpty());
        QVERIFY(
            firstDifference(&systemShadow, zero.constData(), 104, systemBlockFieldAt).isEmpty());
        const QByteArray expected = expectedImage();
        QVERIFY(
            firstDifference(&currentImage, expected.constData(), 7512, dataImageFieldAt).isEmpty());
        QCOMPARE(lampData[3], 0u);
        QCOMPARE(presetOpPending, quint8(0));
        QCOMPARE(cascadePresent, quint8(0));
        QCOMPARE(uiScale, 1.0f);
        QCOMPARE(deviceView, quint8(1));
        QVERIFY(mcuVersion.isEmpty());
        // The only value expected to survive. It was set just before the reset, so a return to a
        // default would show unless that default were Japanese.
        QCOMPARE(uiLanguage, int(LanguageJapanese));
    }
};

TONALYX_TEST_APPLESS_MAIN(TestInitGlobalData)
#include "tst_initglobaldata.moc"
