// Edits of the output tuning page on the data model: carried to linked
// channels by value or clamped difference, copied to bridge partners, bypass
// and restore per channel, the crossover limits and the role pairing.

#include "device/globaldata.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "eqpagefixtures.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/model/outputedits.h"

#include <QtTest>

namespace {

// Writes one gain into every band of the channel's record directly, so links, bridge partners and
// bypass images are not touched. The tests use it to build a starting state. Gains are in tenths
// of a dB with 600 as 0 dB, so 630 means +3.0 dB.
void setGains(int ch, int gain)
{
    for (EqBand &band : out(ch).bands)
        band.gain = quint16(gain);
}

} // namespace

// Each test puts link groups, roles and load mode into the shared device globals, calls one of the
// edit functions on a single channel and then reads the records of the other channels. QtTest
// finds the tests through the meta-object: private slots run as tests, and a slot ending in _data
// supplies the rows for the slot of the same name.
class TestEqPageEdits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void linkedBandGainMovesByTheDifference_data();
    void linkedBandGainMovesByTheDifference();
    void bandEditsReachLinksAndBridge();
    void phaseBandEditsCancelTheBassPhase();
    void bandBypassActsPerChannel();
    void wholeBypassActsPerChannel();
    void bypassImagesWorkTogether();
    void replacedDataForgetsSavedGains();
    void graphicModeResetsTheGroup();
    void linkedChannelGainIsClampedToItsOwnRange_data();
    void linkedChannelGainIsClampedToItsOwnRange();
    void gainUnmutesTheGroup();
    void bassPhase();
    void crossoverFrequencyLimits();
    void linkedCrossoverStaysOrdered();
    void crossoverSwitch();
    void crossoverSwitchOnClampsPartners();
    void autoPairRole();
    void autoPairRoleLimits();
    void autoPairRoleReachesTheBridgePartner_data();
    void autoPairRoleReachesTheBridgePartner();
    void muteAndZoneReachTheBridgePartner();
    void roleResetVolumeCap_data();
    void roleResetVolumeCap();
};

// QtTest calls this before each test function and again before each data row. The tests change
// global records, load modes, saved frequencies and bypass images and do not put them back, so
// without this reset one test would leak into the next.
void TestEqPageEdits::init()
{
    resetTestState();
}

void TestEqPageEdits::linkedBandGainMovesByTheDifference_data()
{
    QTest::addColumn<int>("partnerBefore");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("partnerAfter");
    // The partner moves by the same step as the edited channel and is then clamped: 710 + 30 =
    // 740, held at 720. The limits for a band gain are 480 and 720, which is 12 dB either side of
    // 600.
    QTest::newRow("+11.0 dB up 3.0 is clamped to +12.0") << 710 << 30 << 720;
    QTest::newRow("-5.0 dB up 3.0 is -2.0") << 550 << 30 << 580;
    QTest::newRow("-11.5 dB down 1.0 is clamped to -12.0") << 485 << -10 << 480;
}

void TestEqPageEdits::linkedBandGainMovesByTheDifference()
{
    QFETCH(int, partnerBefore);
    QFETCH(int, delta);
    QFETCH(int, partnerAfter);
    link({ 0, 3 }, 2);
    // The two bands differ in frequency and bandwidth as well as gain. After a mere gain edit the
    // partner has taken 1000 and 120 by value, while its gain has kept its own offset.
    out(0).bands[5] = EqBand { 1000, 600, 120, 0, BandPeaking };
    out(3).bands[5] = EqBand { 250, quint16(partnerBefore), 40, 0, BandPeaking };
    setBandGain(0, 5, 600 + delta);
    QCOMPARE(int(out(0).bands[5].gain), 600 + delta);
    QCOMPARE(int(out(3).bands[5].gain), partnerAfter);
    QCOMPARE(int(out(3).bands[5].frequency), 1000);
    QCOMPARE(int(out(3).bands[5].bandwidth), 120);
    // Channel 1 lies between the linked channels but is not in the group, so it must still hold
    // its default.
    QCOMPARE(int(out(1).bands[5].gain), int(defaultImage.outputs[1].bands[5].gain));
}

void TestEqPageEdits::bandEditsReachLinksAndBridge()
{
    // In this load mode channel 10 leads a bridge pair and channel 11 is its covered half. Channel
    // 11 is not in the link group, so edits on channel 2 reach it only by way of channel 10.
    systemBlock.loadMode = Load2OhmPse;
    link({ 2, 10 }, 4);
    setBandFrequency(2, 7, 3150);
    QCOMPARE(int(out(10).bands[7].frequency), 3150);
    QCOMPARE(int(out(11).bands[7].frequency), 3150);
    writeBandwidthIndex(2, 7, 200);
    QCOMPARE(int(out(11).bands[7].bandwidth), 200);
    setBandAllPass(2, 7, true);
    QCOMPARE(int(out(11).bands[7].type), int(BandAllPass));
    // Changing the band type must leave the gain alone.
    QCOMPARE(int(out(10).bands[7].gain), int(defaultImage.outputs[2].bands[7].gain));
    setBandAllPass(2, 7, false);
    QCOMPARE(int(out(11).bands[7].type), int(BandPeaking));
    // A channel outside the group is untouched.
    QCOMPARE(out(3).bands[7].frequency, defaultImage.outputs[3].bands[7].frequency);
}

void TestEqPageEdits::phaseBandEditsCancelTheBassPhase()
{
    link({ 0, 1 }, 1);
    setBassPhase(0, 110);
    // While the phase band serves as the bass phase, the displayed frequency is the band's default
    // and not the 110 stored in the record.
    QCOMPARE(
        shownBandFrequency(0, phaseBand), int(defaultImage.outputs[0].bands[phaseBand].frequency));
    // A bandwidth edit ends the bass phase in both linked channels: the band goes back to peaking
    // at its default frequency, and the new bandwidth is kept.
    writeBandwidthIndex(0, phaseBand, 100);
    for (int ch : { 0, 1 }) {
        QCOMPARE(int(out(ch).bands[phaseBand].type), int(BandPeaking));
        QCOMPARE(
            out(ch).bands[phaseBand].frequency, defaultImage.outputs[0].bands[phaseBand].frequency);
        QCOMPARE(int(out(ch).bands[phaseBand].bandwidth), 100);
    }
    setBassPhase(0, 150);
    // A frequency edit also ends the bass phase, but here the entered frequency replaces the
    // default.
    setBandFrequency(0, phaseBand, 5000);
    QCOMPARE(int(out(1).bands[phaseBand].type), int(BandPeaking));
    QCOMPARE(int(out(1).bands[phaseBand].frequency), 5000);
}

void TestEqPageEdits::bandBypassActsPerChannel()
{
    link({ 0, 1, 2, 3 }, 5);
    out(0).bands[4].gain = 650; // active
    out(1).bands[4].gain = 600; // flat, nothing saved
    out(2).bands[4].gain = 560; // active
    out(3).bands[4].gain = 600; // flat, bypassed alone before
    bandBypassImage.outputs[3].bands[4].gain = 700;
    // The whole group follows one direction. Channel 3 is flat with 700 saved, so a toggle decided
    // per channel would restore it here; instead it stays at 600 with the others.
    toggleBandBypass(0, 4);
    for (int ch : { 0, 1, 2, 3 })
        QCOMPARE(int(out(ch).bands[4].gain), 600);
    QCOMPARE(int(bandBypassImage.outputs[0].bands[4].gain), 650);
    QCOMPARE(int(bandBypassImage.outputs[2].bands[4].gain), 560);
    // A band that is already flat must not be saved again, or the 600 would overwrite the
    // remembered 700.
    QCOMPARE(int(bandBypassImage.outputs[3].bands[4].gain), 700);
    // Bypassing one band leaves the whole-channel image alone; the two kinds of bypass keep
    // separate images.
    QCOMPARE(int(channelBypassImage.outputs[0].bands[4].gain), 600);
    // Channel 2 is edited while bypassed: the restore keeps its new gain.
    out(2).bands[4].gain = 610;
    // Now the group is restored. Only flat bands take back a saved gain: channel 0 returns to 650
    // and channel 3 to 700, channel 1 has nothing saved, and channel 2 at 610 is no longer flat.
    toggleBandBypass(0, 4);
    QCOMPARE(int(out(0).bands[4].gain), 650);
    QCOMPARE(int(out(1).bands[4].gain), 600);
    QCOMPARE(int(out(2).bands[4].gain), 610);
    QCOMPARE(int(out(3).bands[4].gain), 700);
}

void TestEqPageEdits::wholeBypassActsPerChannel()
{
    systemBlock.loadMode = Load2OhmPse;
    link({ 0, 1, 10 }, 3);
    setGains(0, 630);
    setGains(10, 570);
    // Channel 1 is flat and has gains of its own saved by an earlier bypass.
    setGains(1, 600);
    for (EqBand &band : channelBypassImage.outputs[1].bands)
        band.gain = 640;
    bypassEq(0);
    // Channel 11 was given no gains by this test and is not linked; it is checked because it
    // follows channel 10 through the bridge.
    for (int ch : { 0, 1, 10, 11 })
        QCOMPARE(int(out(ch).bands[9].gain), int(defaultImage.outputs[ch].bands[9].gain));
    QCOMPARE(int(channelBypassImage.outputs[0].bands[9].gain), 630);
    QCOMPARE(int(channelBypassImage.outputs[10].bands[9].gain), 570);
    // The whole bypass fills the band image too, which is what later lets a single band be
    // restored on its own.
    QCOMPARE(int(bandBypassImage.outputs[10].bands[9].gain), 570);
    QCOMPARE(int(channelBypassImage.outputs[1].bands[9].gain), 640);
    // Channel 10 is edited while bypassed: the restore leaves it as it is.
    out(10).bands[9].gain = 590;
    restoreEq(0);
    QCOMPARE(int(out(0).bands[9].gain), 630);
    QCOMPARE(int(out(1).bands[9].gain), 640);
    QCOMPARE(int(out(10).bands[9].gain), 590);
    // The bridge partner copies what channel 10 holds now, 590, and not the 570 saved for it.
    QCOMPARE(int(out(11).bands[9].gain), 590);
    // A restore reads the saved gains without clearing them.
    QCOMPARE(int(channelBypassImage.outputs[0].bands[9].gain), 630);
}

void TestEqPageEdits::bypassImagesWorkTogether()
{
    setGains(0, 620);
    out(0).bands[3].gain = 680;
    toggleBandBypass(0, 3); // band 3 bypassed alone
    bypassEq(0);
    restoreEq(0);
    // Band 3 was already flat when the whole bypass began, so the whole restore leaves it flat.
    // Its 680 belongs to the single-band bypass.
    QCOMPARE(int(out(0).bands[3].gain), 600);
    QCOMPARE(int(out(0).bands[2].gain), 620);
    // After a whole-EQ bypass a band's own restore brings back its gain.
    bypassEq(0);
    toggleBandBypass(0, 2);
    QCOMPARE(int(out(0).bands[2].gain), 620);
    // The toggle restores band 2 only; band 1 stays bypassed.
    QCOMPARE(int(out(0).bands[1].gain), 600);
}

void TestEqPageEdits::replacedDataForgetsSavedGains()
{
    setGains(4, 650);
    bypassEq(4);
    // New data arrive: channel 4 is flat in them.
    setGains(4, 600);
    // The saved 650 belongs to the old data. Without this reset, channel 4 would look bypassed,
    // being flat with a gain saved, and the restore would write 650 into the new data.
    resetBypassImages();
    restoreEq(4);
    QCOMPARE(int(out(4).bands[0].gain), 600);
    // Toggling a flat band with nothing saved changes nothing.
    toggleBandBypass(4, 0);
    QCOMPARE(int(out(4).bands[0].gain), 600);
}

void TestEqPageEdits::graphicModeResetsTheGroup()
{
    systemBlock.loadMode = Load2OhmPse;
    link({ 1, 10 }, 6);
    for (int ch : { 1, 10 }) {
        setGains(ch, 660);
        out(ch).bands[3].type = BandAllPass;
        out(ch).bands[3].frequency = 777;
        out(ch).bands[phaseBand].type = BandAllPass;
    }
    setEqMode(1, GraphicMode);
    for (int ch : { 1, 10, 11 }) {
        QCOMPARE(int(out(ch).eqMode), int(GraphicMode));
        for (int b = 0; b < outputBandCount; ++b) {
            // Channels 1 and 10 return to their own defaults. Channel 11 is compared with the
            // defaults of channel 10, because it receives a copy of its bridge leader.
            const EqBand &d = defaultImage.outputs[ch == 11 ? 10 : ch].bands[b];
            QCOMPARE(out(ch).bands[b].gain, d.gain);
            QCOMPARE(out(ch).bands[b].frequency, d.frequency);
            QCOMPARE(int(out(ch).bands[b].type), int(BandPeaking));
        }
    }
    QCOMPARE(int(out(0).eqMode), int(defaultImage.outputs[0].eqMode));
}

void TestEqPageEdits::linkedChannelGainIsClampedToItsOwnRange_data()
{
    QTest::addColumn<int>("partnerRole");
    QTest::addColumn<int>("partnerBefore");
    QTest::addColumn<int>("newGain");
    QTest::addColumn<int>("partnerAfter");
    // The edited channel starts at 600, so newGain 610 is a step of +10: 660 + 10 = 670, held at
    // 660.
    QTest::newRow("+6.0 dB stays at the top") << 1 << 660 << 610 << 660;
    // 5 - 10 = -5 is held at 0. The stored gain is unsigned, so the clamp has to come before the
    // value is narrowed.
    QTest::newRow("-59.5 dB falls to -60.0") << 1 << 5 << 590 << 0;
    // Role 22 has a lower top than role 1: 580 + 40 = 620 is held at 600, although the edited
    // channel itself goes to 640.
    QTest::newRow("subwoofer stops at 0 dB") << 22 << 580 << 640 << 600;
    QTest::newRow("plain difference") << 1 << 300 << 620 << 320;
}

void TestEqPageEdits::linkedChannelGainIsClampedToItsOwnRange()
{
    QFETCH(int, partnerRole);
    QFETCH(int, partnerBefore);
    QFETCH(int, newGain);
    QFETCH(int, partnerAfter);
    setRoleCode(0, 1);
    setRoleCode(5, partnerRole);
    link({ 0, 5 }, 1);
    out(0).gain = 600;
    out(5).gain = quint16(partnerBefore);
    setChannelGain(0, newGain);
    QCOMPARE(int(out(0).gain), newGain);
    QCOMPARE(int(out(5).gain), partnerAfter);
}

void TestEqPageEdits::gainUnmutesTheGroup()
{
    systemBlock.loadMode = Load2OhmPse;
    link({ 3, 10 }, 2);
    for (int ch : { 3, 4, 10, 11 })
        out(ch).soundOn = 0;
    const QVector<int> unmuted = setChannelGain(3, 610);
    // The returned list names the linked channels that were unmuted. Bridge partner 11 is unmuted
    // as well but is not listed.
    QCOMPARE(unmuted, QVector<int>({ 3, 10 }));
    QCOMPARE(int(out(3).soundOn), 1);
    QCOMPARE(int(out(10).soundOn), 1);
    QCOMPARE(int(out(11).soundOn), 1);
    QCOMPARE(int(out(4).soundOn), 0);
}

void TestEqPageEdits::bassPhase()
{
    link({ 0, 2 }, 3);
    setBassPhase(0, 110);
    for (int ch : { 0, 2 }) {
        QCOMPARE(int(out(ch).bands[phaseBand].type), int(BandAllPass));
        QCOMPARE(int(out(ch).bands[phaseBand].frequency), 110);
        QCOMPARE(int(out(ch).bands[phaseBand].bandwidth), 249);
    }
    QCOMPARE(shownBassPhase(0), 110);
    // 20 means that the bass phase is off: the band returns to peaking at its default frequency in
    // both channels.
    setBassPhase(0, 20);
    for (int ch : { 0, 2 }) {
        QCOMPARE(int(out(ch).bands[phaseBand].type), int(BandPeaking));
        QCOMPARE(
            out(ch).bands[phaseBand].frequency, defaultImage.outputs[0].bands[phaseBand].frequency);
    }
    // An all-pass band 30 above 200 Hz is no bass phase.
    out(0).bands[phaseBand].type = BandAllPass;
    out(0).bands[phaseBand].frequency = 250;
    // 20 is also what is reported when the band holds no bass phase.
    QCOMPARE(shownBassPhase(0), 20);
}

void TestEqPageEdits::crossoverFrequencyLimits()
{
    setRoleCode(0, 2);
    out(0).crossover.hpFrequency = 100;
    out(0).crossover.lpFrequency = 800;
    // The high-pass may not pass the low-pass, so 1250 is cut to 800. The call returns the
    // frequency really set, and that limited value is also the one remembered.
    QCOMPARE(setCrossoverFrequency(0, true, 1250), 800);
    QCOMPARE(int(out(0).crossover.hpFrequency), 800);
    QCOMPARE(savedHpfFreqs[0], 800);
    QCOMPARE(setCrossoverFrequency(0, false, 500), 800);
    // A protected tweeter keeps its high-pass at 1000 Hz or above.
    setRoleCode(1, 1);
    systemBlock.tweeterProtectOff = 0;
    // The low-pass is placed far up so that only the tweeter floor can change the result.
    out(1).crossover.lpFrequency = 20000;
    QCOMPARE(setCrossoverFrequency(1, true, 400), 1000);
    systemBlock.tweeterProtectOff = 1;
    QCOMPARE(setCrossoverFrequency(1, true, 400), 400);
}

void TestEqPageEdits::linkedCrossoverStaysOrdered()
{
    systemBlock.tweeterProtectOff = 0;
    setRoleCode(0, 2);
    setRoleCode(1, 2);
    setRoleCode(2, 1);
    link({ 0, 1, 2 }, 7);
    out(0).crossover.hpFrequency = 200;
    out(0).crossover.lpFrequency = 20000;
    out(1).crossover.hpFrequency = 100;
    out(1).crossover.lpFrequency = 120;
    out(2).crossover.hpFrequency = 100;
    out(2).crossover.lpFrequency = 20000;
    setCrossoverFrequency(0, true, 250);
    // Each partner is held by its own limits: channel 1 by its low-pass at 120, and channel 2, a
    // protected tweeter, by the 1000 Hz floor.
    QCOMPARE(int(out(1).crossover.hpFrequency), 120);
    QCOMPARE(savedHpfFreqs[1], 120);
    QCOMPARE(int(out(2).crossover.hpFrequency), 1000);
    // A low-pass step down stops at the partner's high-pass.
    setCrossoverFrequency(0, false, 100);
    // The request for 100 stops at the channel's own high-pass, which the edit above moved to 250.
    QCOMPARE(int(out(0).crossover.lpFrequency), 250);
    QCOMPARE(int(out(1).crossover.lpFrequency), 120);
}

void TestEqPageEdits::crossoverSwitch()
{
    setRoleCode(0, 2);
    out(0).crossover.hpFrequency = 20;
    out(0).crossover.lpFrequency = 5000;
    // A remembered 20 equals the off position of the high-pass, so there is nothing to switch on.
    savedHpfFreqs[0] = 20;
    QCOMPARE(switchCrossover(0, true), SwitchResult::NothingRemembered);
    savedHpfFreqs[0] = 8000;
    QCOMPARE(switchCrossover(0, true), SwitchResult::Switched);
    // The remembered 8000 lies above the low-pass, so the switch sets 5000. The memory keeps 8000,
    // as the check after switching off shows.
    QCOMPARE(int(out(0).crossover.hpFrequency), 5000);
    QCOMPARE(switchCrossover(0, true), SwitchResult::Switched);
    QCOMPARE(int(out(0).crossover.hpFrequency), 20);
    QCOMPARE(savedHpfFreqs[0], 8000);
    // Low-pass: never below the high-pass.
    out(0).crossover.hpFrequency = 300;
    savedLpfFreqs[0] = 100;
    QCOMPARE(switchCrossover(0, false), SwitchResult::Switched);
    // The low-pass was on at 5000, so the first switch turns it off, and off is 40000. The
    // remembered 100 is not replaced by 5000: the second switch raises 100 to the high-pass at
    // 300.
    QCOMPARE(int(out(0).crossover.lpFrequency), 40000);
    QCOMPARE(switchCrossover(0, false), SwitchResult::Switched);
    QCOMPARE(int(out(0).crossover.lpFrequency), 300);
    // A protected tweeter's high-pass is not switched.
    setRoleCode(1, 1);
    systemBlock.tweeterProtectOff = 0;
    out(1).crossover.hpFrequency = 2000;
    QCOMPARE(switchCrossover(1, true), SwitchResult::Protected);
    QCOMPARE(int(out(1).crossover.hpFrequency), 2000);
}

void TestEqPageEdits::crossoverSwitchOnClampsPartners()
{
    systemBlock.tweeterProtectOff = 0;
    setRoleCode(0, 2);
    setRoleCode(1, 2);
    setRoleCode(2, 7);
    link({ 0, 1, 2 }, 8);
    // The first number is the high-pass frequency and the fourth the low-pass. Channel 1 has a
    // low-pass under the remembered 2500, and channel 2 is a protected tweeter.
    out(0).crossover = Crossover { 20, 0, 3, 20000, 0, 3 };
    out(1).crossover = Crossover { 20, 0, 3, 1500, 0, 3 };
    out(2).crossover = Crossover { 3000, 0, 3, 20000, 0, 3 };
    savedHpfFreqs[0] = 2500;
    QCOMPARE(switchCrossover(0, true), SwitchResult::Switched);
    QCOMPARE(int(out(0).crossover.hpFrequency), 2500);
    QCOMPARE(int(out(1).crossover.hpFrequency), 1500);
    // A protected partner is passed over in both directions, while the rest of the group still
    // switches.
    QCOMPARE(int(out(2).crossover.hpFrequency), 3000);
    QCOMPARE(switchCrossover(0, true), SwitchResult::Switched);
    QCOMPARE(int(out(1).crossover.hpFrequency), 20);
    QCOMPARE(int(out(2).crossover.hpFrequency), 3000);
}

void TestEqPageEdits::autoPairRole()
{
    // Pairing depends on which roles are already in use, so all of them are cleared first.
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
    setRoleCode(0, 1);
    out(0).gain = 420;
    out(0).phase = 1;
    out(0).soundOn = 0;
    out(0).bands[6].gain = 555;
    out(0).crossover.hpFrequency = 3150;
    out(1).delay = 77;
    // The link group is held in two places, the table and the record. Both are set here so that
    // the test can see them cleared together.
    outputLinkGroups[1] = 5;
    out(1).linkGroup = 5;
    // The leading :: is needed because the test slot of the same name hides the global function
    // inside the class.
    QVERIFY(::autoPairRole(0));
    // The partner role is the left one plus 6, so 1 gives 7. The next channel takes over the
    // settings of the edited one, except that it keeps its own delay and leaves its link group.
    QCOMPARE(roleCode(1), 7);
    QCOMPARE(int(out(1).gain), 420);
    QCOMPARE(int(out(1).phase), 1);
    QCOMPARE(int(out(1).soundOn), 0);
    QCOMPARE(int(out(1).bands[6].gain), 555);
    QCOMPARE(int(out(1).crossover.hpFrequency), 3150);
    QCOMPARE(int(out(1).delay), 77);
    QCOMPARE(outputLinkGroups[1], int(out(1).linkGroup));
    QCOMPARE(outputLinkGroups[1], 0);
}

void TestEqPageEdits::autoPairRoleLimits()
{
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
    setRoleCode(23, 1);
    // Role 1 does have a partner role and nobody holds it here, so the refusal comes from the
    // position of channel 23.
    QVERIFY(!::autoPairRole(23));
    setRoleCode(11, 2);
    QVERIFY(::autoPairRole(11));
    QCOMPARE(roleCode(12), 8);
    // A right-hand role held twice already is not given again.
    setRoleCode(4, 9);
    setRoleCode(6, 9);
    setRoleCode(2, 3);
    QVERIFY(!::autoPairRole(2));
    // A refused pairing must leave the next channel's role as it was.
    QCOMPARE(roleCode(3), 0);
    // No partner for a role outside the pairs.
    setRoleCode(8, 19);
    QVERIFY(!::autoPairRole(8));
}

void TestEqPageEdits::autoPairRoleReachesTheBridgePartner_data()
{
    QTest::addColumn<int>("edited");
    QTest::newRow("first unit, channel 9 pairs channel 10") << 9;
    QTest::newRow("second unit, channel 21 pairs channel 22") << 21;
}

void TestEqPageEdits::autoPairRoleReachesTheBridgePartner()
{
    QFETCH(int, edited);
    systemBlock.loadMode = Load2OhmPse;
    // The second unit has a load mode of its own, so both are set to make the pairs 10/11 and
    // 22/23 bridged.
    cascadeSystemBlock.loadMode = Load2OhmPse;
    for (int ch = 0; ch < outputChannelCount; ++ch)
        setRoleCode(ch, 0);
    setRoleCode(edited, 2);
    out(edited).gain = 420;
    out(edited).bands[4].gain = 650;
    out(edited).crossover.hpFrequency = 315;
    QVERIFY(::autoPairRole(edited));
    const int leader = edited + 1;
    QCOMPARE(roleCode(leader), 8);
    QCOMPARE(int(out(leader).gain), 420);
    // The covered half of the pair holds what its leader was given.
    QCOMPARE(int(out(leader + 1).gain), 420);
    QCOMPARE(int(out(leader + 1).bands[4].gain), 650);
    QCOMPARE(int(out(leader + 1).crossover.hpFrequency), 315);
    // The byte comparison covers the whole record, so a field that the checks above do not name
    // cannot differ unnoticed.
    QVERIFY(memcmp(&out(leader), &out(leader + 1), sizeof(OutputRecord)) == 0);
}

void TestEqPageEdits::muteAndZoneReachTheBridgePartner()
{
    systemBlock.loadMode = Load2OhmPse;
    link({ 3, 4 }, 1);
    setChannelMuted(10, true);
    QCOMPARE(int(out(11).soundOn), 0);
    setChannelMuted(3, true);
    // Muting is not carried to linked channels, although a gain change unmutes the whole group.
    // Only a bridge partner follows a mute.
    QCOMPARE(int(out(4).soundOn), 1);
    setZone2(10, true);
    QVERIFY(isZone2Channel(11));
    setZone2(10, false);
    QVERIFY(!isZone2Channel(11));
    // Without bridging, channel 11 is a channel of its own and no longer follows channel 10.
    systemBlock.loadMode = Load4Ohm;
    setZone2(10, true);
    QVERIFY(!isZone2Channel(11));
    setAllMuted(true);
    for (const OutputRecord &r : currentImage.outputs)
        QCOMPARE(int(r.soundOn), 0);
}

void TestEqPageEdits::roleResetVolumeCap_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("lowered");
    QTest::newRow("27 is capped") << 27 << 10 << true;
    QTest::newRow("8 stays") << 8 << 8 << false;
    // The limit itself counts as not lowered: the result is true only when the volume really
    // changed.
    QTest::newRow("10 stays") << 10 << 10 << false;
}

void TestEqPageEdits::roleResetVolumeCap()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, lowered);
    systemBlock.masterVolume = quint16(before);
    QCOMPARE(capMasterVolume(), lowered);
    QCOMPARE(int(systemBlock.masterVolume), after);
}

// Supplies the main function that runs the class. The moc include after it is needed because a
// class with Q_OBJECT is declared in this source file and not in a header.
TONALYX_TEST_GUILESS_MAIN(TestEqPageEdits)
#include "tst_eqpage_edits.moc"
