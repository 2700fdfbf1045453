// The car picture's binding of channels to the two places of each speaker
// role, for one unit and for two, and the cover of a bridged pair.

#include "delay/model/speakerplaces.h"
#include "device/globaldata.h"
#include "device/records.h"
#include "device/roles.h"
#include "emulatedlink.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>

namespace {

// "channel:shown" of both places of a role, "-" for an empty place.
QString placesOf(const QVector<RolePlaces> &places, int role)
{
    const auto text = [](const SpeakerPlace &p) {
        return p.channel < 0 ? QStringLiteral("-")
                             : QString::number(p.channel) + (p.shown ? ":shown" : ":hidden");
    };
    const RolePlaces &r = places[role - 1];
    return text(r.a) + " " + text(r.b);
}

} // namespace

class TestSpeakerPlaces : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetTestState(); }
    void defaultRoles_data();
    void defaultRoles();
    void unusedRoleBindsNothing();
    void threeChannelsOfOneRole();
    void roleCodeOutsideThePicture();
    void bridgedPairCoversItsSecondHalf();
    void coverLooksInListOrder();
};

void TestSpeakerPlaces::defaultRoles_data()
{
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("places");
    // Default roles: channel n and n + 12 share the role of position n.
    QTest::newRow("one unit, front left tweeter") << false << 1 << "0:shown 12:hidden";
    QTest::newRow("one unit, right subwoofer") << false << 23 << "11:shown 23:hidden";
    QTest::newRow("two units, front left tweeter") << true << 1 << "0:shown 12:shown";
    QTest::newRow("two units, rear right mid") << true << 17 << "9:shown 21:shown";
}

void TestSpeakerPlaces::defaultRoles()
{
    QFETCH(bool, cascade);
    QFETCH(int, role);
    QFETCH(QString, places);
    cascadePresent = cascade;
    const QVector<RolePlaces> bound = bindSpeakerPlaces();
    QCOMPARE(bound.size(), carRoleCount);
    QCOMPARE(placesOf(bound, role), places);
    // Twelve roles in use, each with both places bound.
    int used = 0;
    for (const RolePlaces &r : bound)
        used += r.a.channel >= 0 && r.b.channel >= 0;
    QCOMPARE(used, 12);
}

void TestSpeakerPlaces::unusedRoleBindsNothing()
{
    QCOMPARE(placesOf(bindSpeakerPlaces(), 4), QStringLiteral("- -"));
}

void TestSpeakerPlaces::threeChannelsOfOneRole()
{
    cascadePresent = 1;
    setRoleCode(3, 30);
    setRoleCode(5, 30);
    setRoleCode(20, 30);
    // 3 first takes A with 20 at B; 5 then takes A again: 3 has no button.
    QCOMPARE(placesOf(bindSpeakerPlaces(), 30), QStringLiteral("5:shown 20:shown"));
}

void TestSpeakerPlaces::roleCodeOutsideThePicture()
{
    setRoleCode(0, 38);
    setRoleCode(12, 63);
    for (const RolePlaces &r : bindSpeakerPlaces()) {
        QVERIFY(r.a.channel != 0 && r.b.channel != 0);
        QVERIFY(r.a.channel != 12 && r.b.channel != 12);
    }
}

void TestSpeakerPlaces::bridgedPairCoversItsSecondHalf()
{
    QVector<RolePlaces> bound = bindSpeakerPlaces();
    QVERIFY(!bound[23 - 1].a.covered);

    systemBlock.loadMode = Load2OhmPse;
    bound = bindSpeakerPlaces();
    QVERIFY(bound[23 - 1].a.covered);
    QVERIFY(!bound[23 - 1].b.covered);
    QVERIFY(!bound[22 - 1].a.covered);

    cascadeSystemBlock.loadMode = Load2OhmPse;
    QVERIFY(bindSpeakerPlaces()[23 - 1].b.covered);

    // A covered channel whose role is outside the picture covers nothing.
    setRoleCode(11, 40);
    bound = bindSpeakerPlaces();
    for (const RolePlaces &r : bound)
        QVERIFY(r.a.channel != 11);
}

void TestSpeakerPlaces::coverLooksInListOrder()
{
    systemBlock.loadMode = Load2OhmPse;
    // 10 before 11 in the list: 11 is covered; 23 follows 22 (unit 2 not bridged).
    QCOMPARE(coverLooks({ 10, -1, 11, 22, 23 }),
        (QVector<CoverLook> { CoverKept, CoverKept, CoverCovered, CoverKept, CoverOpen }));
    // A covered channel listed before its leader is not reached.
    QCOMPARE(coverLooks({ 11, 10 }), (QVector<CoverLook> { CoverKept, CoverKept }));
}

TONALYX_TEST_GUILESS_MAIN(TestSpeakerPlaces)
#include "tst_speakerplaces.moc"
