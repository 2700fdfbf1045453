// What a status reply says of the supply: bytes 20 (low) and 21 (high) hold
// it in hundredths of a volt; above 16 V it is too high.

#include "device/globaldata.h"
#include "device/statusreply.h"
#include "testmain.h"

#include <QtTest>

class TestStatusReply : public QObject
{
    Q_OBJECT
private slots:
    void supplyVoltage_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("centivolts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooHigh");
        QTest::newRow("none") << 0x00 << 0x00 << 0 << "0.00V" << false;
        QTest::newRow("low byte alone") << 0x05 << 0x00 << 5 << "0.05V" << false;
        QTest::newRow("12.34 V") << 0xD2 << 0x04 << 1234 << "12.34V" << false;
        QTest::newRow("16 V is not too high") << 0x40 << 0x06 << 1600 << "16.00V" << false;
        QTest::newRow("16.01 V") << 0x41 << 0x06 << 1601 << "16.01V" << true;
        QTest::newRow("highest reading") << 0xFF << 0xFF << 65535 << "655.35V" << true;
    }
    void supplyVoltage()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, centivolts);
        quint32 status[lampWordCount] = {};
        // Its neighbours, the clip lamp and the temperature, are not part of it.
        status[19] = 1;
        status[20] = quint32(low);
        status[21] = quint32(high);
        status[22] = 45;
        QCOMPARE(supplyCentivolts(status), centivolts);
        QTEST(supplyVoltageText(centivolts), "text");
        QTEST(isSupplyTooHigh(centivolts), "tooHigh");
    }
};

TONALYX_TEST_GUILESS_MAIN(TestStatusReply)
#include "tst_statusreply.moc"
