// Geometry of the painted mix matrix: the shares of the routes and rows, the
// parts of a cell and what a point hits, the grid's size, and where the
// number sits in its field. The expected figures are those the separate
// widgets of each cell were given by their layouts at the UI scales 1.0,
// 1.35, 1.6 and 1.85 on the main window's mixer page.

#include "sources/model/mixgrid.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

// QFETCH and addColumn carry values in a QVariant, so the enum has to be a declared metatype
// before partAt can have a column of it.
Q_DECLARE_METATYPE(MixCellPart)

namespace {

// Filled by position, both in the scale constants and from the fetched columns in cellParts, so a
// change in the order of the fields must be made in both places.
struct ScaleMetrics
{
    int button;
    QSize slider;
    int fieldMinimum;
    int fieldHint;
    int fieldHeight;
};

// The step buttons are square, so a single number gives both sides.
MixCellMetrics metricsOf(const ScaleMetrics &s)
{
    MixCellMetrics m;
    m.button = QSize(s.button, s.button);
    m.slider = s.slider;
    m.fieldMinimumWidth = s.fieldMinimum;
    m.fieldHintWidth = s.fieldHint;
    m.fieldHeight = s.fieldHeight;
    return m;
}

const ScaleMetrics scale100 = { 11, QSize(39, 6), 23, 25, 21 };
const ScaleMetrics scale135 = { 14, QSize(52, 8), 31, 32, 27 };
const ScaleMetrics scale160 = { 17, QSize(58, 9), 36, 40, 33 };
const ScaleMetrics scale185 = { 20, QSize(71, 11), 42, 44, 36 };

// The expected figures for this grid have 4 pixels between neighbours and 22 rows. A width of 1137
// less 11 gaps leaves 1093 for the routes. A height of 608 less two labels of 18 and 21 gaps
// leaves 488 for the rows. Both totals are also tested in shares.
MixGridMetrics gridAt100()
{
    MixGridMetrics g;
    g.cell = metricsOf(scale100);
    g.routes = 12;
    g.labelHeight = 18;
    return g;
}

// Each run is a value and then how often it occurs, the reverse of QVector's size and value, hence
// the swap below. { 126, 5 } gives five entries of 126.
QVector<int> repeated(std::initializer_list<std::pair<int, int>> runs)
{
    QVector<int> v;
    for (const auto &run : runs)
        v += QVector<int>(run.second, run.first);
    return v;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row; gridLayout has no table and runs once.
class TestMixGrid : public QObject
{
    Q_OBJECT
private slots:
    void shares_data();
    void shares();
    void cellParts_data();
    void cellParts();
    void partAt_data();
    void partAt();
    void gridLayout();
    void cellAt_data();
    void cellAt();
    void textOrigin_data();
    void textOrigin();
};

void TestMixGrid::shares_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("hint");
    // 22 rows of 22 make 484, so four of them get one of the 4 pixels left over, spread along the
    // list and not put at its start.
    QTest::addColumn<QVector<int>>("expected");
    // Rows above their hint: the fractions carried on.
    QTest::newRow("rows at 1.0") << 488 << 22 << 21 << 21
                                 << QVector<int> { 22, 22, 23, 22, 22, 22, 22, 22, 23, 22, 22, 22,
                                        22, 23, 22, 22, 22, 22, 22, 23, 22, 22 };
    QTest::newRow("rows at 1.35") << 694 << 22 << 27 << 27
                                  << QVector<int> { 32, 31, 32, 31, 32, 31, 32, 31, 32, 31, 32, 32,
                                         31, 32, 31, 32, 31, 32, 31, 32, 31, 32 };
    // Routes below their minimum: the first keep the larger share.
    QTest::newRow("routes at 1.0")
        << 1093 << 12 << 105 << 107 << repeated({ { 92, 1 }, { 91, 11 } });
    // 12 times 125 is 1500, so ten of the routes take one pixel more.
    QTest::newRow("routes at 1.35")
        << 1510 << 12 << 132 << 133 << repeated({ { 126, 5 }, { 125, 1 }, { 126, 5 }, { 125, 1 } });
    // Between minimum and hint: each gives up a share of the shortfall.
    QTest::newRow("routes at 1.6")
        << 1807 << 12 << 149 << 153
        << QVector<int> { 151, 150, 151, 150, 151, 151, 150, 151, 150, 151, 150, 151 };
    // The hints need 12 times 176, or 2112, which is 7 more than there is, so seven routes give up
    // one pixel and the others keep 176.
    QTest::newRow("routes at 1.85")
        << 2105 << 12 << 174 << 176
        << QVector<int> { 175, 176, 175, 176, 175, 176, 175, 175, 176, 175, 176, 175 };
    QTest::newRow("no parts") << 100 << 0 << 10 << 10 << QVector<int>();
    // Gaps can use up more than the whole size: two of 4 pixels in a width of 0 leave -8. The
    // shares then stop at 0, and the list still has one entry for each part.
    QTest::newRow("no room") << -8 << 3 << 10 << 12 << QVector<int> { 0, 0, 0 };
}

void TestMixGrid::shares()
{
    QFETCH(int, total);
    QFETCH(int, count);
    QFETCH(int, minimum);
    QFETCH(int, hint);
    QFETCH(QVector<int>, expected);
    QCOMPARE(mixShares(total, count, minimum, hint), expected);
}

void TestMixGrid::cellParts_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("slider");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("fieldMinimum");
    QTest::addColumn<int>("fieldHint");
    QTest::addColumn<int>("fieldHeight");
    QTest::addColumn<QRect>("stepDown");
    QTest::addColumn<QRect>("sliderRect");
    QTest::addColumn<QRect>("stepUp");
    QTest::addColumn<QRect>("field");
    // The expected parts are 6 pixels apart, with 3 left free after the field. At 1.6 the field
    // starts at 110 and gets 151 - 3 - 110 = 38, between its minimum of 36 and its hint of 40. In
    // a cell too narrow for that, the field keeps its minimum at the right and the step-up button
    // moves left with it: 92 - 3 - 23 = 66, then 66 - 6 - 11 = 49.
    const auto row = [](const char *name, QSize cell, const ScaleMetrics &s, QRect down,
                         QRect slider, QRect up, QRect field) {
        QTest::newRow(name) << cell << s.slider << s.button << s.fieldMinimum << s.fieldHint
                            << s.fieldHeight << down << slider << up << field;
    };
    // Narrow: the slider runs under the step-up button.
    row("1.0", QSize(92, 22), scale100, QRect(0, 5, 11, 11), QRect(17, 7, 39, 6),
        QRect(49, 5, 11, 11), QRect(66, 0, 23, 21));
    row("1.0 narrower route", QSize(91, 22), scale100, QRect(0, 5, 11, 11), QRect(17, 7, 39, 6),
        QRect(48, 5, 11, 11), QRect(65, 0, 23, 21));
    // Here the slider covers 20 to 71 and the step-up button starts at 72, so they touch without
    // overlapping.
    row("1.35", QSize(126, 32), scale135, QRect(0, 8, 14, 14), QRect(20, 11, 52, 8),
        QRect(72, 8, 14, 14), QRect(92, 2, 31, 27));
    // One pixel less in height moves nothing, which pins the rounding of the vertical centring.
    row("1.35 lower cell", QSize(126, 31), scale135, QRect(0, 8, 14, 14), QRect(20, 11, 52, 8),
        QRect(72, 8, 14, 14), QRect(92, 2, 31, 27));
    // Wide enough: the field takes what the other parts leave.
    row("1.6", QSize(151, 38), scale160, QRect(0, 10, 17, 17), QRect(23, 14, 58, 9),
        QRect(87, 10, 17, 17), QRect(110, 2, 38, 33));
    row("1.85", QSize(175, 45), scale185, QRect(0, 12, 20, 20), QRect(26, 16, 71, 11),
        QRect(103, 12, 20, 20), QRect(129, 4, 43, 36));
}

void TestMixGrid::cellParts()
{
    QFETCH(QSize, cell);
    QFETCH(QSize, slider);
    QFETCH(int, button);
    QFETCH(int, fieldMinimum);
    QFETCH(int, fieldHint);
    QFETCH(int, fieldHeight);
    const MixCellParts parts
        = mixCellParts(cell, metricsOf({ button, slider, fieldMinimum, fieldHint, fieldHeight }));
    QTEST(parts.stepDown, "stepDown");
    QTEST(parts.slider, "sliderRect");
    QTEST(parts.stepUp, "stepUp");
    QTEST(parts.field, "field");
    // The frame depends on the cell's size alone, so it needs no column.
    QCOMPARE(parts.frame, QRect(0, 0, cell.width() - 2, cell.height() - 2));
}

void TestMixGrid::partAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<MixCellPart>("part");
    // In a 92 x 22 cell at 1.0 (see cellParts).
    QTest::newRow("step down") << QPoint(0, 5) << MixCellPart::StepDown;
    QTest::newRow("above step down") << QPoint(5, 4) << MixCellPart::None;
    QTest::newRow("gap before slider") << QPoint(14, 10) << MixCellPart::None;
    QTest::newRow("slider start") << QPoint(17, 7) << MixCellPart::Slider;
    // The slider covers x 17 to 55 and the step-up button 49 to 59. Where they overlap the button
    // must win, or part of it could not be clicked.
    QTest::newRow("slider under step up") << QPoint(52, 10) << MixCellPart::StepUp;
    QTest::newRow("slider end") << QPoint(55, 12) << MixCellPart::StepUp;
    QTest::newRow("below slider") << QPoint(30, 13) << MixCellPart::None;
    QTest::newRow("field") << QPoint(66, 0) << MixCellPart::Field;
    // Last pixel inside the field, which covers x 66 to 88 and y 0 to 20; the next row of the
    // table is one pixel further right.
    QTest::newRow("field end") << QPoint(88, 20) << MixCellPart::Field;
    QTest::newRow("right margin") << QPoint(89, 10) << MixCellPart::None;
}

void TestMixGrid::partAt()
{
    QFETCH(QPoint, point);
    QFETCH(MixCellPart, part);
    const MixCellParts parts = mixCellParts(QSize(92, 22), metricsOf(scale100));
    QCOMPARE(mixCellPartAt(parts, point), part);
}

void TestMixGrid::gridLayout()
{
    // The matrix of the mixer page at 1.0: 1137 x 608.
    const MixGrid g = mixGridLayout(QSize(1137, 608), gridAt100());
    QCOMPARE(g.routes.size(), 12);
    QCOMPARE(g.routes[0], QRect(0, 0, 92, 608));
    QCOMPARE(g.routes[1], QRect(96, 0, 91, 608));
    QCOMPARE(g.routes[11], QRect(1046, 0, 91, 608));
    // Two rows of 22 and two gaps of 4 put the third row at 52, and it is one of the rows of 23.
    QCOMPARE(mixCellRect(g, 0, 2), QRect(0, 52, 92, 23));
    QCOMPARE(mixCellRect(g, 11, 21), QRect(1046, 550, 91, 22));
    QCOMPARE(mixTitleRect(g, 1), QRect(96, 572, 91, 18));
    QCOMPARE(mixRoleRect(g, 1), QRect(96, 590, 91, 18));
    // The size the layouts asked for, with the fields at their hint and at
    // their minimum.
    QCOMPARE(mixGridSize(gridAt100(), true), QSize(1328, 582));
    QCOMPARE(mixGridSize(gridAt100(), false), QSize(1304, 582));
}

void TestMixGrid::cellAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("first cell") << QPoint(0, 0) << 0 << 0;
    QTest::newRow("first route's last pixel") << QPoint(91, 21) << 0 << 0;
    // The point lies within the first row's height, yet both indices must be -1: a miss in one
    // direction is a miss of the cell.
    QTest::newRow("between routes") << QPoint(93, 10) << -1 << -1;
    QTest::newRow("second route") << QPoint(96, 10) << 1 << 0;
    QTest::newRow("between rows") << QPoint(10, 23) << -1 << -1;
    QTest::newRow("second row") << QPoint(10, 26) << 0 << 1;
    // Row 2 covers y 52 to 74, so this hits only if the row's extra pixel is counted.
    QTest::newRow("tall row") << QPoint(10, 74) << 0 << 2;
    QTest::newRow("last cell") << QPoint(1136, 571) << 11 << 21;
    QTest::newRow("title label") << QPoint(10, 575) << -1 << -1;
    QTest::newRow("right of the grid") << QPoint(1137, 10) << -1 << -1;
}

void TestMixGrid::cellAt()
{
    QFETCH(QPoint, point);
    const MixGrid g = mixGridLayout(QSize(1137, 608), gridAt100());
    const MixCellHit hit = mixCellAt(g, point);
    QTEST(hit.column, "column");
    QTEST(hit.row, "row");
}

void TestMixGrid::textOrigin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QSize>("room");
    // The line edit of a cell's field at 1.0 and at 1.35; "100" is wider
    // than the line and starts at its left.
    for (const char *text : { "0", "7", "42", "88", "100" }) {
        // The room is the field's minimum size less one pixel on each side, 23 x 21 giving 21 x
        // 19.
        QTest::addRow("%s at 1.0", text) << QString(text) << 11 << QSize(21, 19);
        QTest::addRow("%s at 1.35", text) << QString(text) << 15 << QSize(29, 25);
    }
}

void TestMixGrid::textOrigin()
{
    // The painted number lies where a centred line edit draws it.
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(QSize, room);
    QLineEdit edit;
    edit.setFrame(false);
    edit.setAlignment(Qt::AlignCenter);
    QFont font = edit.font();
    font.setPixelSize(pixelSize);
    edit.setFont(font);
    edit.setText(text);
    // setText leaves the cursor at the end, and a line edit scrolls to show its cursor. Text wider
    // than the room would then be drawn from its end.
    edit.setCursorPosition(0);
    edit.resize(room);
    QImage expected(room, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit.setPalette(palette);
    // Passing DrawChildren alone leaves out the window background, which the default flags would
    // paint over the white fill.
    edit.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);

    // Size, format and fill match those of the other image, so only the drawn text can make the
    // two differ.
    QImage painted(room, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        painter.setFont(edit.font());
        painter.setPen(Qt::black);
        const QFontMetrics metrics(edit.font());
        // drawText takes the point as the left end of the baseline, so the ascent is needed as
        // well as the height.
        const QPoint origin = mixFieldTextOrigin(QRect(QPoint(0, 0), room),
            qRound(QFontMetricsF(edit.font()).horizontalAdvance(text)), metrics.height(),
            metrics.ascent());
        painter.setClipRect(QRect(QPoint(0, 0), room));
        painter.drawText(origin, text);
    }
    QCOMPARE(painted, expected);
}

TONALYX_TEST_MAIN(TestMixGrid)
#include "tst_mixgrid.moc"
