#include "device/globaldata.h"
#include "picturefixtures.h"
#include "testmain.h"
#include "teststate.h"
#include "widgets/ch_routename.h"
#include "widgets/mypushbutton.h"
#include "widgets/qcustomprogressbar.h"
#include "widgets/theme.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

// Every picture the widgets and their style-sheet rules name exists in the
// Default skin at its design size; the loader finds it without an extension
// and scales it by the UI scale.
class TestSkinPictures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void picture_data();
    void picture();
    void widgetsFindTheirPictures();
    void decodedOncePerScale();
    void sizesKeptApart();
    void forgottenPicturesShowAnew();
    void scaledPixmapAtScale_data();
    void scaledPixmapAtScale();
    void dirExists();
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

// A picture asked for again is the same pixmap, not a new decode, until the
// scale changes: then the new size shows at once, read from the file again.
void TestSkinPictures::decodedOncePerScale()
{
    QTemporaryDir dir;
    const QString path = writeSolidPicture(dir.path(), "Cached", QSize(40, 20), Qt::red);
    const QPixmap first = scaledPixmap(path);
    QCOMPARE(first.size(), QSize(40, 20));
    QCOMPARE(scaledPixmap(path).cacheKey(), first.cacheKey());
    QCOMPARE(
        loadScaledTo(path, QSize(40, 20)).cacheKey(), loadScaledTo(path, QSize(40, 20)).cacheKey());

    writeSolidPicture(dir.path(), "Cached", QSize(40, 20), Qt::blue);
    QCOMPARE(scaledPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::red));
    uiScale = 1.5f;
    const QPixmap scaled = scaledPixmap(path);
    QCOMPARE(scaled.size(), QSize(60, 30));
    QCOMPARE(scaled.toImage().pixelColor(30, 15), QColor(Qt::blue));
    uiScale = 1.0f;
    QCOMPARE(scaledPixmap(path).size(), QSize(40, 20));
}

void TestSkinPictures::sizesKeptApart()
{
    QTemporaryDir dir;
    const QString path = writeSolidPicture(dir.path(), "Sized", QSize(40, 20), Qt::green);
    QCOMPARE(loadScaledTo(path, QSize(20, 10)).size(), QSize(20, 10));
    QCOMPARE(loadScaledTo(path, QSize(80, 40)).size(), QSize(80, 40));
    QCOMPARE(scaledPixmap(path).size(), QSize(40, 20));
    // A picture that does not load stays null however often it is asked for.
    QVERIFY(scaledPixmap(dir.filePath("Missing")).isNull());
    QVERIFY(loadScaledTo(dir.filePath("Missing"), QSize(20, 10)).isNull());
    QVERIFY(loadScaledTo(QString(), QSize(20, 10)).isNull());
}

// What a skin change calls: the widgets built afterwards show the pictures
// as the files now hold them.
void TestSkinPictures::forgottenPicturesShowAnew()
{
    QTemporaryDir dir;
    const QString path = writeSolidPicture(dir.path(), "Skin", QSize(40, 24), Qt::red);
    QCOMPARE(scaledPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::red));
    writeSolidPicture(dir.path(), "Skin", QSize(40, 24), Qt::blue);
    forgetSkinPictures();
    myPushButton button(nullptr);
    button.SetIcons(path, path, path, QString(), QString(), QString());
    QCOMPARE(button.size(), QSize(40, 24));
    QVERIFY(nearColour(button.grab().toImage().pixelColor(20, 2), Qt::blue));
}

void TestSkinPictures::scaledPixmapAtScale_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1.5") << 1.5f << QSize(150, 60);
    QTest::newRow("0.75") << 0.75f << QSize(75, 30);
}

void TestSkinPictures::scaledPixmapAtScale()
{
    QFETCH(float, scale);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath("picture.png");
    QVERIFY(image.save(path));
    uiScale = scale;
    QCOMPARE(::scaledPixmap(path).size(), size);
    // Skin pictures are named by folder and stem; the loader finds the suffix.
    QCOMPARE(::scaledPixmap(dir.filePath("picture")).size(), size);
    QVERIFY(::scaledPixmap(QString()).isNull());
    QVERIFY(::scaledPixmap(dir.filePath("missing.png")).isNull());
}

void TestSkinPictures::dirExists()
{
    QTemporaryDir dir;
    QVERIFY(::dirExists(dir.path()));
    QVERIFY(!::dirExists(dir.filePath("nothing")));
}

TONALYX_TEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
