// The plain rules behind the source panels and the mix matrix: which selected
// source button greys in each row, the attenuation shown for a level, the zone
// bit of the role bytes on both units, and the mix row order.

#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "sources/model/levelrules.h"
#include "sources/model/mixrows.h"
#include "sources/model/sourcerules.h"
#include "sources/model/zonerules.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>

// Calls the rule functions directly, without a panel, mostly from tables of plain numbers. The
// greying, attenuation, zone-bit and row-order functions are checked by their return values, while
// setChannelZone() writes the role bytes in systemBlock and cascadeSystemBlock, which is why the
// shared state is reset before each test. Mappings that have an inverse are checked in both
// directions: level and attenuation, screen row and stored index. SourceRow is declared as a
// metatype because the greying table carries it in a column that QFETCH reads back by type.
Q_DECLARE_METATYPE(SourceRow)

class TestSourceRules : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void greying_data();
    void greying();
    void onlySelectedButtonGreys();
    void restyleOrder();
    void lookStyleSheets();
    void attenuation_data();
    void attenuation();
    void zoneBits_data();
    void zoneBits();
    void setChannelZoneOnBothUnits();
    void mixRowMap();
};

void TestSourceRules::init()
{
    resetTestState();
}

// In each row, code is the source currently selected in the row under test: it equals mixSource
// for the two mix rows and zone2Source for zone 2. The other columns are what it may clash with,
// and unselected buttons have a test of their own.
void TestSourceRules::greying_data()
{
    QTest::addColumn<SourceRow>("row");
    QTest::addColumn<int>("mainSource");
    QTest::addColumn<int>("mixSource");
    QTest::addColumn<int>("zone2Source");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("greyed");

    const auto mix = SourceRow::SingleZoneMix;
    const auto zone1 = SourceRow::ZoneOneMix;
    const auto zone2 = SourceRow::ZoneTwo;
    // clang-format off
    QTest::newRow("mix: optical under coaxial")      << mix << 4 << 0 << 1 << 0 << true;
    QTest::newRow("mix: optical under optical")      << mix << 0 << 0 << 1 << 0 << true;
    QTest::newRow("mix: coaxial under optical")      << mix << 0 << 4 << 1 << 4 << true;
    // Optical (0) and coaxial (4) exclude each other, and so do bluetooth (2) and usb (6),
    // whichever of the two is the main source. A mix source also greys when it equals the main
    // source.
    QTest::newRow("mix: bluetooth under usb")        << mix << 6 << 2 << 1 << 2 << true;
    QTest::newRow("mix: usb under bluetooth")        << mix << 2 << 6 << 1 << 6 << true;
    QTest::newRow("mix: hi-level under hi-level")    << mix << 1 << 1 << 1 << 1 << true;
    QTest::newRow("mix: aux under aux")              << mix << 3 << 3 << 1 << 3 << true;
    QTest::newRow("mix: aux under hi-level")         << mix << 1 << 3 << 1 << 3 << false;
    QTest::newRow("mix: optical under bluetooth")    << mix << 2 << 0 << 1 << 0 << false;
    // Zone 2 is on coaxial, which would grey optical if it were looked at; the main source is
    // hi-level, which does not clash. The result false shows that the single-zone row leaves zone
    // 2 out.
    QTest::newRow("mix: zone 2 ignored")             << mix << 1 << 0 << 4 << 0 << false;
    QTest::newRow("mix: off never greys")            << mix << 1 << 255 << 1 << 255 << false;
    // Both sources hold the same value here and still nothing greys, so being equal counts only
    // for known codes.
    QTest::newRow("mix: unknown code")               << mix << 5 << 5 << 1 << 5 << false;

    // The zone-1 mix is compared with the main source and with zone 2. The main source is optical
    // here, which does not clash with hi-level, so the grey can come only from zone 2.
    QTest::newRow("zone1: hi-level vs zone-2 hi")    << zone1 << 0 << 1 << 1 << 1 << true;
    // Aux may play in both zones at once, unlike hi-level in the row above. Against the main
    // source, aux does grey.
    QTest::newRow("zone1: aux vs zone-2 aux")        << zone1 << 0 << 3 << 3 << 3 << false;
    QTest::newRow("zone1: optical vs zone-2 coax")   << zone1 << 1 << 0 << 4 << 0 << true;
    QTest::newRow("zone1: coaxial vs zone-2 optical") << zone1 << 1 << 4 << 0 << 4 << true;
    QTest::newRow("zone1: bluetooth vs zone-2 usb")  << zone1 << 1 << 2 << 6 << 2 << true;
    QTest::newRow("zone1: usb vs zone-2 bluetooth")  << zone1 << 1 << 6 << 2 << 6 << true;
    // The same optical input in zone 2 is allowed; only its partner coaxial would grey it.
    QTest::newRow("zone1: optical vs zone-2 optical") << zone1 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("zone1: coaxial under optical")    << zone1 << 0 << 4 << 1 << 4 << true;
    QTest::newRow("zone1: aux under aux")            << zone1 << 3 << 3 << 1 << 3 << true;
    // The main source is set to 255 as well, so this row also covers off being equal to off.
    QTest::newRow("zone1: off never greys")          << zone1 << 255 << 255 << 1 << 255 << false;

    // Zone 2 may share the main source. Its row greys only for the partner code, as the next four
    // rows show.
    QTest::newRow("zone2: optical under optical")    << zone2 << 0 << 1 << 0 << 0 << false;
    QTest::newRow("zone2: optical under coaxial")    << zone2 << 4 << 1 << 0 << 0 << true;
    QTest::newRow("zone2: coaxial under optical")    << zone2 << 0 << 1 << 4 << 4 << true;
    QTest::newRow("zone2: bluetooth under usb")      << zone2 << 6 << 1 << 2 << 2 << true;
    QTest::newRow("zone2: usb under bluetooth")      << zone2 << 2 << 1 << 6 << 6 << true;
    QTest::newRow("zone2: hi-level has no rule")     << zone2 << 1 << 1 << 1 << 1 << false;
    QTest::newRow("zone2: aux has no rule")          << zone2 << 3 << 1 << 3 << 3 << false;
    // The mix is on coaxial, which would clash with optical in zone 2 if the rule read it.
    QTest::newRow("zone2: mix source ignored")       << zone2 << 1 << 4 << 0 << 0 << false;
    // clang-format on
}

void TestSourceRules::greying()
{
    QFETCH(SourceRow, row);
    QFETCH(int, mainSource);
    QFETCH(int, mixSource);
    QFETCH(int, zone2Source);
    QFETCH(int, code);
    QFETCH(bool, greyed);
    // The braces fill the selection in the order main, mix, zone 2. All three are plain integers,
    // so a swapped pair would still compile and only give wrong results.
    QCOMPARE(isSourceGreyed(row, code, { mainSource, mixSource, zone2Source }), greyed);
}

void TestSourceRules::onlySelectedButtonGreys()
{
    // Main coaxial clashes with optical, but only the selected button greys.
    const SourceSelection s { SourceCoaxial, SourceHiLevel, SourceOptical };
    QVERIFY(!isSourceGreyed(SourceRow::SingleZoneMix, SourceOptical, s));
    QVERIFY(!isSourceGreyed(SourceRow::ZoneOneMix, SourceCoaxial, s));
    // Zone 2 is the one row here whose asked source is also its selected one: optical is chosen
    // there and the main source is coaxial, so it greys.
    QVERIFY(isSourceGreyed(SourceRow::ZoneTwo, SourceOptical, s));
    QVERIFY(!isSourceGreyed(SourceRow::ZoneTwo, SourceCoaxial, s));
}

void TestSourceRules::restyleOrder()
{
    // The comparison is by position, so the order of the codes is fixed as well as their set. Off
    // is not in the list.
    const QVector<int> mixOrder { 0, 4, 2, 1, 6, 3 };
    QCOMPARE(restyledSources(SourceRow::SingleZoneMix), mixOrder);
    QCOMPARE(restyledSources(SourceRow::ZoneOneMix), mixOrder);
    // Zone 2 leaves out hi-level (1) and aux (3), the two sources that have no greying rule in
    // that row.
    QCOMPARE(restyledSources(SourceRow::ZoneTwo), (QVector<int> { 0, 4, 2, 6 }));
}

void TestSourceRules::lookStyleSheets()
{
    // The sheets are compared as whole strings, so even a changed space or property order fails.
    // The object name becomes the # selector, which ties the rule to that one widget.
    QCOMPARE(sourceButtonStyle("QB_SPDIF", false),
        QString("#QB_SPDIF:checked{background-color:#1a2d3f;border:2px solid #2c9afe;}"));
    QCOMPARE(sourceLabelStyle("AudioMix_spdif_text", false),
        QString("#AudioMix_spdif_text:disabled{color:#fff;background-color:#2c9afe;"
                "border-radius: 4px;}"));
    QCOMPARE(sourceButtonStyle("QB_SPDIF", true),
        QString("#QB_SPDIF:checked{background-color:#171d24;border:2px solid #3b444f;}"));
    QCOMPARE(sourceLabelStyle("AudioMix_spdif_text", true),
        QString("#AudioMix_spdif_text:disabled{color:#8a8d91;background-color:#3b444f;"
                "border-radius: 4px;}"));
    QCOMPARE(sourceOpacity(false), 1.0);
    QCOMPARE(sourceOpacity(true), 0.5);
}

void TestSourceRules::attenuation_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shown");
    QTest::newRow("no attenuation") << 100 << 0;
    QTest::newRow("full attenuation") << 0 << 100;
    QTest::newRow("slider at 30") << 70 << 30;
}

void TestSourceRules::attenuation()
{
    QFETCH(int, level);
    QFETCH(int, shown);
    QCOMPARE(attenuationOfLevel(level), shown);
    // Going back must give the starting level: 70 is shown as 30, and 30 is stored as 70.
    QCOMPARE(levelOfAttenuation(shown), level);
}

void TestSourceRules::zoneBits_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("zoneOne");
    QTest::addColumn<int>("after");
    // Bit 6 (0x40) marks zone 2 and the six bits below it hold the role, so 0x01 becomes 0x41.
    QTest::newRow("role 1 to zone 2") << 0x01 << false << 0x41;
    QTest::newRow("back to zone 1") << 0x41 << true << 0x01;
    // 0xC5 has bits 7 and 6 set above role 5. Moving to zone 1 clears both and leaves 0x05.
    QTest::newRow("bit 7 cleared with bit 6") << 0xC5 << true << 0x05;
    // Bit 7 goes in this direction too: 0x85 loses it, leaving 0x05, and gains bit 6, giving 0x45.
    QTest::newRow("zone 2 clears bit 7") << 0x85 << false << 0x45;
    QTest::newRow("role bits kept") << 0x3F << false << 0x7F;
    QTest::newRow("already zone 2") << 0x41 << false << 0x41;
}

void TestSourceRules::zoneBits()
{
    QFETCH(int, before);
    QFETCH(bool, zoneOne);
    QFETCH(int, after);
    QCOMPARE(int(roleByteInZone(quint8(before), zoneOne)), after);
}

// Channels 0 to 11 are stored in systemBlock and channels 12 to 23 in cascadeSystemBlock at
// channel - 12. Channels 2 and 14 therefore share index 2, and their different roles show at once
// if the wrong unit is written.
void TestSourceRules::setChannelZoneOnBothUnits()
{
    systemBlock.roles[2] = 0x01;
    cascadeSystemBlock.roles[2] = 0x07;
    cascadeSystemBlock.roles[11] = 0x09;

    setChannelZone(2, false);
    QCOMPARE(int(systemBlock.roles[2]), 0x41);
    QCOMPARE(int(cascadeSystemBlock.roles[2]), 0x07);
    QVERIFY(isZone2Channel(2));

    setChannelZone(14, false);
    QCOMPARE(int(cascadeSystemBlock.roles[2]), 0x47);
    QCOMPARE(int(systemBlock.roles[2]), 0x41);
    // The last channel maps to 23 - 12 = 11, so 0x09 becomes 0x49.
    setChannelZone(23, false);
    QCOMPARE(int(cascadeSystemBlock.roles[11]), 0x49);

    // Moving both channels back has to restore the starting bytes exactly, with the roles
    // unharmed.
    setChannelZone(2, true);
    setChannelZone(14, true);
    QCOMPARE(int(systemBlock.roles[2]), 0x01);
    QCOMPARE(int(cascadeSystemBlock.roles[2]), 0x07);

    // Outside the 24 outputs nothing is written.
    const SystemBlock first = systemBlock;
    const SystemBlock second = cascadeSystemBlock;
    // These are the nearest values outside the range on either side. Whole blocks are compared
    // because a stray write could land in a field other than the roles.
    setChannelZone(-1, false);
    setChannelZone(24, false);
    QCOMPARE(memcmp(&first, &systemBlock, sizeof first), 0);
    QCOMPARE(memcmp(&second, &cascadeSystemBlock, sizeof second), 0);
}

void TestSourceRules::mixRowMap()
{
    // Screen rows 0 to 21 against the stored index each shows.
    const int expected[mixRowCount]
        = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 12, 13, 18, 19, 14, 15, 20, 21 };
    // Rows 0 to 11 map to themselves and the later ones move in pairs: rows 12 and 13 show indexes
    // 16 and 17, rows 14 and 15 show 12 and 13. Mapping each index back to its row also proves
    // that no two rows share one.
    for (int row = 0; row < mixRowCount; ++row) {
        QCOMPARE(mixIndexOfRow(row), expected[row]);
        QCOMPARE(mixRowOfIndex(expected[row]), row);
    }
    // The inverse in the offsets the stored order implies.
    QCOMPARE(mixRowOfIndex(MixOpticalL), 14);
    QCOMPARE(mixRowOfIndex(MixBluetoothR), 19);
    QCOMPARE(mixRowOfIndex(MixAuxL), 12);
    QCOMPARE(mixRowOfIndex(MixCoaxialR), 17);
    // Both directions answer -1 just below and just above the range, so callers have to check for
    // it before using the result as an index.
    QCOMPARE(mixIndexOfRow(-1), -1);
    QCOMPARE(mixIndexOfRow(mixRowCount), -1);
    QCOMPARE(mixRowOfIndex(-1), -1);
    QCOMPARE(mixRowOfIndex(mixRowCount), -1);
}

TONALYX_TEST_GUILESS_MAIN(TestSourceRules)
#include "tst_sourcerules.moc"
