#include "device/globaldata.h"
#include "teststate.h"
#include "widgets/ch_routename.h"
#include "widgets/qcustomprogressbar.h"
#include "widgets/theme.h"

#include <QPixmap>
#include <QtTest>

// Every picture the widgets and their style-sheet rules name exists in the
// Default skin at its design size; the loader finds it without an extension.
class TestSkinPictures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void picture_data();
    void picture();
    void widgetsFindTheirPictures();
};

void TestSkinPictures::init()
{
    resetTestState();
    themeRoot = QStringLiteral(":/Theme/Default/");
    themePublicDir = themeRoot + QStringLiteral("Public/");
    themeOutputDir = themeRoot + QStringLiteral("Output/");
}

void TestSkinPictures::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    const QString pub = QStringLiteral(":/Theme/Default/Public/");
    for (const char *state : { "Normal", "Focus", "Sel", "Disable" })
        QTest::newRow(state) << pub + "FreeLink_" + state << QSize(20, 20);
    QTest::newRow("Dbstep_normal") << pub + "Dbstep_normal" << QSize(74, 22);
    QTest::newRow("Dbstep_focus") << pub + "Dbstep_focus" << QSize(74, 22);
    for (const char *arrow : { "LeftArr_Normal", "LeftArr_Focus", "Right_Normal", "Right_Focus" })
        QTest::newRow(arrow) << pub + "Button/" + arrow << QSize(10, 16);
    QTest::newRow("CH_ico") << QStringLiteral(":/Theme/Default/Output/CH_ico") << QSize(18, 18);
    QTest::newRow("progress_back")
        << QStringLiteral(":/Theme/Default/Processbar/progress_back") << QSize(200, 200);
    QTest::newRow("progress_front")
        << QStringLiteral(":/Theme/Default/Processbar/progress_front") << QSize(200, 200);
}

void TestSkinPictures::picture()
{
    QFETCH(QString, path);
    const QPixmap p(path);
    QVERIFY2(!p.isNull(), qPrintable(path));
    QTEST(p.size(), "size");
}

void TestSkinPictures::widgetsFindTheirPictures()
{
    uiScale = 1.25f;
    CH_RouteName plate;
    QCOMPARE(plate.icon().size(), QSize(22, 22));
    QCustomProgressbar bar;
    bar.resize(250, 250);
    bar.SetMaximum(4);
    bar.SetPercent(1);
    // The front ring shows in the first quarter, right of twelve o'clock.
    const QImage image = bar.grab().toImage();
    const QColor lit = image.pixelColor(160, 24);
    const QColor dark = image.pixelColor(90, 24);
    QVERIFY2(lit.blue() > 200 && lit.red() < 150, qPrintable(lit.name()));
    QVERIFY2(dark.blue() < 100, qPrintable(dark.name()));
}

QTEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
