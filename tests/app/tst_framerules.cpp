/*
 * Checks the frame's geometry rules as plain functions, with no window shown: which resize edge a
 * screen point hits, whether a point in the window lies in the band that drags it, and where a
 * window is placed in a screen's free area. Each rule has a table of rows and one test that passes
 * a row's input to the function and compares the result. The rows sit in pairs on both sides of a
 * limit, so a limit that shifts by one pixel fails a row. Scales other than 1.0 show that the
 * bands grow and shrink with the UI.
 */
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
    void centred_data();
    void centred();
};

// A 1280 x 730 window at (100, 50): pixels 100..1379 and 50..779.
void TestFrameRules::edges_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("edge");
    // The edges take the 3 outermost pixels, offsets 0 to 2, and the corner the 7 outermost in
    // both directions: 1379 - 6 = 1373 is still in it.
    QTest::newRow("inside") << QPoint(600, 400) << 1.0f << int(EdgeNone);
    QTest::newRow("bottom-right corner") << QPoint(1379, 779) << 1.0f << int(EdgeCorner);
    QTest::newRow("corner, 6 px in") << QPoint(1373, 773) << 1.0f << int(EdgeCorner);
    QTest::newRow("7 px in is not the corner") << QPoint(1372, 772) << 1.0f << int(EdgeNone);
    // The corner needs both coordinates near the end. Here y is 79 pixels above the bottom, so the
    // right edge is told.
    QTest::newRow("corner band, right edge") << QPoint(1379, 700) << 1.0f << int(EdgeRight);
    QTest::newRow("left edge") << QPoint(100, 400) << 1.0f << int(EdgeLeft);
    QTest::newRow("left, 2 px in") << QPoint(102, 400) << 1.0f << int(EdgeLeft);
    QTest::newRow("left, 3 px in") << QPoint(103, 400) << 1.0f << int(EdgeNone);
    QTest::newRow("right edge") << QPoint(1377, 400) << 1.0f << int(EdgeRight);
    QTest::newRow("top edge") << QPoint(600, 52) << 1.0f << int(EdgeTop);
    QTest::newRow("bottom edge") << QPoint(600, 777) << 1.0f << int(EdgeBottom);
    // Only the bottom-right has a corner of its own; at the other three the side edge wins over
    // the top or bottom.
    QTest::newRow("top-left counts as left") << QPoint(101, 51) << 1.0f << int(EdgeLeft);
    QTest::newRow("bottom-left counts as left") << QPoint(101, 779) << 1.0f << int(EdgeLeft);
    QTest::newRow("top-right counts as right") << QPoint(1379, 50) << 1.0f << int(EdgeRight);
    // At 1.5 the band is 3 * 1.5 = 4.5 pixels, so an offset of 3 is inside; at 0.625 it is 1.875,
    // so an offset of 2 is outside.
    QTest::newRow("scaled left band") << QPoint(103, 400) << 1.5f << int(EdgeLeft);
    QTest::newRow("scaled corner") << QPoint(1371, 771) << 1.5f << int(EdgeCorner);
    QTest::newRow("scaled below one") << QPoint(102, 400) << 0.625f << int(EdgeNone);
}

void TestFrameRules::edges()
{
    QFETCH(QPoint, point);
    QFETCH(float, scale);
    QFETCH(int, edge);
    // The second corner is the last pixel inside the window, not one past it: 100 + 1280 - 1 =
    // 1379 and 50 + 730 - 1 = 779.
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
    // The lower limit is 40 times the scale and is itself outside: 60 at 1.5, 25 at 0.625.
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

void TestFrameRules::centred_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("topLeft");
    const QSize design(1280, 730);
    QTest::newRow("no panel") << QRect(0, 0, 1920, 1080) << design << QPoint(320, 175);
    QTest::newRow("bottom panel") << QRect(0, 0, 1366, 736) << design << QPoint(43, 3);
    // The title row starts below the panel, not 3 px under it.
    QTest::newRow("top panel") << QRect(0, 32, 1366, 736) << design << QPoint(43, 35);
    // Half the spare room is added to the area's own corner: 64 + (1302 - 1280) / 2 = 75 and (768
    // - 730) / 2 = 19.
    QTest::newRow("left dock") << QRect(64, 0, 1302, 768) << design << QPoint(75, 19);
    QTest::newRow("top and left") << QRect(64, 40, 1856, 1040) << design << QPoint(352, 195);
    QTest::newRow("screen right of another")
        << QRect(1920, 28, 1920, 1052) << design << QPoint(2240, 189);
    QTest::newRow("scaled window")
        << QRect(0, 40, 2560, 1400) << QSize(2368, 1350) << QPoint(96, 65);
    // Plain centring would give 32 + (688 - 730) / 2 = 11, above the area. The position is held at
    // the area's top, and in the next row at its left, so the overflow goes to the far side.
    QTest::newRow("higher than the area keeps the title row in it")
        << QRect(0, 32, 1280, 688) << design << QPoint(0, 32);
    QTest::newRow("wider than the area") << QRect(50, 0, 1200, 1000) << design << QPoint(50, 135);
}

void TestFrameRules::centred()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QTEST(centredTopLeft(area, size), "topLeft");
}

TONALYX_TEST_MAIN(TestFrameRules)
#include "tst_framerules.moc"
