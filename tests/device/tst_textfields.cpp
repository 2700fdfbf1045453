// GBK name fields, preset name translation and the identity helpers.

#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "testmain.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>

// Checks the text helpers against tables of fixed cases: writing a name into a GBK byte field,
// cutting text to a byte count, reading a padded field back and translating preset names. GBK
// takes one byte for an ASCII character and two for a Chinese one, so the limits count bytes, not
// characters. A slot ending in _data fills the rows that the slot of the same name then runs
// through. The interface language and the serial number are global state, so their tests set them
// before the call.
class TestTextFields : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every row of a table, not once per slot, so rows do not build on
    // each other.
    void init() { resetTestState(); }

    // One of the 14 bytes is kept for the closing zero, which leaves 13 for text. Six Chinese
    // characters and a letter make 6 * 2 + 1 = 13 and fit; seven Chinese characters make 14 and
    // are refused. The literal is split before its last A because A is a hex digit and would be
    // read as part of the escape.
    void writeField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("gbk");
        QTest::newRow("13 ASCII") << "ABCDEFGHIJKLM" << true << QByteArray("ABCDEFGHIJKLM");
        // clang-format off
        QTest::newRow("6 Chinese and one ASCII")
            << QString::fromUtf8("舞台演唱会标A") << true
            << QByteArray("\xce\xe8\xcc\xa8\xd1\xdd\xb3\xaa\xbb\xe1\xb1\xea" "A");
        // clang-format on
        QTest::newRow("14 ASCII") << "ABCDEFGHIJKLMN" << false << QByteArray();
        QTest::newRow("7 Chinese") << QString::fromUtf8("舞台演唱会标准") << false << QByteArray();
        // Empty text is not an error: it clears the field, and the padding loop then checks all 14
        // bytes for zero.
        QTest::newRow("empty") << "" << true << QByteArray();
    }
    void writeField()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, gbk);
        char field[16];
        // The fill is not zero and occurs in no expected name, so missing padding, a partial write
        // on refusal and a write past the field all show.
        std::memset(field, 0x55, sizeof field);
        QCOMPARE(writeGbkField(field, 14, text), accepted);
        if (accepted) {
            QCOMPARE(QByteArray(field, gbk.size()), gbk);
            for (int i = gbk.size(); i < 14; ++i)
                QCOMPARE(int(field[i]), 0);
        } else {
            for (int i = 0; i < 14; ++i)
                QCOMPARE(int(field[i]), 0x55); // untouched
        }
        QCOMPARE(int(field[14]), 0x55); // nothing past n bytes
        QCOMPARE(int(field[15]), 0x55);
    }

    void truncate_data()
    {
        // Here n counts text bytes alone, with nothing taken off for a closing zero. In the long
        // Chinese row 13 bytes hold six characters and half of the seventh; the half is dropped,
        // leaving 12 bytes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short text unchanged") << "Custom" << 13 << "Custom";
        QTest::newRow("ASCII cut") << "ABCDEFGHIJKLMNOP" << 13 << "ABCDEFGHIJKLM";
        // clang-format off
        QTest::newRow("cut inside a character drops its first half")
            << QString::fromUtf8("舞台演唱会标准舞台演唱会标准舞台演唱会") << 13
            << QString::fromUtf8("舞台演唱会标");
        // clang-format on
        QTest::newRow("cut on a character boundary")
            << QString::fromUtf8("舞台演唱会标准") << 12 << QString::fromUtf8("舞台演唱会标");
        QTest::newRow("n zero") << "abc" << 0 << "";
    }
    void truncate()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(truncateGbk(text, n), expected);
    }

    void bytesToString_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded name") << QByteArray("Stage 7CH      \0", 16) << "Stage 7CH";
        QTest::newRow("first byte 0") << QByteArray("\0Stage 7CH     \0", 16) << "";
        // clang-format off
        QTest::newRow("GBK name") << QByteArray("\xce\xe8\xcc\xa8" "7CH        \0", 16)
                                  << QString::fromUtf8("舞台7CH");
        // With no zero among the 16 bytes the last one is still given up, so the P is lost and 15
        // letters remain.
        QTest::newRow("last byte is always the end") << QByteArray("ABCDEFGHIJKLMNOP", 16)
                                                     << "ABCDEFGHIJKLMNO";
        // clang-format on
    }
    void bytesToString()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, expected);
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments.
        QCOMPARE(::bytesToString(field.constData(), field.size()), expected);
    }

    void translatePresetName_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << int(LanguageEnglish) << QString::fromUtf8("舞台9CH")
                                 << "Stage 9CH";
        QTest::newRow("Chinese") << int(LanguageChinese) << "Custom 3"
                                 << QString::fromUtf8("自定义3");
        // clang-format off
        QTest::newRow("Japanese keeps it") << int(LanguageJapanese) << "Custom 3" << "Custom 3";
        // Custom is translated only with its number: in Chinese, "Custom 3" loses its space as
        // well, but the bare word stays as it is.
        QTest::newRow("Custom alone, English") << int(LanguageEnglish) << "Custom" << "Custom";
        QTest::newRow("Custom alone, Chinese") << int(LanguageChinese) << "Custom" << "Custom";
        QTest::newRow("case counts") << int(LanguageChinese) << "custom 3" << "custom 3";
        // clang-format on
    }
    void translatePresetName()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        uiLanguage = language;
        QCOMPARE(::translatePresetName(name), expected);
    }

    void identity()
    {
        QCOMPARE(settingsOrganisation, QStringLiteral("KV QBT-R370-55NL"));
        QCOMPARE(softwareVersion, QStringLiteral("ZADA-VO1.05"));
        QCOMPARE(singleSceneFilter, QStringLiteral("Config Files (*.jssh)"));
    }

    void serial()
    {
        std::memset(systemBlock.serial, 0, sizeof systemBlock.serial);
        QCOMPARE(deviceSerialText(), QString());
        // The 17 bytes include the zero in the middle and what follows it. The text must stop at
        // that zero and lose the spaces on both sides.
        std::memcpy(systemBlock.serial, "  SN-42  \0garbage", 17);
        QCOMPARE(deviceSerialText(), QStringLiteral("SN-42"));
        const QByteArray full = QByteArray("0123456789").repeated(4);
        // Forty digits fill the field with no closing zero, so the reader has to stop by length.
        std::memcpy(systemBlock.serial, full.constData(), 40);
        QCOMPARE(deviceSerialText(), QString::fromLatin1(full)); // all 40, never beyond
        std::memset(systemBlock.serial, 0, sizeof systemBlock.serial);
    }
};

TONALYX_TEST_MAIN(TestTextFields)
#include "tst_textfields.moc"
