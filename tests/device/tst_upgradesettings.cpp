// The firmware update's two device constants as a person writes them in the
// settings: the connect burst's pattern and the checksums' start value.

#include "device/identity.h"
#include "device/settingsnames.h"
#include "device/upgradesettings.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>

namespace {

constexpr int refused = -1;

} // namespace

class TestUpgradeSettings : public QObject
{
    Q_OBJECT
private slots:
    void checksumStart_data();
    void checksumStart();
    void burstPattern_data();
    void burstPattern();
};

void TestUpgradeSettings::checksumStart_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("value");
    QTest::newRow("90") << "90" << 90;
    QTest::newRow("a leading zero") << "090" << 90;
    QTest::newRow("two leading zeros") << "0090" << 90;
    QTest::newRow("010 is ten, not C's octal eight") << "010" << 10;
    QTest::newRow("0255 is 255, not C's octal 173") << "0255" << 255;
    QTest::newRow("255") << "255" << 255;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("zeros only") << "000" << 0;
    QTest::newRow("256") << "256" << refused;
    QTest::newRow("a number too large for any integer") << "99999999999999999999" << refused;
    QTest::newRow("hex after 0x") << "0x5A" << 90;
    QTest::newRow("hex after 0X, lower-case digits") << "0X5a" << 90;
    QTest::newRow("hex with leading zeros") << "0x005A" << 90;
    QTest::newRow("0xFF") << "0xFF" << 255;
    QTest::newRow("0x100") << "0x100" << refused;
    QTest::newRow("0x and no digit") << "0x" << refused;
    QTest::newRow("hex without 0x") << "5A" << refused;
    QTest::newRow("a letter among the digits") << "9a" << refused;
    QTest::newRow("-1") << "-1" << refused;
    QTest::newRow("a plus sign") << "+90" << refused;
    QTest::newRow("empty") << "" << refused;
    QTest::newRow("surrounding white space") << " 90 " << 90;
    QTest::newRow("white space inside") << "9 0" << refused;
    QTest::newRow("a fraction") << "90.0" << refused;
    QTest::newRow("digits of another script") << QString::fromUtf8("٩٠") << refused;
}

void TestUpgradeSettings::checksumStart()
{
    QFETCH(QString, written);
    QFETCH(int, value);
    const std::optional<uint8_t> parsed = parseChecksumStart(written);
    QCOMPARE(parsed ? int(*parsed) : refused, value);
    // The setting is read by the same rule.
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyUpgradeChecksumStart, written);
    const std::optional<uint8_t> setting = upgradeChecksumStart();
    QCOMPARE(setting ? int(*setting) : refused, value);
}

void TestUpgradeSettings::burstPattern_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("pattern"); // empty = refused
    QTest::newRow("upper case") << "A55A" << QByteArray::fromHex("a55a");
    QTest::newRow("lower case") << "55aa" << QByteArray::fromHex("55aa");
    QTest::newRow("surrounding white space") << " A55A " << QByteArray::fromHex("a55a");
    QTest::newRow("three digits") << "A55" << QByteArray();
    QTest::newRow("five digits") << "A55A5" << QByteArray();
    QTest::newRow("after 0x") << "0xA55A" << QByteArray();
    QTest::newRow("white space inside") << "A5 5A" << QByteArray();
    QTest::newRow("a letter that is no hex digit") << "G55A" << QByteArray();
    QTest::newRow("full-width digit") << QString::fromUtf8("Ａ55A") << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestUpgradeSettings::burstPattern()
{
    QFETCH(QString, written);
    QFETCH(QByteArray, pattern);
    QCOMPARE(parseBurstPattern(written).value_or(QByteArray()), pattern);
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyUpgradeBurstPattern, written);
    QCOMPARE(upgradeConnectPattern().value_or(QByteArray()), pattern);
}

TONALYX_TEST_MAIN(TestUpgradeSettings)
#include "tst_upgradesettings.moc"
