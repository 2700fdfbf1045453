// Speaker roles and the channel rules that follow from them: default
// crossovers and input mixes, resets, copies, links and lock markers.

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>

namespace {

// "H1,2 L R" -> stored mix indices at 100: Hi-level n is n - 1, L and R are
// the left and right halves of the five stereo inputs.
QVector<int> mixIndices(const QString &spec)
{
    // Whole words are tested before the general 'H' prefix. Without that order "Hodd" would reach
    // the number branch, where toInt() fails on "odd" and yields 0, so index -1 would be added.
    QVector<int> on;
    // Skipping empty parts lets an empty spec give an empty list, which stands for a channel with
    // every input at zero.
    for (const QString &token : spec.split(' ', Qt::SkipEmptyParts)) {
        if (token == "L")
            on << 12 << 14 << 16 << 18 << 20;
        else if (token == "R")
            on << 13 << 15 << 17 << 19 << 21;
        else if (token == "Hodd")
            on << 0 << 2 << 4 << 6 << 8 << 10;
        else if (token == "Heven")
            on << 1 << 3 << 5 << 7 << 9 << 11;
        else if (token == "Hall")
            for (int i = 0; i < 12; ++i)
                on << i;
        else if (token.startsWith('H'))
            for (const QString &n : token.mid(1).split(','))
                on << n.toInt() - 1;
    }
    // As an example, "H3,4 L R" gives 2, 3, then 12, 14, 16, 18, 20, then 13, 15, 17, 19, 21. The
    // order does not matter, because mixBytes() uses each entry only as a position.
    return on;
}

// Expands a list of indices into the 22 stored level bytes: 12 Hi-level inputs, then 10 stereo
// halves. Indices must lie in 0 to 21, and those not listed stay 0, so a comparison also catches
// inputs switched on by mistake.
QByteArray mixBytes(const QVector<int> &on)
{
    QByteArray levels(22, 0);
    for (int i : on)
        levels[i] = 100;
    return levels;
}

// Builds the expected record through the real struct, so byte order and field layout match what
// the code under test stores. The casts are needed because brace initialisation rejects narrowing
// from int. The fields add up to 8 bytes (2 + 1 + 1 + 2 + 1 + 1).
QByteArray crossoverBytes(int hp, int hpFamily, int hpSlope, int lp, int lpFamily, int lpSlope)
{
    const Crossover x { quint16(hp), quint8(hpFamily), quint8(hpSlope), quint16(lp),
        quint8(lpFamily), quint8(lpSlope) };
    return QByteArray(reinterpret_cast<const char *>(&x), 8);
}

// Copies the raw memory of a value so that one comparison covers all its fields. Use it only for
// plain structs without padding, since padding bytes have no defined content.
template <class T> QByteArray bytes(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

// Checks the role rules against the global images and system blocks. Channels 0 to 11 belong to
// the first unit and 12 to 23 to the cascaded one, so many tests use a channel from each half to
// prove that the right block is read or written.
class TestRoles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again for each data row, so a test may
    // change the globals without putting them back for the next row.
    void init() { resetTestState(); }

    void roleDefaults_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QByteArray>("crossover");
        QTest::addColumn<QString>("normalMix");
        QTest::addColumn<QString>("inputModeMix");
        // Arguments are the high-pass frequency, family and slope, then the same three for the
        // low-pass. This one spans 20 to 40000 with slope 0 on both sides.
        const QByteArray open = crossoverBytes(20, 0, 0, 40000, 0, 0);
        const QByteArray tweeter = crossoverBytes(5000, 0, 1, 40000, 0, 0);
        // Differs from the plain tweeter only in the low-pass slope, 1 instead of 0, so the two
        // must not be merged.
        const QByteArray centreTweeter = crossoverBytes(5000, 0, 1, 40000, 0, 1);
        const QByteArray mid = crossoverBytes(250, 0, 1, 5000, 0, 1);
        const QByteArray low = crossoverBytes(50, 0, 2, 250, 0, 1);
        const QByteArray midHigh = crossoverBytes(600, 2, 7, 40000, 2, 7);
        const QByteArray midLow = crossoverBytes(50, 0, 2, 5000, 0, 1);
        // Not the same as the side midrange: the high-pass is at 200 with slope 7, against 250
        // with slope 1.
        const QByteArray centreMid = crossoverBytes(200, 0, 7, 5000, 0, 1);
        const QByteArray sub = crossoverBytes(21, 0, 7, 50, 0, 7);
        const QByteArray surround = crossoverBytes(250, 0, 1, 40000, 0, 0);
        // clang-format off
        const struct { QByteArray x; const char *normal; const char *flagged; } rows[38] = {
            {open, "", ""},                    // 0 none
            {tweeter, "H1 L", "Hodd L"},       // 1
            {mid, "H1 L", "Hodd L"},           // 2
            {low, "H1 L", "Hodd L"},           // 3
            {midHigh, "H1 L", "Hodd L"},       // 4
            {midLow, "H1 L", "Hodd L"},        // 5
            {open, "H1 L", "Hodd L"},          // 6
            {tweeter, "H2 R", "Heven R"},      // 7
            {mid, "H2 R", "Heven R"},          // 8
            {low, "H2 R", "Heven R"},          // 9
            {midHigh, "H2 R", "Heven R"},      // 10
            {midLow, "H2 R", "Heven R"},       // 11
            {open, "H2 R", "Heven R"},         // 12
            {tweeter, "H3 L", "Hodd L"},       // 13
            {low, "H3 L", "Hodd L"},           // 14
            {open, "H3 L", "Hodd L"},          // 15
            {tweeter, "H4 R", "Heven R"},      // 16
            {low, "H4 R", "Heven R"},          // 17
            {open, "H4 R", "Heven R"},         // 18
            {centreTweeter, "H1,2 L R", "Hall L R"}, // 19
            {centreMid, "H1,2 L R", "Hall L R"},     // 20
            {centreTweeter, "H3,4 L R", "Hall L R"}, // 21
            {sub, "H1,2 L R", "Hall L R"},     // 22
            {sub, "H1,2 L R", "Hall L R"},     // 23
            {sub, "H1,2 L R", "Hall L R"},     // 24
            {mid, "H3 L", "Hodd L"},           // 25
            {mid, "H4 R", "Heven R"},          // 26
            {surround, "H3 L", "Hodd L"},      // 27
            {surround, "H4 R", "Heven R"},     // 28
            {centreMid, "H3,4 L R", "Hall L R"}, // 29
            {midLow, "H3 L", "Hodd L"},        // 30
            {midLow, "H4 R", "Heven R"},       // 31
            {centreMid, "H1,2 L R", "Hall L R"}, // 32
            {centreMid, "H1,2 L R", "Hall L R"}, // 33
            {centreMid, "H3,4 L R", "Hall L R"}, // 34
            {centreMid, "H3,4 L R", "Hall L R"}, // 35
            {open, "H1 L", "Hodd L"},          // 36 standby 1
            {open, "H2 R", "Heven R"},         // 37 standby 2
        };
        // clang-format on
        for (int role = 0; role < 38; ++role) {
            // The position in the table is the role code itself, so moving or inserting a row
            // changes what is expected of the roles after it.
            QTest::newRow(qPrintable(QStringLiteral("role %1").arg(role)))
                << role << rows[role].x << rows[role].normal << rows[role].flagged;
        }
        // A code from the device beyond the table opens and silences the channel.
        QTest::newRow("unknown role 50") << 50 << open << ""
                                         << "";
    }
    // Stores a role, asks for the defaults and compares the complete crossover and mix bytes,
    // first with the input mode flag off and then on.
    void roleDefaults()
    {
        QFETCH(int, role);
        QFETCH(QByteArray, crossover);
        QFETCH(QString, normalMix);
        QFETCH(QString, inputModeMix);
        for (int ch : { 4, 17 }) { // one channel of each unit
            // The two functions that apply defaults are given just the channel, so the role has to
            // be stored before they are called.
            setRoleCode(ch, role);
            applyDefaultCrossover(ch);
            QCOMPARE(bytes(currentImage.outputs[ch].crossover), crossover);
            // The pass for channel 4 ends with the flag on, so it has to be cleared again before
            // the normal mix of channel 17 is checked.
            setInputModeFlag(false);
            applyDefaultInputMix(ch);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[ch].mix), 22),
                mixBytes(mixIndices(normalMix)));
            // With the flag on, the Hi-level part widens while the stereo part stays the same.
            // Role 1 goes from index 0 to indices 0, 2, 4, 6, 8 and 10, both times with 12, 14,
            // 16, 18 and 20.
            setInputModeFlag(true);
            applyDefaultInputMix(ch);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(currentImage.outputs[ch].mix), 22),
                mixBytes(mixIndices(inputModeMix)));
        }
        // The unknown role 50 fits in six bits and must read back as 50: falling back to open
        // defaults does not rewrite the stored code.
        QCOMPARE(roleCode(4), role & 0x3F);
    }

    // Covers the layout of a role byte, with the code in bits 0 to 5 and the zone 2 mark in bit 6,
    // and the split of channel numbers over the two system blocks.
    void roleBytes()
    {
        QCOMPARE(int(systemBlock.roles[0]), 1);
        QCOMPARE(int(cascadeSystemBlock.roles[0]), 1); // channel 12
        // Channel 12 is entry 0 of the cascaded block. Entry 0 of the first block is checked too,
        // because a missing subtraction of 12 or a wrong block would show there.
        setRoleCode(12, 24);
        QCOMPARE(int(cascadeSystemBlock.roles[0]), 24);
        QCOMPARE(int(systemBlock.roles[0]), 1);
        QVERIFY(isSubwooferRole(12));

        systemBlock.roles[3] = 0x40 | 8; // zone 2
        QVERIFY(isZone2Channel(3));
        QCOMPARE(roleCode(3), 8);
        // Writing a code replaces the low six bits only, so the zone 2 mark outlives even a change
        // to role 0.
        setRoleCode(3, 0);
        QCOMPARE(int(systemBlock.roles[3]), 0x40);
        // 0xFF is cut to 0x3F and joined with the mark already stored, 0x40, which gives 0x7F.
        setRoleCode(3, 0xFF); // never sets bit 7
        QCOMPARE(int(systemBlock.roles[3]), 0x7F);
        // The reverse case: bit 6 of the argument is dropped, so 0x47 is stored as 0x07 and a
        // channel cannot enter zone 2 through setRoleCode().
        setRoleCode(5, 0x47);
        QCOMPARE(int(systemBlock.roles[5]), 0x07);
        QVERIFY(!isZone2Channel(5));
        // Channel numbers on either side of 0 to 23 read as role 0, the code for no role.
        QCOMPARE(roleCode(24), 0);
        QCOMPARE(roleCode(-1), 0);
        setRoleCode(24, 3); // no such channel: nothing written
        // Role codes end at 37, so 38 is the first one without a name and must give an empty
        // string.
        QCOMPARE(roleName(38), QString());
    }

    // The top two bits have to be exactly 01 for zone 2. Thus 0x48 counts, while 0xC8 does not
    // although its bit 6 is set.
    void zone2Channel_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("zone2");
        QTest::newRow("bit 6") << 0x48 << true;
        QTest::newRow("bit 6 with every role bit") << 0x7F << true;
        QTest::newRow("no flag") << 0x08 << false;
        QTest::newRow("bits 7 and 6") << 0xC8 << false;
        QTest::newRow("bit 7 alone") << 0x88 << false;
    }

    void zone2Channel()
    {
        QFETCH(int, byte);
        QFETCH(bool, zone2);
        // The same byte goes into entry 2 of both blocks, so channels 2 and 14 must give the same
        // answer.
        systemBlock.roles[2] = quint8(byte);
        cascadeSystemBlock.roles[2] = quint8(byte);
        QCOMPARE(isZone2Channel(2), zone2);
        QCOMPARE(isZone2Channel(14), zone2);
    }

    // Bridging depends on the load mode of the channel's own unit and, for the pairs checked here,
    // on which half is asked for.
    void bridging()
    {
        for (int mode : { 0, 1, 2 }) {
            systemBlock.loadMode = quint8(mode);
            // The second argument selects the half: true matches 10, the first of the pair, and
            // false matches 11. The swapped combinations below must fail in all three modes.
            QCOMPARE(isBridgedChannel(10, true), mode == 2);
            QCOMPARE(isBridgedChannel(11, false), mode == 2);
            QVERIFY(!isBridgedChannel(10, false));
            QVERIFY(!isBridgedChannel(11, true));
            QVERIFY(!isBridgedChannel(22, true)); // the cascaded unit has its own mode
        }
        // The first unit is still in mode 2 from the loop, but channel 22 was not bridged then; it
        // becomes bridged only now that its own unit's mode is set.
        cascadeSystemBlock.loadMode = Load2OhmPse;
        QVERIFY(isBridgedChannel(22, true));
        QVERIFY(isBridgedChannel(23, false));

        currentImage.outputs[22].gain = 123;
        currentImage.outputs[22].delay = 77;
        // The whole record goes to the partner, not just the two fields edited above, so all bytes
        // of 22 and 23 must agree.
        copyToBridgePartner(22);
        QCOMPARE(bytes(currentImage.outputs[23]), bytes(currentImage.outputs[22]));
        currentImage.outputs[3].gain = 5;
        // Channel 3 has no bridge partner. The gain of 5 must not spill into channel 4, which
        // keeps its starting gain of 600.
        copyToBridgePartner(3);
        QCOMPARE(int(currentImage.outputs[4].gain), 600);
    }

    // The protection lifts a tweeter's high-pass to at least 1000 and leaves other roles and
    // higher values alone.
    void highProtect()
    {
        currentImage.outputs[0].crossover.hpFrequency = 315; // role 1, a tweeter
        currentImage.outputs[1].crossover = Crossover { 5000, 0, 1, 40000, 0, 0 };
        currentImage.outputs[2].crossover.hpFrequency = 315; // role 2, a midrange
        setRoleCode(7, 19);
        // Both corners lie under the limit here. The high-pass rises from 20 to 1000 and the
        // low-pass from 800 to 1000, so the low-pass does not end up below the high-pass.
        currentImage.outputs[7].crossover = Crossover { 20, 0, 1, 800, 0, 1 };
        applyHighProtect();
        QCOMPARE(int(currentImage.outputs[0].crossover.hpFrequency), 1000);
        // A high-pass of 5000 already meets the limit, so the full record is compared to show that
        // nothing else in it was touched.
        QCOMPARE(bytes(currentImage.outputs[1].crossover), crossoverBytes(5000, 0, 1, 40000, 0, 0));
        QCOMPARE(int(currentImage.outputs[2].crossover.hpFrequency), 315);
        QCOMPARE(int(currentImage.outputs[7].crossover.hpFrequency), 1000);
        QCOMPARE(int(currentImage.outputs[7].crossover.lpFrequency), 1000);

        // The switch is set in the first unit's block alone, yet needsHighProtect() must be false
        // for all 24 channels. The corner is put back to 315 because the earlier call had raised
        // it.
        systemBlock.tweeterProtectOff = 1;
        currentImage.outputs[0].crossover.hpFrequency = 315;
        applyHighProtect();
        QCOMPARE(int(currentImage.outputs[0].crossover.hpFrequency), 315);
        for (int ch = 0; ch < 24; ++ch)
            QVERIFY(!needsHighProtect(ch));
    }

    // The search tries pairs of roles in order of preference and stores the two channels that
    // carry them.
    void midFocus_data()
    {
        QTest::addColumn<QVector<int>>("roles"); // channel, role byte pairs of unit 1
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("default roles") << QVector<int>() << 2 << 3;
        // Roles 20 and 29 sit on channels 5 and 9 while channels 2 and 3 keep their default roles,
        // so this row proves the order of preference and not just a match.
        QTest::newRow("centre pair wins") << QVector<int> { 5, 20, 9, 29 } << 5 << 9;
        // 0x42 is role 2 with the zone 2 mark. Channel 2 then drops out and the search moves on to
        // roles 1 and 7 on channels 0 and 1.
        QTest::newRow("zone 2 does not match") << QVector<int> { 2, 0x42 } << 0 << 1; // then {1, 7}
        // Clearing these six channels leaves no complete pair, and the result falls back to
        // channels 2 and 3.
        QTest::newRow("nothing matches")
            << QVector<int> { 0, 0, 1, 0, 2, 0, 3, 0, 6, 0, 7, 0 } << 2 << 3;
    }
    void midFocus()
    {
        QFETCH(QVector<int>, roles);
        QFETCH(int, first);
        QFETCH(int, second);
        // Reads the list two entries at a time. For the empty list of the first row the condition
        // fails at once, so the default roles stay.
        for (int i = 0; i + 1 < roles.size(); i += 2)
            systemBlock.roles[roles[i]] = quint8(roles[i + 1]);
        updateMidFocusChannels();
        QCOMPARE(int(systemBlock.midFocusChannels[0]), first);
        QCOMPARE(int(systemBlock.midFocusChannels[1]), second);
        // Only the first unit's roles were edited, so the cascaded unit must still find its own
        // default pair.
        QCOMPARE(int(cascadeSystemBlock.midFocusChannels[0]), 2); // default roles there
        QCOMPARE(int(cascadeSystemBlock.midFocusChannels[1]), 3);
    }

    // The two blocks get different marker values, 9 and 8, so a search that ran anyway, or a copy
    // from one unit to the other, would be noticed.
    void midFocusOffChangesNothing()
    {
        systemBlock.smartMidrange = 0;
        systemBlock.midFocusChannels[0] = 9;
        cascadeSystemBlock.midFocusChannels[0] = 8;
        updateMidFocusChannels();
        QCOMPARE(int(systemBlock.midFocusChannels[0]), 9);
        QCOMPARE(int(cascadeSystemBlock.midFocusChannels[0]), 8);
    }

    // Runs the four resets one after another on the same channel. After each one the test also
    // checks fields that belong to the others, so the order of the calls matters to the expected
    // values.
    void resets()
    {
        // A reference into the global image, so the checks below see what the resets write.
        OutputRecord &r = currentImage.outputs[5];
        r.bands[3] = EqBand { 333, 650, 100, 0, BandAllPass };
        r.bands[30] = EqBand { 4000, 600, 200, 0, BandAllPass };
        // The two bypass images hold different gains, and both must return to 600 along with the
        // current data.
        channelBypassImage.outputs[5].bands[3].gain = 700;
        bandBypassImage.outputs[5].bands[3].gain = 710;
        r.eqMode = 1;
        r.delay = 500;
        r.phase = 1;
        r.soundOn = 0;
        // Role 24 is a subwoofer. It is set here for the gain check at the end, and the gain of
        // 610 is written afterwards so that the reset has something to change.
        setRoleCode(5, 24);
        r.gain = 610;

        resetAllEqToDefaults();
        QCOMPARE(int(r.bands[3].frequency), 40);
        QCOMPARE(int(r.bands[3].gain), 600);
        QCOMPARE(int(r.bands[3].bandwidth), 42);
        QCOMPARE(int(r.bands[3].type), int(BandAllPass)); // types of bands 0 to 29 stay
        // Band 30 is the exception to the rule above: its type goes back to peaking even in an EQ
        // reset.
        QCOMPARE(int(r.bands[30].type), int(BandPeaking));
        QCOMPARE(int(channelBypassImage.outputs[5].bands[3].gain), 600);
        QCOMPARE(int(bandBypassImage.outputs[5].bands[3].gain), 600);
        QCOMPARE(int(r.eqMode), 1);
        QCOMPARE(int(r.delay), 500);

        // The EQ reset has just restored band 30, so the all-pass entry is written again to give
        // the phase reset something to undo.
        r.bands[30] = EqBand { 4000, 600, 200, 0, BandAllPass };
        resetAllPhaseSettings();
        QCOMPARE(int(r.bands[30].frequency), 20000);
        QCOMPARE(int(r.bands[30].bandwidth), 42);
        QCOMPARE(int(r.bands[30].type), int(BandPeaking));
        QCOMPARE(int(r.phase), 0);
        QCOMPARE(int(r.delay), 500);

        resetAllDelays();
        QCOMPARE(int(r.delay), 0);

        resetAllMuteAndGain();
        QCOMPARE(int(r.soundOn), 1);
        QCOMPARE(int(r.gain), 360); // by the role now, not the start-up default
        // Output 10 gets the same 360 from the role it has at start-up, whereas output 0 with role
        // 1 gets 600.
        QCOMPARE(int(currentImage.outputs[10].gain), 360);
        QCOMPARE(int(currentImage.outputs[0].gain), 600);
    }

    void copyChannel_data()
    {
        QTest::addColumn<bool>("keepSettings");
        QTest::newRow("keep settings") << true;
        QTest::newRow("copy settings") << false;
    }
    // Fills the source with values unlike the defaults and copies it onto channel 3, then sorts
    // the fields into three groups: copied in both rows, copied only when settings are not kept,
    // and left alone in both rows.
    void copyChannel()
    {
        QFETCH(bool, keepSettings);
        OutputRecord &from = currentImage.outputs[2];
        from.bands[7].gain = 555;
        from.gain = 420;
        from.eqMode = 1;
        from.crossover = Crossover { 100, 1, 3, 9000, 2, 4 };
        from.soundOn = 0;
        from.phase = 1;
        from.linkGroup = 4;
        from.delay = 99;
        from.mix[0] = 33;
        from.lockMarker = 0x21;
        // This has to be a copy and not a reference, because the target is overwritten by the
        // call. The call is written with :: since the test slot of the same name hides the free
        // function.
        const OutputRecord before = currentImage.outputs[3];
        ::copyChannel(2, 3, keepSettings);
        const OutputRecord &to = currentImage.outputs[3];
        // 248 bytes are the 31 bands of 8 bytes each.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(to.bands), 248),
            QByteArray(reinterpret_cast<const char *>(from.bands), 248));
        QCOMPARE(int(to.gain), 420);
        QCOMPARE(int(to.eqMode), 1);
        QCOMPARE(bytes(to.crossover), bytes(from.crossover));
        // Sound, phase and link group are the fields that keepSettings governs.
        QCOMPARE(int(to.soundOn), keepSettings ? int(before.soundOn) : 0);
        QCOMPARE(int(to.phase), keepSettings ? int(before.phase) : 1);
        QCOMPARE(int(to.linkGroup), keepSettings ? int(before.linkGroup) : 4);
        // Delay, input mix and lock marker belong to the target channel and stay in both rows.
        QCOMPARE(int(to.delay), int(before.delay));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(to.mix), 22),
            QByteArray(reinterpret_cast<const char *>(before.mix), 22));
        QCOMPARE(int(to.lockMarker), int(before.lockMarker));
    }

    // An output's link group is held twice, in outputLinkGroups and in the channel record, and
    // clearing must reach both.
    void links()
    {
        outputLinkGroups[3] = 2;
        currentImage.outputs[3].linkGroup = 2;
        delayLinkGroups[20] = 5;
        musicLinkGroup = 1;
        clearLinkGroups();
        QCOMPARE(outputLinkGroups[3], 0);
        QCOMPARE(int(currentImage.outputs[3].linkGroup), 0);
        QCOMPARE(delayLinkGroups[20], 0);
        // The music link group is outside the scope of clearLinkGroups() and keeps its value.
        QCOMPARE(musicLinkGroup, 1);
        assignDelayLinkGroups(delayLinkPreset);
        // The two ends of the preset show the numbering: channel 0 gets 100 and channel 23 gets
        // 123.
        QCOMPARE(delayLinkGroups[0], 100);
        QCOMPARE(delayLinkGroups[23], 123);
    }

    // The second argument picks the data: 4 looks at the given output and 3 at the music record. A
    // flat band has gain 600, and one step either way counts as modified.
    void eqModified()
    {
        QVERIFY(!isEqModified(6, 4));
        // Band 30 is the last one, so this also proves that the search runs to the end of the
        // bands.
        currentImage.outputs[6].bands[30].gain = 601;
        QVERIFY(isEqModified(6, 4));
        QVERIFY(!isEqModified(7, 4));
        QVERIFY(!isEqModified(0, 3));
        currentImage.music.bands[9].gain = 599;
        QVERIFY(isEqModified(0, 3));
        // The edit made above is in the current image, while the saved variant looks at
        // channelBypassImage and so must not report it yet.
        QVERIFY(!isSavedEqModified(6, 4));
        channelBypassImage.outputs[6].bands[0].gain = 700;
        QVERIFY(isSavedEqModified(6, 4));
    }

    void lockMarkers_data()
    {
        QTest::addColumn<bool>("cascade");
        QTest::newRow("one unit") << false;
        QTest::newRow("cascaded") << true;
    }
    // A marker of 0x21 means locked and 0x20 unlocked. Without a cascade, channels 12 to 23 are
    // neither written nor counted.
    void lockMarkers()
    {
        QFETCH(bool, cascade);
        cascadePresent = cascade;
        QVERIFY(!isAnyChannelLocked());
        setChannelLockMarkers(true);
        QCOMPARE(int(currentImage.outputs[11].lockMarker), 0x21);
        QCOMPARE(int(currentImage.outputs[12].lockMarker), cascade ? 0x21 : 0x20);
        QVERIFY(isAnyChannelLocked());
        setChannelLockMarkers(false);
        QCOMPARE(int(currentImage.outputs[0].lockMarker), 0x20);
        // The marker is placed by hand because setChannelLockMarkers() would not touch channel 20
        // when there is one unit.
        currentImage.outputs[20].lockMarker = 0x21;
        QCOMPARE(isAnyChannelLocked(), cascade); // channels 12 to 23 count only when cascaded
        cascadePresent = 0;
    }

    // The byte holds the preset in bits 0 to 5 and the input mode flag in bit 6. The flag counts
    // as on only while bit 7 is clear.
    void modeBits_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("flag");
        QTest::newRow("flag on") << 0x05 << "mode" << 1 << 0x45 << true;
        QTest::newRow("flag on clears bit 7") << 0x85 << "mode" << 1 << 0x45 << true;
        QTest::newRow("flag off clears bit 7") << 0xC5 << "mode" << 0 << 0x05 << false;
        QTest::newRow("bit 7 hides the flag") << 0xC0 << "none" << 0 << 0xC0 << false;
        QTest::newRow("preset keeps the flag") << 0x40 << "preset" << 5 << 0x45 << true;
        QTest::newRow("preset without flag") << 0x00 << "preset" << 5 << 0x05 << false;
        // 0xFF is cut to 0x3F, and adding the kept flag 0x40 gives 0x7F.
        QTest::newRow("preset masked to 6 bits") << 0x40 << "preset" << 0xFF << 0x7F << true;
        // With bit 7 set the flag reads as off, so writing preset 3 stores plain 0x03 and neither
        // upper bit survives.
        QTest::newRow("preset drops bit 7 and 6") << 0xC0 << "preset" << 3 << 0x03 << false;
    }
    void modeBits()
    {
        QFETCH(int, before);
        QFETCH(QString, operation);
        QFETCH(int, argument);
        QFETCH(int, after);
        QFETCH(bool, flag);
        systemBlock.modeBits = quint8(before);
        // 0x11 is a marker that no row expects as a result, so it shows whether the cascaded block
        // was written.
        cascadeSystemBlock.modeBits = 0x11;
        if (operation == "mode")
            setInputModeFlag(argument);
        else if (operation == "preset")
            setStoredZonePreset(argument);
        QCOMPARE(int(systemBlock.modeBits), after);
        QCOMPARE(inputModeFlag(), flag);
        QCOMPARE(storedZonePreset(), after & 0x3F);
        // Setting the flag gives both units the same byte, whereas storing a preset concerns the
        // first unit alone.
        QCOMPARE(int(cascadeSystemBlock.modeBits), operation == "mode" ? after : 0x11);
    }

    // Spot checks at the ends of the role tables: role 0 has no image group, and role 37 is the
    // last entry.
    void tables()
    {
        QCOMPARE(speakerImageGroupOf(13), 0);
        QCOMPARE(speakerImageGroupOf(37), 11);
        QCOMPARE(speakerImageGroupOf(0), -1);
        QCOMPARE(QString::fromUtf8(speakerRoleSourceNames[24]), QString::fromUtf8("超低频"));
        QCOMPARE(QString::fromUtf8(speakerRoleSourceNames[37]), QString::fromUtf8("备用通道2"));
    }
};

TONALYX_TEST_APPLESS_MAIN(TestRoles)
#include "tst_roles.moc"
