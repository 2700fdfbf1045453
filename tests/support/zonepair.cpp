/*
 * Lists the clicks on bridged and unbridged channel pairs as test rows, and brings the global
 * device data and the home page into the state such a row describes.
 */
#include "zonepair.h"

#include "device/globaldata.h"
#include "home/homeform.h"

#include <QTest>

void addBridgedPairRows()
{
    QTest::addColumn<bool>("zoneTwoStrip");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("loadMode");
    QTest::addColumn<bool>("together");
    QTest::newRow("leading half, zone-1 strip") << false << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("leading half, zone-2 strip") << true << 10 << 11 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-1 strip") << false << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("covered half, zone-2 strip") << true << 11 << 10 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, leading half") << false << 22 << 23 << int(Load2OhmPse) << true;
    QTest::newRow("second unit, covered half") << true << 23 << 22 << int(Load2OhmPse) << true;
    QTest::newRow("not bridged") << false << 10 << 11 << int(Load4Ohm) << false;
}

SystemBlock &showZonePair(HomeForm &home, int clicked, int partner, int loadMode)
{
    // The flag goes before UpdateZoneMode, and the load mode and roles before UpdateData, so that
    // each call works on finished data.
    cascadePresent = 1;
    home.UpdateZoneMode();
    // Channels 12 and up belong to the second unit: 22 picks cascadeSystemBlock and, by 22 % 12,
    // its role 10.
    SystemBlock &unit = clicked < 12 ? systemBlock : cascadeSystemBlock;
    unit.loadMode = quint8(loadMode);
    unit.roles[clicked % 12] = 0x05;
    unit.roles[partner % 12] = 0x06;
    home.UpdateData();
    return unit;
}
