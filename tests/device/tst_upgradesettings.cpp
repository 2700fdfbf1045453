// The firmware update's two device constants as a person writes them in the
// settings: the connect burst's pattern and the checksums' start value.

#include "device/identity.h"
#include "device/settingsnames.h"
#include "device/upgradesettings.h"
#include "emulatedupgrade.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>

namespace {

// Outside 0 to 255, so one int column can hold either a byte or a refusal.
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
    void unreadableSettingNamed_data();
    void unreadableSettingNamed();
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
    // Beyond 64 bits as well: the conversion has to fail, not wrap round to some byte.
    QTest::newRow("a number too large for any integer") << "99999999999999999999" << refused;
    // Only the prefix makes it hex: 0x5A is 5 * 16 + 10 = 90, while 5A without it is refused
    // further down.
    QTest::newRow("hex after 0x") << "0x5A" << 90;
    QTest::newRow("hex after 0X, lower-case digits") << "0X5a" << 90;
    QTest::newRow("hex with leading zeros") << "0x005A" << 90;
    QTest::newRow("0xFF") << "0xFF" << 255;
    QTest::newRow("0x100") << "0x100" << refused;
    QTest::newRow("0x and no digit") << "0x" << refused;
    QTest::newRow("hex without 0x") << "5A" << refused;
    QTest::newRow("a letter among the digits") << "9a" << refused;
    QTest::newRow("-1") << "-1" << refused;
    // A sign is refused even where the value would fit, so a number conversion that accepts signs
    // is not enough by itself.
    QTest::newRow("a plus sign") << "+90" << refused;
    QTest::newRow("empty") << "" << refused;
    // White space is dropped at the ends only; inside, as in the next row, it makes the text
    // unreadable.
    QTest::newRow("surrounding white space") << " 90 " << 90;
    QTest::newRow("white space inside") << "9 0" << refused;
    QTest::newRow("a fraction") << "90.0" << refused;
    // These are digits to Unicode, and QChar::isDigit accepts them; only 0 to 9 may count.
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

// A pattern is two bytes in the order written: A55A gives A5, then 5A. The 0x in front is optional
// here, unlike for a hex start value of the checksums.
void TestUpgradeSettings::burstPattern_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("pattern"); // empty = refused
    QTest::newRow("upper case") << "A55A" << QByteArray::fromHex("a55a");
    QTest::newRow("lower case") << "55aa" << QByteArray::fromHex("55aa");
    QTest::newRow("surrounding white space") << " A55A " << QByteArray::fromHex("a55a");
    QTest::newRow("three digits") << "A55" << QByteArray();
    QTest::newRow("five digits") << "A55A5" << QByteArray();
    QTest::newRow("after 0x") << "0xA55A" << QByteArray::fromHex("a55a");
    QTest::newRow("after 0X, lower case") << "0X55aa" << QByteArray::fromHex("55aa");
    QTest::newRow("after 0x, surrounding white space") << " 0xA55A " << QByteArray::fromHex("a55a");
    QTest::newRow("decimal digits are hex digits") << "0x1234" << QByteArray::fromHex("1234");
    QTest::newRow("0x and three digits") << "0xA55" << QByteArray();
    QTest::newRow("0x and five digits") << "0xA55A5" << QByteArray();
    // The digits are counted, not the value: 0A55A is the same number as A55A but has five digits.
    QTest::newRow("0x and a leading zero") << "0x0A55A" << QByteArray();
    QTest::newRow("0x alone") << "0x" << QByteArray();
    QTest::newRow("white space after 0x") << "0x A55A" << QByteArray();
    // One prefix may be taken off; what is left, 0xA55A, is not four hex digits.
    QTest::newRow("0x twice") << "0x0xA55A" << QByteArray();
    QTest::newRow("x without its 0") << "xA55A" << QByteArray();
    QTest::newRow("white space inside") << "A5 5A" << QByteArray();
    QTest::newRow("a letter that is no hex digit") << "G55A" << QByteArray();
    // It looks like an A but lies outside ASCII, so it is no hex digit here.
    QTest::newRow("full-width digit") << QString::fromUtf8("Ａ55A") << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestUpgradeSettings::burstPattern()
{
    QFETCH(QString, written);
    QFETCH(QByteArray, pattern);
    // value_or turns a refusal into the empty array the rows expect. A readable pattern has two
    // bytes, so the two cannot be mixed up.
    QCOMPARE(parseBurstPattern(written).value_or(QByteArray()), pattern);
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyUpgradeBurstPattern, written);
    QCOMPARE(upgradeConnectPattern().value_or(QByteArray()), pattern);
}

void TestUpgradeSettings::unreadableSettingNamed_data()
{
    // What the settings hold (null: not there); which one is named, with its
    // text (no key: none).
    QTest::addColumn<QVariant>("burstPattern");
    QTest::addColumn<QVariant>("checksumStart");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    // An invalid QVariant stands for a setting that is not there, as opposed to one that is there
    // with blank text.
    const QVariant absent;
    QTest::newRow("both read") << QVariant("0xA55A") << QVariant("0x5A") << QString() << QString();
    QTest::newRow("neither there") << absent << absent << QString() << QString();
    // The parser refuses an empty text, yet here a blank pattern counts as missing and is not
    // named.
    QTest::newRow("a blank pattern is not set")
        << QVariant("  ") << QVariant("90") << QString() << QString();
    QTest::newRow("a pattern of three digits")
        << QVariant("A55") << QVariant("90") << keyUpgradeBurstPattern << "A55";
    QTest::newRow("a pattern of five digits after 0x")
        << QVariant("0xA55A5") << QVariant("90") << keyUpgradeBurstPattern << "0xA55A5";
    // QSettings reads an unquoted comma in an INI file as a list. The parts are expected back
    // joined by a comma without a space, as one text to show.
    QTest::newRow("a pattern written as a list")
        << QVariant(QStringList { "A5", "5A" }) << QVariant("90") << keyUpgradeBurstPattern
        << "A5,5A";
    QTest::newRow("a start beyond 255")
        << QVariant("A55A") << QVariant("256") << keyUpgradeChecksumStart << "256";
    // A missing pattern does not end the check: the start value is still looked at.
    QTest::newRow("a start with a sign, no pattern")
        << absent << QVariant("-1") << keyUpgradeChecksumStart << "-1";
    QTest::newRow("a bad pattern, no start")
        << QVariant("G55A") << absent << keyUpgradeBurstPattern << "G55A";
    // One setting is named at a time; the 256 would be named once the pattern can be read, as in
    // the row of a start beyond 255.
    QTest::newRow("both bad: the pattern first")
        << QVariant("A55") << QVariant("256") << keyUpgradeBurstPattern << "A55";
}

// A setting that is there but cannot be read is named with its text, for
// the user to see which one to mend.
void TestUpgradeSettings::unreadableSettingNamed()
{
    QFETCH(QVariant, burstPattern);
    QFETCH(QVariant, checksumStart);
    QFETCH(QString, key);
    QFETCH(QString, written);
    setUpgradeSettings(burstPattern, checksumStart);
    const std::optional<UnreadableSetting> unreadable = unreadableUpgradeSetting();
    // QString() stands for nothing named. It compares equal to an empty text, so a result with an
    // empty key would also pass for none.
    QCOMPARE(unreadable ? unreadable->key : QString(), key);
    QCOMPARE(unreadable ? unreadable->written : QString(), written);
}

TONALYX_TEST_MAIN(TestUpgradeSettings)
#include "tst_upgradesettings.moc"
