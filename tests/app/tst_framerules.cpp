#include "app/framerules.h"
#include "testmain.h"

#include <QtTest>

class TestFrameRules : public QObject
{
    Q_OBJECT
private slots:
    void edges_data();
    void edges();
    void dragBand_data();
    void dragBand();
};

// A 1280 x 730 window at (100, 50): pixels 100..1379 and 50..779.
void TestFrameRules::edges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("edge");
    QTest::newRow("inside") << QPoint(600, 400) << 1.0f << int(EdgeNone);
    QTest::newRow("bottom-right corner") << QPoint(1379, 779) << 1.0f << int(EdgeCorner);
    QTest::newRow("corner, 6 px in") << QPoint(1373, 773) << 1.0f << int(EdgeCorner);
    QTest::newRow("7 px in is not the corner") << QPoint(1372, 772) << 1.0f << int(EdgeNone);
    QTest::newRow("corner band, right edge") << QPoint(1379, 700) << 1.0f << int(EdgeRight);
    QTest::newRow("left edge") << QPoint(100, 400) << 1.0f << int(EdgeLeft);
    QTest::newRow("left, 2 px in") << QPoint(102, 400) << 1.0f << int(EdgeLeft);
    QTest::newRow("left, 3 px in") << QPoint(103, 400) << 1.0f << int(EdgeNone);
    QTest::newRow("right edge") << QPoint(1377, 400) << 1.0f << int(EdgeRight);
    QTest::newRow("top edge") << QPoint(600, 52) << 1.0f << int(EdgeTop);
    QTest::newRow("bottom edge") << QPoint(600, 777) << 1.0f << int(EdgeBottom);
    QTest::newRow("top-left counts as left") << QPoint(101, 51) << 1.0f << int(EdgeLeft);
    QTest::newRow("bottom-left counts as left") << QPoint(101, 779) << 1.0f << int(EdgeLeft);
    QTest::newRow("top-right counts as right") << QPoint(1379, 50) << 1.0f << int(EdgeRight);
    QTest::newRow("scaled left band") << QPoint(103, 400) << 1.5f << int(EdgeLeft);
    QTest::newRow("scaled corner") << QPoint(1371, 771) << 1.5f << int(EdgeCorner);
    QTest::newRow("scaled below one") << QPoint(102, 400) << 0.625f << int(EdgeNone);
}

void TestFrameRules::edges()
{
    QFETCH(QPoint, point);
    QFETCH(float, scale);
    QFETCH(int, edge);
    QCOMPARE(resizeEdgeAt(point, QPoint(100, 50), QPoint(1379, 779), scale), edge);
}

void TestFrameRules::dragBand_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("drags");
    QTest::newRow("title bar") << QPoint(100, 30) << 1.0f << true;
    QTest::newRow("below the band") << QPoint(100, 41) << 1.0f << false;
    QTest::newRow("y 40 is outside") << QPoint(100, 40) << 1.0f << false;
    QTest::newRow("x must exceed 2") << QPoint(1, 30) << 1.0f << false;
    QTest::newRow("x 2 is outside") << QPoint(2, 30) << 1.0f << false;
    QTest::newRow("y 2 is outside") << QPoint(100, 2) << 1.0f << false;
    QTest::newRow("right end") << QPoint(1278, 30) << 1.0f << false;
    QTest::newRow("right end, inside") << QPoint(1277, 30) << 1.0f << true;
    QTest::newRow("scaled band") << QPoint(100, 59) << 1.5f << true;
    QTest::newRow("scaled, below") << QPoint(100, 60) << 1.5f << false;
    QTest::newRow("small scale") << QPoint(100, 24) << 0.625f << true;
    QTest::newRow("small scale, below") << QPoint(100, 25) << 0.625f << false;
}

void TestFrameRules::dragBand()
{
    QFETCH(QPoint, local);
    QFETCH(float, scale);
    QFETCH(bool, drags);
    QCOMPARE(inDragBand(local, 1280, scale), drags);
}

TONALYX_TEST_MAIN(TestFrameRules)
#include "tst_framerules.moc"
