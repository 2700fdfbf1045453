// The About box: model line with the serial, version lines, plain text,
// scaling.

#include "app/aboutdlg.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "testmain.h"
#include "teststate.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cstring>

class TestAboutDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void modelLine_data();
    void modelLine();
    void versionLines();
    void deviceTextIsPlain();
    void scaled();
};

void TestAboutDlg::init()
{
    // Qt runs init before each test and each data row, so a serial, version or scale set by one
    // does not reach the next.
    resetTestState();
}

void TestAboutDlg::modelLine_data()
{
    QTest::addColumn<QByteArray>("serial"); // the 40 bytes, zero-padded
    QTest::addColumn<QString>("line");
    const QString model = QStringLiteral("QBT-R370-55NL");
    // No bytes are copied over the cleared serial, so the line is the model alone, without
    // brackets.
    QTest::newRow("never linked") << QByteArray() << model;
    QTest::newRow("model and number")
        << QByteArray("QBT-R370-55NL-0042") << model + " (S/N: QBT-R370-55NL-0042)";
    // The marker may stand anywhere in the serial, and the text before it is shown too. The next
    // two rows show that a serial without it, or with it in lower case, adds nothing.
    QTest::newRow("prefix inside") << QByteArray("SN QBT-7") << model + " (S/N: SN QBT-7)";
    QTest::newRow("another model") << QByteArray("XYZ-123456") << model;
    QTest::newRow("prefix in other case") << QByteArray("qbt-r370") << model;
    QTest::newRow("trimmed") << QByteArray("  QBT-R370-77\r\n") << model + " (S/N: QBT-R370-77)";
    // 4 characters and 36 nines fill all 40 bytes and leave no closing zero, so the reader has to
    // stop at the end of the field.
    const QByteArray full = "QBT-" + QByteArray(36, '9');
    QTest::newRow("all 40 bytes") << full << model + " (S/N: " + QString::fromLatin1(full) + ")";
    // The length 11 is 5 + 1 + 5 characters. Without it the byte array would end at the inner zero
    // and the row would not test the text behind it.
    QTest::newRow("text after the zero ignored")
        << QByteArray("QBT-1\0QBT-2", 11) << model + " (S/N: QBT-1)";
}

void TestAboutDlg::modelLine()
{
    QFETCH(QByteArray, serial);
    QCOMPARE(modelName, QStringLiteral("QBT-R370-55NL"));
    // Cleared first because the copy writes just the serial's own length; the rest must be zero to
    // end the text.
    std::memset(systemBlock.serial, 0, sizeof systemBlock.serial);
    std::memcpy(systemBlock.serial, serial.constData(), size_t(serial.size()));
    AboutDlg box;
    QTEST(box.modelLine(), "line");
}

void TestAboutDlg::versionLines()
{
    {
        // This box is made before a device version is set and expects an empty line; the second is
        // made afterwards.
        AboutDlg box;
        QCOMPARE(box.softwareLine(), QStringLiteral("ZADA-VO1.05 (Release)"));
        QCOMPARE(box.deviceLine(), QString());
    }
    mcuVersion = QStringLiteral("V2.13");
    AboutDlg box;
    QCOMPARE(box.deviceLine(), QStringLiteral("V2.13"));
    QCOMPARE(box.windowTitle(), QStringLiteral("关于"));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    // Tab reaches the close button: the box can be closed from the keyboard.
    QVERIFY(box.findChild<QPushButton *>("QB_CloseDlg")->focusPolicy() & Qt::TabFocus);
}

void TestAboutDlg::deviceTextIsPlain()
{
    // Text from the device is never read as markup.
    const QByteArray serial = "QBT-<b>1</b>";
    // Copies 12 characters and no closing zero, so the expected ending needs the bytes behind them
    // to be zero already.
    std::memcpy(systemBlock.serial, serial.constData(), size_t(serial.size()));
    mcuVersion = QStringLiteral("<img src=x>");
    AboutDlg box;
    for (const char *name : { "label_MacModel", "QLabel_About_DrivceVersion" })
        QCOMPARE(box.findChild<QLabel *>(name)->textFormat(), Qt::PlainText);
    QVERIFY(box.modelLine().endsWith(QLatin1String("(S/N: QBT-<b>1</b>)")));
}

void TestAboutDlg::scaled()
{
    // Set before the box is made, so the sizes below belong to a box built at this scale, not one
    // rescaled while open.
    uiScale = 1.35f;
    AboutDlg box;
    QCOMPARE(box.size(), QSize(496, 324));
    QCOMPARE(box.findChild<QPushButton *>("QB_CloseDlg")->geometry(), QRect(465, 8, 21, 21));
    QCOMPARE(box.findChild<QLabel *>("label_MacModel")->geometry(), QRect(8, 175, 487, 28));
}

TONALYX_TEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
