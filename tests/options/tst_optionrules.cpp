// The rules of the device options without widgets: which byte each switch
// writes on which unit, the sensitivity bits, the reset groups against
// defaultImage, the lock markers and the password, the shutdown-delay steps
// and the preset each listening zone keeps.

#include "device/globaldata.h"
#include "options/model/optionswitches.h"
#include "options/model/passwordlock.h"
#include "options/model/resetgroups.h"
#include "options/model/sensitivity.h"
#include "options/model/shutdowndelay.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>

// Calls the option rules directly, with no dialog in between, and checks the memory they change:
// the two system blocks, the output records of currentImage, the link-group arrays and the request
// flags. The usual pattern is to fill that memory with values unlike the expected ones, call one
// rule, and compare both what should change and what should stay. disturbOutputs() and
// groupAtDefault() work as a pair for this: one moves fields of the reset groups off their
// defaults, the other tells group by group whether they are back. The globals carry over between
// tests, so init() resets the state first.
Q_DECLARE_METATYPE(OptionSwitch)
Q_DECLARE_METATYPE(ResetGroup)

namespace {

// Byte offsets of the two midFocusChannels entries, right behind the smart-midrange byte at 42.
constexpr int midFocusFirstByte = 43;
constexpr int midFocusSecondByte = 44;
// Neither 0 nor 1, so an on write and an off write are both visible in a block filled with it,
// even at a wrong offset.
constexpr uint8_t filler = 0x55;

// The block is copied as raw memory, so a byte offset in SystemBlock is an index into the result.
QByteArray blockBytes(const SystemBlock &b)
{
    return QByteArray(reinterpret_cast<const char *>(&b), int(sizeof b));
}

// Every output field a reset group covers, away from its default.
void disturbOutputs()
{
    // Runs over the outputs of both units, whether or not a second one is present, so a reset can
    // be checked up to channel 23.
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        OutputRecord &r = currentImage.outputs[ch];
        for (EqBand &band : r.bands) {
            band.frequency = 1234;
            band.gain = 650;
            band.bandwidth = 7;
            band.type = 1;
        }
        r.soundOn = 0;
        r.phase = 1;
        r.gain = 450;
        r.delay = 777;
        r.linkGroup = 3;
        r.crossover.hpFrequency = 4321;
        r.crossover.lpFrequency = 99;
        std::memset(r.mix, 42, sizeof r.mix);
        // Link groups are also held outside the output record, so a links reset has to clear three
        // places.
        outputLinkGroups[ch] = 3;
        delayLinkGroups[ch] = 5;
    }
}

// Whether the fields of one group of channel ch hold their defaults.
bool groupAtDefault(ResetGroup group, int ch)
{
    const OutputRecord &r = currentImage.outputs[ch];
    const OutputRecord &d = defaultImage.outputs[ch];
    // The last band serves two groups: an EQ reset and a phase reset both have to bring its type
    // back to 0.
    const int phaseBand = outputBandCount - 1;
    switch (group) {
    case ResetEq:
        // Band 0 stands in for the gain, frequency and bandwidth of the others. After a phase
        // reset alone it is still disturbed, so the shared type of the last band cannot make this
        // true by itself.
        return r.bands[0].frequency == d.bands[0].frequency && r.bands[0].gain == d.bands[0].gain
            && r.bands[0].bandwidth == d.bands[0].bandwidth && r.bands[phaseBand].type == 0;
    case ResetCrossovers:
        return r.crossover.hpFrequency == d.crossover.hpFrequency
            && r.crossover.lpFrequency == d.crossover.lpFrequency;
    case ResetVolumeAndMute:
        return r.soundOn == d.soundOn && r.gain == d.gain;
    case ResetDelays:
        return r.delay == d.delay;
    case ResetPhase:
        // After an EQ reset alone r.phase is still 1, which keeps this false although the type of
        // the last band is 0 again.
        return r.phase == d.phase && r.bands[phaseBand].frequency == d.bands[phaseBand].frequency
            && r.bands[phaseBand].type == 0;
    case ResetInputMix:
        return std::memcmp(r.mix, d.mix, sizeof r.mix) == 0;
    case ResetLinks:
        // Compared with 0 rather than with defaultImage, since two of the three values lie outside
        // the image.
        return r.linkGroup == 0 && outputLinkGroups[ch] == 0 && delayLinkGroups[ch] == 0;
    default:
        // A new group needs a case above before the tests can find it at its default.
        return false;
    }
}

} // namespace

class TestOptionRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void switchWritesOnlyItsByte_data();
    void switchWritesOnlyItsByte();
    void anyNonZeroShowsOn();
    void smartMidrangeOffKeepsItsChannels();
    void sensitivityBit_data();
    void sensitivityBit();
    void sensitivityInputNumbers();
    void resetGroup_data();
    void resetGroup();
    void resetFlags_data();
    void resetFlags();
    void passwordEntry_data();
    void passwordEntry();
    void lockAndUnlock_data();
    void lockAndUnlock();
    void wrongPasswordChangesNothing();
    void clearDestroysLockedData_data();
    void clearDestroysLockedData();
    void shutdownSteps_data();
    void shutdownSteps();
};

void TestOptionRules::init()
{
    resetTestState();
}

void TestOptionRules::switchWritesOnlyItsByte_data()
{
    QTest::addColumn<OptionSwitch>("kind");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("bothUnits");
    // The offsets count bytes from the start of SystemBlock, so a field inserted ahead of them
    // makes these rows fail.
    QTest::newRow("amplifier") << OptionSwitch::Amplifier << 10 << false;
    QTest::newRow("zones") << OptionSwitch::MultiZone << 7 << false;
    QTest::newRow("noise gate") << OptionSwitch::NoiseGate << 11 << false;
    QTest::newRow("3D surround") << OptionSwitch::Surround3d << 40 << true;
    QTest::newRow("QZRT") << OptionSwitch::Qzrt << 41 << true;
    QTest::newRow("smart midrange") << OptionSwitch::SmartMidrange << 42 << true;
}

void TestOptionRules::switchWritesOnlyItsByte()
{
    QFETCH(OptionSwitch, kind);
    QFETCH(int, offset);
    QFETCH(bool, bothUnits);
    std::memset(&systemBlock, filler, sizeof systemBlock);
    std::memset(&cascadeSystemBlock, filler, sizeof cascadeSystemBlock);
    const QByteArray first = blockBytes(systemBlock);
    const QByteArray second = blockBytes(cascadeSystemBlock);

    // The blocks are not refilled between the rounds. The expected bytes are rebuilt from the
    // filler copies, so the second round must turn the 0 of the first into 1 and leave the rest at
    // 0x55.
    for (const bool on : { false, true }) {
        writeOptionSwitch(kind, on);
        QByteArray expectFirst = first;
        QByteArray expectSecond = second;
        expectFirst[offset] = char(on ? 1 : 0);
        if (bothUnits)
            expectSecond[offset] = char(on ? 1 : 0);
        QByteArray gotFirst = blockBytes(systemBlock);
        QByteArray gotSecond = blockBytes(cascadeSystemBlock);
        if (kind == OptionSwitch::SmartMidrange) {
            // Switching it on picks its channels (checked on their own).
            for (int b : { midFocusFirstByte, midFocusSecondByte }) {
                // Taking over the expected bytes hides the channel choice from the comparison,
                // which would otherwise find picked channels where it expects filler.
                gotFirst[b] = expectFirst[b];
                gotSecond[b] = expectSecond[b];
            }
        }
        QCOMPARE(gotFirst, expectFirst);
        QCOMPARE(gotSecond, expectSecond);
        QCOMPARE(optionSwitchOn(kind), on);
    }
}

void TestOptionRules::anyNonZeroShowsOn()
{
    // The noise gate starts at 55: on, and a switch writes 0 and 1 only.
    QCOMPARE(int(systemBlock.noiseGate), 55);
    QVERIFY(optionSwitchOn(OptionSwitch::NoiseGate));
    writeOptionSwitch(OptionSwitch::NoiseGate, false);
    writeOptionSwitch(OptionSwitch::NoiseGate, true);
    QCOMPARE(int(systemBlock.noiseGate), 1);
    // Smart midrange starts on, the other two effects off.
    QVERIFY(optionSwitchOn(OptionSwitch::SmartMidrange));
    QVERIFY(!optionSwitchOn(OptionSwitch::Surround3d));
    QVERIFY(!optionSwitchOn(OptionSwitch::Qzrt));
}

void TestOptionRules::smartMidrangeOffKeepsItsChannels()
{
    // 7 and 9 differ from the 2 and 3 picked below, so keeping the channels and picking them anew
    // can be told apart.
    systemBlock.midFocusChannels[0] = 7;
    systemBlock.midFocusChannels[1] = 9;
    writeOptionSwitch(OptionSwitch::SmartMidrange, false);
    QCOMPARE(int(systemBlock.midFocusChannels[0]), 7);
    QCOMPARE(int(systemBlock.midFocusChannels[1]), 9);
    // On again, they are picked anew from the roles; the start-up roles
    // hold no midrange pair, which leaves channels 2 and 3.
    writeOptionSwitch(OptionSwitch::SmartMidrange, true);
    QCOMPARE(int(systemBlock.midFocusChannels[0]), 2);
    QCOMPARE(int(systemBlock.midFocusChannels[1]), 3);
}

void TestOptionRules::sensitivityBit_data()
{
    QTest::addColumn<bool>("master");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("set28");
    QTest::addColumn<int>("clear50");
    QTest::newRow("first unit, input 1") << true << 0 << 0x0000 << 0x0001 << 0x0000;
    // Row 11 is bit 11, 0x0800: 0xF000 becomes 0xF800 and then 0xF000 again. Bits 12 to 15 belong
    // to no row and must survive both writes.
    QTest::newRow("first unit, input 12, high bits kept")
        << true << 11 << 0xF000 << 0xF800 << 0xF000;
    QTest::newRow("second unit, input 13") << false << 0 << 0x0002 << 0x0003 << 0x0002;
    // The bit is set beforehand, so setting it changes nothing; clearing it takes 0x0800 from
    // 0x0FFF and leaves 0x07FF.
    QTest::newRow("second unit, input 24, others kept")
        << false << 11 << 0x0FFF << 0x0FFF << 0x07FF;
}

void TestOptionRules::sensitivityBit()
{
    QFETCH(bool, master);
    QFETCH(int, row);
    QFETCH(int, before);
    QFETCH(int, set28);
    QFETCH(int, clear50);
    const uint16_t other = 0xA5A5;
    // References to the globals, not copies, so the values set here are the ones the rule works
    // on.
    SystemBlock &mine = master ? systemBlock : cascadeSystemBlock;
    SystemBlock &theirs = master ? cascadeSystemBlock : systemBlock;
    mine.sensitivity = uint16_t(before);
    theirs.sensitivity = other;

    setInputAt28Vpp(master, row, true);
    QCOMPARE(int(mine.sensitivity), set28);
    QVERIFY(inputAt28Vpp(master, row));
    setInputAt28Vpp(master, row, false);
    QCOMPARE(int(mine.sensitivity), clear50);
    QVERIFY(!inputAt28Vpp(master, row));
    QCOMPARE(int(theirs.sensitivity), int(other));
}

void TestOptionRules::sensitivityInputNumbers()
{
    // The number is row + 1, with 12 more on the second unit: row 11 gives 12 or 24.
    QCOMPARE(sensitivityInputNumber(true, 0), 1);
    QCOMPARE(sensitivityInputNumber(true, 11), 12);
    QCOMPARE(sensitivityInputNumber(false, 0), 13);
    QCOMPARE(sensitivityInputNumber(false, 11), 24);
}

void TestOptionRules::resetGroup_data()
{
    QTest::addColumn<ResetGroup>("group");
    QTest::newRow("EQ") << ResetEq;
    QTest::newRow("crossover") << ResetCrossovers;
    QTest::newRow("gain and sound-on") << ResetVolumeAndMute;
    QTest::newRow("delay") << ResetDelays;
    QTest::newRow("phase") << ResetPhase;
    QTest::newRow("mixer") << ResetInputMix;
    QTest::newRow("links") << ResetLinks;
}

void TestOptionRules::resetGroup()
{
    QFETCH(ResetGroup, group);
    disturbOutputs();
    // One zero byte per group, so the single byte set next selects a single group.
    QByteArray flags(resetGroupCount, 0);
    flags[group] = 1;
    resetParameterGroupData(flags);
    // The first and last output of each unit: 0 to 11 belong to the first, 12 to 23 to the second.
    for (int ch : { 0, 11, 12, 23 }) {
        for (int g = 0; g < resetGroupCount; ++g) {
            // Checks both directions: the flagged group must be back at its defaults and the
            // others must still be disturbed. A reset that spills into a neighbouring group fails
            // with its channel and group in the message.
            QVERIFY2(groupAtDefault(ResetGroup(g), ch) == (g == group),
                qPrintable(QStringLiteral("channel %1 group %2").arg(ch).arg(g)));
        }
    }
}

void TestOptionRules::resetFlags_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QVector<int>>("reset");
    QTest::newRow("empty list resets nothing") << QByteArray() << QVector<int>();
    // Groups beyond the end of the list count as not flagged; byte 1 is the crossover group.
    QTest::newRow("short list") << QByteArray("\x00\x01", 2) << QVector<int> { ResetCrossovers };
    // Bytes 3 and 6 hold 7 and 2, and both select their group, so a flag is tested for non-zero
    // and not for 1.
    QTest::newRow("any non-zero byte") << QByteArray("\x00\x00\x00\x07\x00\x00\x02", 7)
                                       << QVector<int> { ResetDelays, ResetLinks };
}

void TestOptionRules::resetFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(QVector<int>, reset);
    // Needed for the check to mean something: data already at its defaults would look reset with
    // or without the call.
    disturbOutputs();
    resetParameterGroupData(flags);
    for (int g : { ResetCrossovers, ResetVolumeAndMute, ResetDelays, ResetInputMix, ResetLinks })
        QCOMPARE(groupAtDefault(ResetGroup(g), 5), reset.contains(g));
}

void TestOptionRules::passwordEntry_data()
{
    QTest::addColumn<QByteArray>("entry");
    // The enum passes through the table as int, so PasswordEntry needs no metatype declaration.
    QTest::addColumn<int>("result");
    QTest::newRow("empty") << QByteArray() << int(PasswordEntry::Empty);
    // Six bytes is the accepted length, with five and seven as its neighbours; an empty entry has
    // a result of its own.
    QTest::newRow("five") << QByteArray("abc12") << int(PasswordEntry::WrongLength);
    QTest::newRow("six") << QByteArray("abc123") << int(PasswordEntry::Valid);
    QTest::newRow("seven") << QByteArray("abc1234") << int(PasswordEntry::WrongLength);
}

void TestOptionRules::passwordEntry()
{
    QFETCH(QByteArray, entry);
    QFETCH(int, result);
    QCOMPARE(int(checkPasswordEntry(entry)), result);
}

void TestOptionRules::lockAndUnlock_data()
{
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("lockedOutputs");
    // Each unit has twelve outputs. Without the second unit, outputs 12 to 23 must keep the open
    // marker.
    QTest::newRow("one unit") << false << 12;
    QTest::newRow("cascaded") << true << 24;
}

void TestOptionRules::lockAndUnlock()
{
    QFETCH(bool, cascade);
    QFETCH(int, lockedOutputs);
    cascadePresent = cascade ? 1 : 0;
    lockData("Ab3xY9");
    QCOMPARE(int(dataLocked), 1);
    // 0x21 marks a locked output, 0x20 an open one.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        QCOMPARE(int(currentImage.outputs[ch].lockMarker), ch < lockedOutputs ? 0x21 : 0x20);
    // The length is given, so the comparison takes the six raw bytes and does not depend on a
    // terminator behind them.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[0].password), 6),
        QByteArray("Ab3xY9"));
    // The password is held twice, in the record of output 0 and in lockPassword.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(lockPassword), 6), QByteArray("Ab3xY9"));
    // The password goes to output 0 only.
    QCOMPARE(int(currentImage.outputs[1].password[0]), 0x20);

    QVERIFY(unlockData("Ab3xY9"));
    QCOMPARE(int(dataLocked), 0);
    for (int ch = 0; ch < outputChannelCount; ++ch)
        QCOMPARE(int(currentImage.outputs[ch].lockMarker), 0x20);
    // The old password stays until the next lock replaces it.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[0].password), 6),
        QByteArray("Ab3xY9"));
    lockData("zzzzzz");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[0].password), 6),
        QByteArray("zzzzzz"));
}

void TestOptionRules::wrongPasswordChangesNothing()
{
    lockData("secret");
    // Taken after the lock, so the markers and the stored password are part of what must not
    // change.
    const DataImage before = currentImage;
    // Wrong case, one byte short and empty: a match of part of the password must not unlock.
    for (const QByteArray &wrong : { QByteArray("Secret"), QByteArray("secre"), QByteArray() })
        QVERIFY(!unlockData(wrong));
    QCOMPARE(int(dataLocked), 1);
    QVERIFY(std::memcmp(&before, &currentImage, sizeof before) == 0);
}

void TestOptionRules::clearDestroysLockedData_data()
{
    // The wiped data is the same in both rows; what differs is whether the two request flags are
    // set at the end.
    QTest::addColumn<bool>("linked");
    QTest::newRow("linked") << true;
    QTest::newRow("no device") << false;
}

void TestOptionRules::clearDestroysLockedData()
{
    QFETCH(bool, linked);
    deviceSession = linked ? 1 : 0;
    disturbOutputs();
    lockData("secret");
    // The wipe covers the output data but not the system block, whose bytes are compared with this
    // copy afterwards.
    const SystemBlock blockBefore = systemBlock;
    clearLockedData();
    QCOMPARE(int(dataLocked), 0);
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        const OutputRecord &r = currentImage.outputs[ch];
        QCOMPARE(int(r.lockMarker), 0x20);
        for (int g = 0; g < resetGroupCount; ++g)
            QVERIFY(groupAtDefault(ResetGroup(g), ch));
    }
    // Five spaces and a zero byte take the place of the old password, unlike unlockData(), which
    // leaves it in the record.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[0].password), 6),
        QByteArray("     \0", 6));
    // The shadow copy has to be brought along, so that it shows no difference from the wiped
    // image.
    QVERIFY(std::memcmp(&shadowImage, &currentImage, sizeof shadowImage) == 0);
    QVERIFY(std::memcmp(&blockBefore, &systemBlock, sizeof blockBefore) == 0);
    // Without a device session the data is wiped all the same, but nothing is requested.
    QCOMPARE(int(presetOpPending), linked ? 1 : 0);
    QCOMPARE(int(downloadOutputsRequest), linked ? 1 : 0);
}

void TestOptionRules::shutdownSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("result");
    // The delta counts by its sign and not its size: 120 takes 10 to 11, not to 130.
    QTest::newRow("up") << 10 << 120 << 11;
    QTest::newRow("down") << 10 << -120 << 9;
    QTest::newRow("zero delta stays") << 10 << 0 << 10;
    // The value stays within 0 to 255, so a step past either end has no effect.
    QTest::newRow("top stays") << 255 << 1 << 255;
    QTest::newRow("bottom stays") << 0 << -1 << 0;
}

void TestOptionRules::shutdownSteps()
{
    QFETCH(int, value);
    QFETCH(int, direction);
    QFETCH(int, result);
    QCOMPARE(steppedShutdownDelay(value, direction), result);
}

TONALYX_TEST_GUILESS_MAIN(TestOptionRules)
#include "tst_optionrules.moc"
