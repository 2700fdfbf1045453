// The channel model of the EQ graph: its snapshot, where its nodes, side
// handles and tooltips lie, and the drag edits it writes into the data model,
// carried to linked channels and bridged partners. Expected geometry comes
// from tests/tuning/eqreference.py.

#include "device/globaldata.h"
#include "device/roles.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/model/eqedits.h"
#include "tuning/model/eqfilter.h"

#include <QtTest>
#include <cmath>
#include <cstring>

namespace {
// A graph widget of 954 x 279 at scale 1 has a plot of 900 x 240 at (40, 10).
constexpr int designWidth = 954;
constexpr int designHeight = 279;
// Both offsets must equal the top left corner that plotRectForWidget returns at scale 1, which
// plotGeometry checks. The drag tests add plot pixels to them, so they hold only while uiScale is
// 1.
constexpr int plotLeft = 40;
constexpr int plotTop = 10;
// Bounds the absolute error, in dB, of a total against a reference value given to six decimals.
constexpr double toleranceDb = 0.001;

// Removes what a channel adds to the curve: the gains become flat and both cut-offs go to their
// off frequencies. Band frequencies, widths and types, and the crossover families and slopes, stay
// as they were.
void flattenChannel(int ch)
{
    OutputRecord &r = currentImage.outputs[ch];
    for (EqBand &band : r.bands)
        band.gain = flatGainCode;
    r.crossover.hpFrequency = highPassOffFrequency;
    r.crossover.lpFrequency = lowPassOffFrequency;
}

// Places the model at the current value of uiScale, so a test that wants another scale must set it
// first. Tests that need particular band or crossover values write them into currentImage before
// this call.
void loadModel(EQFilter &model, int ch)
{
    model.setGeometryAndChannel(plotRectForWidget(designWidth, designHeight, uiScale), ch);
}

// A press at the node's centre leaves a zero drag offset, so that a move to
// (plotLeft + px, plotTop + py) drags the node to plot pixel (px, py).
void pressNode(EQFilter &model, int row)
{
    const NodeCorners c = nodeCorners(model.nodeRect(row));
    model.handleCenterOffset((c.left + c.right) / 2, (c.top + c.bottom) / 2, row);
    model.setDragRow(row);
}

// Compares the raw bytes of the whole record, so a stray write to a field that a test does not
// name is found too. The second argument may be a saved copy or another live channel.
bool sameRecord(int a, const OutputRecord &b)
{
    return std::memcmp(&currentImage.outputs[a], &b, sizeof b) == 0;
}
// Boxes of scaled design offsets are exact to within float rounding.
bool near(const QRectF &a, const QRectF &b)
{
    // In pixels, and applied to each edge on its own, so a box of the right size in the wrong
    // place still fails.
    constexpr double within = 0.01;
    return qAbs(a.left() - b.left()) < within && qAbs(a.top() - b.top()) < within
        && qAbs(a.right() - b.right()) < within && qAbs(a.bottom() - b.bottom()) < within;
}

// Gives the edges in the order near() compares them, so a failure message shows which one is off.
QString rectText(const QRectF &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

// The slots share their state through globals: they fill currentImage, the link groups and the
// edit settings, place an EQFilter on one channel, then call its drags and read back both the
// model and the record. A check on the record alone would miss a stale model, which is why several
// tests look at both.
class TestEqFilter : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and before each data row, so a slot can leave
    // uiScale, eqGainStep, dataLocked or the link groups changed without undoing them.
    void init() { resetTestState(); }

    void flatChannelTotalIsZero()
    {
        flattenChannel(3);
        EQFilter model;
        loadModel(model, 3);
        // QCOMPARE on doubles is a relative comparison, which against 0.0 passes only for an exact
        // zero. A flat row must therefore contribute nothing at all, not a small rounding
        // remainder.
        for (double v : model.total())
            QCOMPARE(v, 0.0);
    }

    // The total adds the band rows and both crossover rows of the channel.
    void totalSumsBandsAndCrossover()
    {
        // Flattening first leaves the two bands and the high-pass set below as the only
        // contributors to the total.
        flattenChannel(2);
        OutputRecord &r = currentImage.outputs[2];
        // Gain codes count tenths of a dB from 600, so 660 is +6 dB. At curve point 124 this boost
        // is almost cancelled by the loss of the high-pass at its 1000 Hz cut-off, which leaves
        // the 0.08 dB expected below.
        r.bands[4] = { 1000, 660, 95, 0, BandPeaking };
        r.bands[20] = { 101, 660, 95, 0, BandPeaking };
        r.crossover = { 1000, FamilyLinkwitzRiley, 1, 40000, FamilyBessel, 8 };
        EQFilter model;
        loadModel(model, 2);
        QVERIFY(qAbs(model.total()[60] - -31.347813) < toleranceDb);
        QVERIFY(qAbs(model.total()[124] - 0.081616) < toleranceDb);
        // The low-pass was given the off slope code 8, and an inactive crossover row has to be
        // exactly zero rather than merely small.
        QCOMPARE(model.rowResponse(EQFilter::lowPassRow)[200], 0.0);
    }

    // Corrupt gains of +140 dB on all 31 bands (a product of their power
    // gains would leave the range of a double) and steep filters far from
    // their cut-offs: the total stays the finite sum of the rows.
    void extremeRowsKeepAFiniteTotal()
    {
        OutputRecord &r = currentImage.outputs[2];
        // Code 2000 is (2000 - 600) / 10 = +140 dB. The 31 bands reach 4340 dB together, a power
        // ratio of 10^434, while a double ends near 10^308; the levels therefore have to be added
        // in dB.
        for (EqBand &band : r.bands)
            band = { 1000, 2000, 0, 0, BandPeaking };
        r.crossover = { 20000, FamilyBessel, 7, 25, FamilyButterworth, 7 };
        EQFilter model;
        loadModel(model, 2);
        // The first point, one near the 1000 Hz peaks and the last point of the 241 on the curve.
        for (int j : { 0, 124, 240 }) {
            double sum = 0;
            for (int row = 0; row < EQFilter::rowCount; ++row)
                sum += model.rowResponse(row)[j];
            QVERIFY(std::isfinite(model.total()[j]));
            // The tolerance is relative because the sums can run to thousands of dB, where a fixed
            // small bound would test rounding instead of the addition.
            QVERIFY2(
                qAbs(model.total()[j] - sum) < 1e-6 * qAbs(sum), qPrintable(QString::number(sum)));
        }
        // Shows that the peaks really reach the total: 4340 dB less what the two filters take away
        // near 1000 Hz. A total limited to some plausible level would fail here.
        QVERIFY(model.total()[124] > 3000);
    }

    // The phase control's all-pass band 30 stays at its normal frequency.
    void allPassBandKeepsDefaultFrequency()
    {
        EqBand &band = currentImage.outputs[2].bands[phaseBand];
        // The record holds 110 Hz for the all-pass, but the model must report the band's frequency
        // from defaultImage instead.
        band = { 110, flatGainCode, 249, 0, BandAllPass };
        EQFilter model;
        loadModel(model, 2);
        QCOMPARE(model.bandFrequency(phaseBand),
            int(defaultImage.outputs[2].bands[phaseBand].frequency));
        // The substitution lives in the model only; loading a channel must not write it back to
        // the record.
        QCOMPARE(int(band.frequency), 110);
    }

    // The index maps to octaves as (index + 5) / 100, so 295 is 3 octaves and gives the Q of 0.404
    // in the tooltip. A larger stored index is limited when the model reads it, and the record
    // keeps its 400.
    void wideBandwidthIndexIsClamped()
    {
        currentImage.outputs[2].bands[3] = { 1000, 635, 400, 0, BandPeaking };
        EQFilter model;
        loadModel(model, 2);
        QCOMPARE(model.bandBandwidth(3), 295);
        QCOMPARE(model.handleToolTip(3), QStringLiteral("1000Hz  0.404Q  3.5dB"));
        QCOMPARE(int(currentImage.outputs[2].bands[3].bandwidth), 400);
    }

    void plotGeometry()
    {
        // A QRect built from two points includes both corners, so 40 to 939 is 900 pixels wide and
        // 10 to 249 is 240 high.
        QCOMPARE(plotRectForWidget(designWidth, designHeight, 1.0f),
            QRect(QPoint(40, 10), QPoint(939, 249)));
        flattenChannel(2);
        EQFilter model;
        loadModel(model, 2);
        // The middle of the plot, 10 + 240 / 2. With 240 pixels for 24 dB, each dB takes 10 pixels
        // at scale 1.
        QCOMPARE(model.zeroLine(), 130);
        // The 241 curve points plus one point on the zero line at each end, which close the area
        // under the curve.
        QCOMPARE(model.fillPolygon().size(), 243);
        QCOMPARE(model.fillPolygon().first(), QPointF(40, 130));
        // The closing point lies at about x = 1027, beyond the right edge of the plot at 940, so
        // the fill also covers the end of the curve, which overshoots the edge slightly.
        QVERIFY(qAbs(model.fillPolygon().last().x() - (40 + 900 / 0.912)) < 0.01);
        // The curve's last point, 40 kHz, lies at about 40s + 1.0035 w.
        QVERIFY(qAbs(model.curvePoints().last().x() - (40 + 1.0035 * 900)) < 0.5);
        QCOMPARE(model.curvePoints().last().y(), 130.0);
        // Index 0 is the opening point on the zero line, so the curve occupies indices 1 to 241.
        QCOMPARE(model.fillPolygon()[241], model.curvePoints().last());
        // The same model placed again at another scale follows the new plot.
        uiScale = 1.35f;
        // Both the rectangle and uiScale change here, and no new model is made: geometry kept from
        // the first placement would show up as the old left edge of 40 instead of 54.
        model.setGeometryAndChannel(plotRectForWidget(1300, 380, uiScale), 2);
        QCOMPARE(model.fillPolygon().first().x(), 54.0);
        QVERIFY(qAbs(model.fillPolygon().last().x() - (54 + 1226 / 0.912)) < 0.01);
        // The tight bound depends on a decade of 408 whole pixels. The unrounded third of the
        // width, 1226 / 3 = 408.67, would put the point about 2 pixels further right.
        QVERIFY(qAbs(model.curvePoints().last().x() - 1282.30)
            < 0.01); // 54 + log10(2000) x 408 x 0.912
    }

    // Each row's values must follow the column order. Node rectangles are given as position and
    // size, tooltips and handles as two corners. For 1000 Hz at scale 1, log10(1000 / 20) x 300 x
    // 0.912 = 464 whole pixels, so the centre is at x = 504 and the node starts 8 pixels before
    // it, at 496.
    void bandGeometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("gainCode");
        QTest::addColumn<int>("bandwidthIndex");
        QTest::addColumn<QRectF>("node");
        QTest::addColumn<QRectF>("toolTip");
        QTest::addColumn<QRect>("leftHandle");
        QTest::addColumn<QRect>("rightHandle");
        // clang-format off
        QTest::newRow("x1 1000 Hz 635 bw 95") << 1.00f << QSize(954, 279) << 1000 << 635 << 95 << QRectF(496, 87, 17, 17) << QRectF(QPointF(416, 117), QPointF(592, 133)) << QRect(QPoint(450, 110), QPoint(456, 116)) << QRect(QPoint(553, 110), QPoint(559, 116));
        QTest::newRow("x1 20000 Hz 600 bw 20") << 1.00f << QSize(954, 279) << 20000 << 600 << 20 << QRectF(852, 122, 17, 17) << QRectF(QPointF(780, 152), QPointF(940, 168)) << QRect(QPoint(837, 145), QPoint(843, 151)) << QRect(QPoint(878, 145), QPoint(884, 151));
        // The tooltip stops at the left plot edge, 40, while the left handle runs on to negative
        // coordinates. At this deep cut there is no room below the node, so the tooltip goes above
        // it.
        QTest::newRow("x1 25 Hz 480 bw 295") << 1.00f << QSize(954, 279) << 25 << 480 << 295 << QRectF(58, 234, 17, 17) << QRectF(QPointF(40, 204), QPointF(217, 220)) << QRect(QPoint(-70, 221), QPoint(-64, 227)) << QRect(QPoint(195, 221), QPoint(201, 227));
        // Full boost puts the centre on the top edge, y = 10, and the node is pushed down to start
        // there instead of at 2. Its x is not held back, so it passes the right edge at 940, but
        // the tooltip ends there.
        QTest::newRow("x1 40000 Hz 720 bw 0") << 1.00f << QSize(954, 279) << 40000 << 720 << 0 << QRectF(935, 10, 17, 17) << QRectF(QPointF(780, 40), QPointF(940, 56)) << QRect(QPoint(928, 33), QPoint(934, 39)) << QRect(QPoint(952, 33), QPoint(958, 39));
        // Index 400 is drawn as 295, that is 1.5 octaves to each side. The lower band edge of 35.4
        // Hz falls at x = 107, and the handle's centre lies 10 pixels further out, at 97. For a
        // cut the handles sit above the node.
        QTest::newRow("x1 100 Hz 570 bw 400") << 1.00f << QSize(954, 279) << 100 << 570 << 400 << QRectF(223, 152, 17, 17) << QRectF(QPointF(143, 182), QPointF(319, 198)) << QRect(QPoint(94, 139), QPoint(100, 145)) << QRect(QPoint(361, 139), QPoint(367, 145));
        QTest::newRow("x1 20 Hz 655 bw 150") << 1.00f << QSize(954, 279) << 20 << 655 << 150 << QRectF(32, 67, 17, 17) << QRectF(QPointF(40, 97), QPointF(217, 113)) << QRect(QPoint(-36, 90), QPoint(-30, 96)) << QRect(QPoint(110, 90), QPoint(116, 96));
        // At this scale a node side is 17 x 1.35 = 22.95, cut to 22 whole pixels, and tooltip
        // edges may fall on half pixels.
        QTest::newRow("x1.35 1000 Hz 635 bw 95") << 1.35f << QSize(1300, 380) << 1000 << 635 << 95 << QRectF(676, 119, 22, 22) << QRectF(QPointF(568, 159.5), QPointF(805, 180.5)) << QRect(QPoint(612, 143), QPoint(620, 151)) << QRect(QPoint(751, 143), QPoint(759, 151));
        QTest::newRow("x1.35 20000 Hz 600 bw 20") << 1.35f << QSize(1300, 380) << 20000 << 600 << 20 << QRectF(1160, 167, 22, 22) << QRectF(QPointF(1064, 207.5), QPointF(1280, 228.5)) << QRect(QPoint(1138, 191), QPoint(1146, 199)) << QRect(QPoint(1193, 191), QPoint(1201, 199));
        QTest::newRow("x1.35 25 Hz 480 bw 295") << 1.35f << QSize(1300, 380) << 25 << 480 << 295 << QRectF(80, 319, 22, 22) << QRectF(QPointF(54, 278.5), QPointF(292.35, 299.5)) << QRect(QPoint(-94, 307), QPoint(-86, 315)) << QRect(QPoint(265, 307), QPoint(273, 315));
        QTest::newRow("x1.35 40000 Hz 720 bw 0") << 1.35f << QSize(1300, 380) << 40000 << 720 << 0 << QRectF(1272, 13, 22, 22) << QRectF(QPointF(1064, 53.5), QPointF(1280, 74.5)) << QRect(QPoint(1261, 37), QPoint(1269, 45)) << QRect(QPoint(1294, 37), QPoint(1302, 45));
        QTest::newRow("x1.35 100 Hz 570 bw 400") << 1.35f << QSize(1300, 380) << 100 << 570 << 400 << QRectF(304, 207, 22, 22) << QRectF(QPointF(196, 247.5), QPointF(433, 268.5)) << QRect(QPoint(128, 195), QPoint(136, 203)) << QRect(QPoint(490, 195), QPoint(498, 203));
        QTest::newRow("x1.35 20 Hz 655 bw 150") << 1.35f << QSize(1300, 380) << 20 << 655 << 150 << QRectF(44, 92, 22, 22) << QRectF(QPointF(54, 132.5), QPointF(292.35, 153.5)) << QRect(QPoint(-49, 116), QPoint(-41, 124)) << QRect(QPoint(148, 116), QPoint(156, 124));
        // clang-format on
    }
    void bandGeometry()
    {
        QFETCH(float, scale);
        QFETCH(QSize, widget);
        QFETCH(int, frequency);
        QFETCH(int, gainCode);
        QFETCH(int, bandwidthIndex);
        // The scale is used twice, as the global and as the argument of plotRectForWidget below,
        // and the two must agree for the expected boxes to hold.
        uiScale = scale;
        // The casts are needed because braces reject a narrowing conversion from the int values
        // that QFETCH delivers.
        currentImage.outputs[2].bands[7]
            = { uint16_t(frequency), uint16_t(gainCode), uint16_t(bandwidthIndex), 0, BandPeaking };
        EQFilter model;
        model.setGeometryAndChannel(plotRectForWidget(widget.width(), widget.height(), scale), 2);
        QFETCH(QRectF, toolTip);
        QTEST(model.nodeRect(7), "node");
        // Compared by near() because scaled tooltip edges are fractional; the node and handle
        // boxes are matched by QTEST directly.
        QVERIFY2(near(model.toolTipBox(7), toolTip), qPrintable(rectText(model.toolTipBox(7))));
        QTEST(model.leftHandle(7), "leftHandle");
        QTEST(model.rightHandle(7), "rightHandle");
    }

    // Crossover nodes keep a fixed height, 190 for the high-pass and 220 for the low-pass at scale
    // 1, and only their x follows the frequency. The tooltip starts at the node's left edge as
    // long as it fits within the plot.
    void crossoverGeometry_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QRectF>("node");
        QTest::addColumn<QRectF>("toolTip");
        // clang-format off
        QTest::newRow("x1 H 100 Hz") << 1.00f << QSize(954, 279) << true << 100 << QRectF(223, 190, 17, 17) << QRectF(QPointF(223, 135), QPointF(289, 231));
        // Unlike a band node, this one is held back: its centre stops at the right plot edge, 940,
        // so it starts at 932 and not at 935. The tooltip, 66 wide, then moves left to start at
        // 874.
        QTest::newRow("x1 H 40000 Hz") << 1.00f << QSize(954, 279) << true << 40000 << QRectF(932, 190, 17, 17) << QRectF(QPointF(874, 135), QPointF(940, 231));
        // The low-pass tooltip starts 30 pixels lower than the high-pass one but ends only 25
        // lower, at 256, so it is 91 high instead of 96.
        QTest::newRow("x1 L 5000 Hz") << 1.00f << QSize(954, 279) << false << 5000 << QRectF(688, 220, 17, 17) << QRectF(QPointF(688, 165), QPointF(754, 256));
        QTest::newRow("x1 L 40000 Hz") << 1.00f << QSize(954, 279) << false << 40000 << QRectF(932, 220, 17, 17) << QRectF(QPointF(874, 165), QPointF(940, 256));
        QTest::newRow("x1 H 20 Hz") << 1.00f << QSize(954, 279) << true << 20 << QRectF(32, 190, 17, 17) << QRectF(QPointF(32, 135), QPointF(98, 231));
        QTest::newRow("x1.35 H 100 Hz") << 1.35f << QSize(1300, 380) << true << 100 << QRectF(304, 258.5, 22, 22) << QRectF(QPointF(304, 184.25), QPointF(392.5, 313.25));
        QTest::newRow("x1.35 H 40000 Hz") << 1.35f << QSize(1300, 380) << true << 40000 << QRectF(1268, 258.5, 23, 22) << QRectF(QPointF(1190.9, 184.25), QPointF(1280, 313.25));
        QTest::newRow("x1.35 L 5000 Hz") << 1.35f << QSize(1300, 380) << false << 5000 << QRectF(936, 299.5, 22, 22) << QRectF(QPointF(936, 225.25), QPointF(1024.5, 347.5));
        QTest::newRow("x1.35 L 40000 Hz") << 1.35f << QSize(1300, 380) << false << 40000 << QRectF(1268, 299.5, 23, 22) << QRectF(QPointF(1190.9, 225.25), QPointF(1280, 347.5));
        QTest::newRow("x1.35 H 20 Hz") << 1.35f << QSize(1300, 380) << true << 20 << QRectF(44, 258.5, 22, 22) << QRectF(QPointF(44, 184.25), QPointF(132.5, 313.25));
        // clang-format on
    }
    void crossoverGeometry()
    {
        QFETCH(float, scale);
        QFETCH(QSize, widget);
        QFETCH(bool, highPass);
        QFETCH(int, frequency);
        QFETCH(QRectF, node);
        QFETCH(QRectF, toolTip);
        uiScale = scale;
        // A reference, so the assignment below changes the channel's record before the model is
        // placed.
        Crossover &x = currentImage.outputs[2].crossover;
        (highPass ? x.hpFrequency : x.lpFrequency) = uint16_t(frequency);
        EQFilter model;
        model.setGeometryAndChannel(plotRectForWidget(widget.width(), widget.height(), scale), 2);
        const int row = highPass ? EQFilter::highPassRow : EQFilter::lowPassRow;
        QCOMPARE(model.nodeRect(row), node);
        const QRectF box = model.toolTipBox(row);
        QVERIFY2(near(box, toolTip), qPrintable(rectText(box)));
    }

    // Index 95 is one octave, which gives the Q of 1.414 in the band rows. A crossover row shows
    // its frequency alone, or the word for off when its slope code is 8.
    void toolTips_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("gainCode");
        QTest::addColumn<int>("slopeCode");
        QTest::addColumn<bool>("zeroGain");
        QTest::addColumn<QString>("text");
        QTest::newRow("band boost") << 5 << 635 << 1 << false << "1000Hz  1.414Q  3.5dB";
        QTest::newRow("band cut") << 5 << 480 << 1 << false << "1000Hz  1.414Q  -12.0dB";
        // The same gain code as the boost row, but the flag replaces the displayed gain with 0.0
        // dB.
        QTest::newRow("zero-gain flag") << 5 << 635 << 1 << true << "1000Hz  1.414Q  0.0dB";
        QTest::newRow("H on") << int(EQFilter::highPassRow) << 600 << 1 << false << "120Hz";
        QTest::newRow("H off") << int(EQFilter::highPassRow) << 600 << 8 << false
                               << QString::fromUtf8("关闭");
        QTest::newRow("L on") << int(EQFilter::lowPassRow) << 600 << 3 << false << "8000Hz";
        QTest::newRow("L off") << int(EQFilter::lowPassRow) << 600 << 8 << false
                               << QString::fromUtf8("关闭");
    }
    void toolTips()
    {
        QFETCH(int, row);
        QFETCH(int, gainCode);
        QFETCH(int, slopeCode);
        QFETCH(bool, zeroGain);
        OutputRecord &r = currentImage.outputs[2];
        r.bands[5] = { 1000, uint16_t(gainCode), 95, 0, BandPeaking };
        // The low-pass gets slope 3 in all rows except those that switch it off, so the slope
        // column serves both filters.
        r.crossover = { 120, FamilyButterworth, uint8_t(slopeCode), 8000, FamilyBessel,
            uint8_t(slopeCode == slopeCodeOff ? slopeCodeOff : 3) };
        EQFilter model;
        loadModel(model, 2);
        // Set after loading, so that the value from the row is the one in force when the text is
        // made.
        model.setZeroGainFlag(zeroGain);
        QTEST(model.handleToolTip(row), "text");
    }

    // A gain drag lands on the gain-step grid and within +-12 dB; graphic
    // mode leaves frequency and bandwidth as they were.
    void bandDragGain_data()
    {
        // At scale 1 a plot pixel is one gain code: code = 600 + 120 - py. So py 93 gives 627,
        // which a step of 5 reduces to 625 and a step of 10 to 620. Rounding goes to the lower
        // code, also for a cut.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("py");
        QTest::addColumn<int>("gainCode");
        QTest::newRow("2.7 dB in 0.1 dB steps") << 1 << 93 << 627;
        QTest::newRow("2.7 dB in 0.5 dB steps") << 5 << 93 << 625;
        QTest::newRow("2.7 dB in 1 dB steps") << 10 << 93 << 620;
        QTest::newRow("-3.3 dB in 1 dB steps") << 10 << 153 << 560; // trunc(567) / 10 * 10
        // py -50 would be code 770 and is limited to 720, which is +12 dB.
        QTest::newRow("above the top") << 1 << -50 << 720;
        // py 400 would be code 320 and is limited to 480, which is -12 dB.
        QTest::newRow("below the bottom") << 1 << 400 << 480;
        QTest::newRow("below the bottom in 1 dB steps") << 10 << 400 << 480;
    }
    void bandDragGain()
    {
        QFETCH(int, step);
        QFETCH(int, py);
        eqGainStep = step;
        currentImage.outputs[2].bands[7] = { 1000, 600, 95, 0, BandPeaking };
        EQFilter model;
        loadModel(model, 2);
        pressNode(model, 7);
        // The target x is far from the node's own position, and the edit mode has not been
        // changed, so an unchanged frequency below proves that graphic mode ignores sideways
        // movement.
        QVERIFY(model.dragBand(plotLeft + 300, plotTop + py, 7));
        const EqBand &band = currentImage.outputs[2].bands[7];
        QTEST(int(band.gain), "gainCode");
        QCOMPARE(int(band.frequency), 1000);
        QCOMPARE(int(band.bandwidth), 95);
        // The model's own value and the record must agree after the drag, or the curve would show
        // another gain than the one stored.
        QCOMPARE(model.bandGain(7), int(band.gain));
        QCOMPARE(int(band.gain) % step, 0);
    }

    void parametricDragMovesFrequency()
    {
        currentImage.outputs[2].bands[7] = { 1000, 600, 95, 0, BandPeaking };
        EQFilter model;
        loadModel(model, 2);
        // The second argument asks for a reset to the defaults; false changes the mode and leaves
        // the bands as set above.
        model.setEditMode(ParametricMode, false);
        pressNode(model, 7);
        QVERIFY(model.dragBand(plotLeft + 464, plotTop + 90, 7));
        // Plot pixel 464 stands for 20 x 10^(464 / 273.6) = 992.98 Hz, cut to 992. It is also the
        // pixel where 1000 Hz is drawn, so in this mode even a purely vertical drag can shift the
        // stored frequency by a few Hz.
        QCOMPARE(int(currentImage.outputs[2].bands[7].frequency), 992);
        // 600 + 120 - 90 = 630, or +3 dB.
        QCOMPARE(int(currentImage.outputs[2].bands[7].gain), 630);
        QVERIFY(model.zeroGainFlag() == false);
        // Exactly on the 0 dB line the tooltip reads 0.0 dB.
        QVERIFY(model.dragBand(plotLeft + 464, plotTop + 120, 7));
        QVERIFY(model.zeroGainFlag());
    }

    void unchangedDragWritesNothing()
    {
        currentImage.outputs[2].bands[7] = { 1000, 630, 95, 0, BandPeaking };
        // Copied before the model is loaded, so a write made by loading would be noticed as well.
        const OutputRecord before = currentImage.outputs[2];
        EQFilter model;
        loadModel(model, 2);
        pressNode(model, 7);
        // The result tells the caller whether anything changed. The x differs from the node's, but
        // graphic mode does not count that as a change.
        QVERIFY(!model.dragBand(plotLeft + 300, plotTop + 90, 7)); // 3.0 dB again
        QVERIFY(sameRecord(2, before));
    }

    // Channels 2 and 10 are linked; 10 leads a bridged pair, so 11 follows it.
    void bandDragReachesLinkedAndBridged()
    {
        // Channels are linked when they hold the same group number.
        outputLinkGroups[2] = outputLinkGroups[10] = 1;
        systemBlock.loadMode = Load2OhmPse;
        currentImage.outputs[2].bands[7] = { 1000, 600, 95, 0, BandPeaking };
        // Different values on purpose, to tell which parts of the edit are carried over as a
        // difference, which as an absolute value and which not at all.
        currentImage.outputs[10].bands[7] = { 500, 710, 40, 0, BandPeaking };
        EQFilter model;
        loadModel(model, 2);
        model.setEditMode(ParametricMode, false);
        pressNode(model, 7);
        QVERIFY(model.dragBand(plotLeft + 464, plotTop + 90, 7)); // +3 dB at 992 Hz
        const EqBand &linked = currentImage.outputs[10].bands[7];
        // Gain travels as a difference, 710 + 30 = 740, and is then limited to 720. The frequency
        // below is taken over as it is, and the width stays channel 10's own.
        QCOMPARE(int(linked.gain), 720); // +11 dB + 3 dB, limited to +12
        QCOMPARE(int(linked.frequency), 992);
        QCOMPARE(int(linked.bandwidth), 40);
        // The bridged partner must equal its leader in the whole record, not only in the band that
        // was dragged.
        QVERIFY(sameRecord(11, currentImage.outputs[10]));
        QVERIFY(!sameRecord(3, currentImage.outputs[2]));
    }

    void band30DragEndsAllPass()
    {
        currentImage.outputs[2].bands[phaseBand] = { 110, flatGainCode, 249, 0, BandAllPass };
        EQFilter model;
        loadModel(model, 2);
        pressNode(model, phaseBand);
        // The drag counts as a change although the gain stays flat, because the band turns back
        // into a peaking filter at its default frequency.
        QVERIFY(model.dragBand(plotLeft + 300, plotTop + 90, phaseBand));
        const EqBand &band = currentImage.outputs[2].bands[phaseBand];
        QCOMPARE(int(band.type), int(BandPeaking));
        QCOMPARE(int(band.frequency), int(defaultImage.outputs[2].bands[phaseBand].frequency));
        QCOMPARE(int(band.gain), flatGainCode); // an all-pass band keeps its gain
    }

    // The x column is a widget coordinate and already includes plotLeft. The two cut-offs may meet
    // but not cross.
    void crossoverDrag_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("hpf");
        QTest::addColumn<int>("lpf");
        // Channel 0 is a tweeter (protection on), channel 2 a midrange.
        QTest::newRow("H to 992 Hz") << 2 << true << plotLeft + 464 << 992 << 5000;
        QTest::newRow("H past L") << 2 << true << 2000 << 5000 << 5000;
        // Pixel 191 is about 99.8 Hz, raised to the 1000 Hz minimum of a protected tweeter.
        QTest::newRow("H of a tweeter below 1 kHz") << 0 << true << plotLeft + 191 << 1000 << 5000;
        QTest::newRow("L to 19865 Hz") << 2 << false << plotLeft + 820 << 2000 << 19865;
        // The left plot edge is 20 Hz; the low-pass stops at the high-pass frequency of 2000 Hz.
        QTest::newRow("L below H") << 2 << false << plotLeft << 2000 << 2000;
    }
    void crossoverDrag()
    {
        QFETCH(int, channel);
        QFETCH(bool, highPass);
        QFETCH(int, x);
        // A reference into the live record, so the checks after the drag read what the model
        // wrote.
        Crossover &xo = currentImage.outputs[channel].crossover;
        xo.hpFrequency = 2000;
        xo.lpFrequency = 5000;
        EQFilter model;
        loadModel(model, channel);
        const int row = highPass ? EQFilter::highPassRow : EQFilter::lowPassRow;
        pressNode(model, row);
        // The third argument is the cut-off of the opposite filter, which bounds the one being
        // dragged.
        QVERIFY(model.dragCrossover(x, 0, highPass ? xo.lpFrequency : xo.hpFrequency, row));
        QTEST(int(xo.hpFrequency), "hpf");
        QTEST(int(xo.lpFrequency), "lpf");
        QCOMPARE(model.crossoverFrequency(row), int(highPass ? xo.hpFrequency : xo.lpFrequency));
    }

    // Linked channels take the same change, kept below their own LPF and
    // above 1 kHz on a protected tweeter, and remember it.
    void crossoverDragReachesLinked()
    {
        // Channel 5 stays out of the group and serves as the control: it starts with the same
        // high-pass and must keep it.
        outputLinkGroups[0] = outputLinkGroups[2] = outputLinkGroups[4] = 3;
        currentImage.outputs[2].crossover = { 100, 0, 3, 40000, 0, 3 };
        // Its low-pass at 120 Hz is below the 992 Hz that the drag asks for, so the linked
        // high-pass has to stop at 120.
        currentImage.outputs[4].crossover = { 100, 0, 3, 120, 0, 3 };
        currentImage.outputs[0].crossover = { 100, 0, 3, 40000, 0, 3 };
        currentImage.outputs[5].crossover = { 100, 0, 3, 40000, 0, 3 };
        EQFilter model;
        loadModel(model, 2);
        pressNode(model, EQFilter::highPassRow);
        QVERIFY(model.dragCrossover(plotLeft + 464, 0, 40000, EQFilter::highPassRow));
        QCOMPARE(int(currentImage.outputs[2].crossover.hpFrequency), 992);
        QCOMPARE(int(currentImage.outputs[4].crossover.hpFrequency), 120);
        // The remembered value is the one after limiting, not the 992 Hz of the dragged channel.
        QCOMPARE(savedHpfFreqs[4], 120);
        // Channel 0 ends higher than the dragged channel, because 992 Hz is just under the
        // tweeter's minimum.
        QCOMPARE(int(currentImage.outputs[0].crossover.hpFrequency), 1000);
        QCOMPARE(savedHpfFreqs[0], 1000);
        QCOMPARE(int(currentImage.outputs[5].crossover.hpFrequency), 100);
        // The same position again changes nothing.
        QVERIFY(!model.dragCrossover(plotLeft + 464, 0, 40000, EQFilter::highPassRow));
    }

    // Width is twice the distance in octaves from the centre to the grabbed edge, and index = 100
    // x octaves - 5, cut to a whole number. At 1402 Hz, 2 x log2(1.402) = 0.975 octaves gives 92;
    // at 685 Hz, 1.09 octaves gives 104.
    void bandwidthDrag_data()
    {
        QTest::addColumn<bool>("rightHandle");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("index");
        QTest::newRow("right to 1402 Hz") << true << 505 << int(ParametricMode) << 92;
        QTest::newRow("left to 685 Hz") << false << 420 << int(ParametricMode) << 104;
        // Pixel 700 is about 7.2 kHz, or 5.7 octaves of width, limited to 3 octaves and so to
        // index 295.
        QTest::newRow("wider than 3 octaves") << true << 700 << int(ParametricMode) << 295;
        // Pixel 460 is about 960 Hz, on the wrong side of the centre for the right handle. The
        // width ends at index 0 and does not grow again on the other side.
        QTest::newRow("right handle past the centre") << true << 460 << int(ParametricMode) << 0;
        QTest::newRow("left handle past the centre") << false << 466 << int(ParametricMode) << 0;
        // The stored 50 survives, yet the test body expects dragBandwidth to return true here as
        // well, so its result does not prove that the width changed.
        QTest::newRow("graphic mode keeps the width") << true << 505 << int(GraphicMode) << 50;
    }
    void bandwidthDrag()
    {
        QFETCH(bool, rightHandle);
        QFETCH(int, px);
        QFETCH(int, mode);
        outputLinkGroups[2] = outputLinkGroups[6] = 2;
        currentImage.outputs[2].bands[7] = { 1000, 600, 50, 0, BandPeaking };
        EQFilter model;
        loadModel(model, 2);
        model.setEditMode(mode, false);
        model.setDragRow(7);
        // The grabbed flags tell dragBandwidth which edge is moving; they are set by hand here
        // because no press on a handle comes before the drag.
        model.setLeftHandleGrabbed(!rightHandle);
        model.setRightHandleGrabbed(rightHandle);
        QVERIFY(model.dragBandwidth(plotLeft + px, 0, 7));
        QTEST(int(currentImage.outputs[2].bands[7].bandwidth), "index");
        // The linked channel must end at the same index, whereas a linked gain moves by a
        // difference.
        QTEST(int(currentImage.outputs[6].bands[7].bandwidth), "index");
        QTEST(model.bandBandwidth(7), "index");
    }

    void bandwidthDragEndsAllPassOnLinked()
    {
        outputLinkGroups[2] = outputLinkGroups[6] = 2;
        // Only the linked channel holds the all-pass; the band on the edited channel 2 is left
        // alone, so the type change has to come from the carried edit.
        makeBand30AllPass(6);
        EQFilter model;
        loadModel(model, 2);
        model.setEditMode(ParametricMode, false);
        // One octave is index 100 x 1.0 - 5 = 95.
        model.setBandwidth(phaseBand, 1.0);
        const EqBand &linked = currentImage.outputs[6].bands[phaseBand];
        QCOMPARE(int(linked.bandwidth), 95);
        QCOMPARE(int(linked.type), int(BandPeaking));
        // The expected frequency is the default of channel 2, the edited channel, and not that of
        // channel 6.
        QCOMPARE(int(linked.frequency), int(defaultImage.outputs[2].bands[phaseBand].frequency));
    }

    // The crossover rows have no bandwidth: nothing of the record changes.
    void bandwidthRefusesCrossoverRows()
    {
        const OutputRecord before = currentImage.outputs[2];
        EQFilter model;
        loadModel(model, 2);
        model.setEditMode(ParametricMode, false);
        model.setRightHandleGrabbed(true);
        QVERIFY(!model.dragBandwidth(plotLeft + 700, 0, EQFilter::highPassRow));
        QVERIFY(!model.dragBandwidth(plotLeft + 700, 0, EQFilter::lowPassRow));
        // Called directly, without a drag to refuse the row first. A crossover row has no entry in
        // the bands array, so setBandwidth itself must ignore it.
        model.setBandwidth(EQFilter::highPassRow, 2.0);
        model.setBandwidth(EQFilter::lowPassRow, 2.0);
        QVERIFY(sameRecord(2, before));
    }

    void lockedDataRefusesDrags()
    {
        EQFilter model;
        loadModel(model, 2);
        model.setEditMode(ParametricMode, false);
        dataLocked = 1;
        // The whole image is kept, so a write to any channel would show, not only one to channel
        // 2.
        const DataImage before = currentImage;
        // Pressing and grabbing still work under the lock; it is the three drag calls that must
        // return false and leave the data alone.
        pressNode(model, 7);
        QVERIFY(!model.dragBand(plotLeft + 464, plotTop + 30, 7));
        model.setRightHandleGrabbed(true);
        QVERIFY(!model.dragBandwidth(plotLeft + 700, 0, 7));
        pressNode(model, EQFilter::lowPassRow);
        QVERIFY(!model.dragCrossover(plotLeft + 200, 0, 20, EQFilter::lowPassRow));
        QVERIFY(std::memcmp(&before, &currentImage, sizeof before) == 0);
    }

    // Bypass keeps every gain for its return; a reset brings the defaults,
    // both on the linked channel too.
    void bypassAndReset()
    {
        outputLinkGroups[2] = outputLinkGroups[6] = 4;
        for (int ch : { 2, 6 }) {
            currentImage.outputs[ch].bands[3].gain = 650;
            currentImage.outputs[ch].bands[9] = { 3000, 520, 10, 0, BandPeaking };
        }
        // With both filters off, the bands alone shape the curve, so the total can fall to exactly
        // zero once they are bypassed.
        currentImage.outputs[2].crossover
            = { highPassOffFrequency, 0, 3, lowPassOffFrequency, 0, 3 };
        EQFilter model;
        loadModel(model, 2);
        // The argument says whether the EQ is active: false bypasses the bands, true brings their
        // gains back.
        model.setBypass(false);
        QVERIFY(model.zeroGainFlag());
        for (int ch : { 2, 6 }) {
            QCOMPARE(int(currentImage.outputs[ch].bands[3].gain), flatGainCode);
            // The old gains are held in two images, channelBypassImage and bandBypassImage; each
            // is checked on one band of both linked channels.
            QCOMPARE(int(channelBypassImage.outputs[ch].bands[3].gain), 650);
            QCOMPARE(int(bandBypassImage.outputs[ch].bands[9].gain), 520);
        }
        // The curve is recalculated by the bypass itself, with no new call of
        // setGeometryAndChannel.
        QCOMPARE(model.total()[124], 0.0);
        model.setBypass(true);
        QVERIFY(!model.zeroGainFlag());
        QCOMPARE(int(currentImage.outputs[6].bands[9].gain), 520);
        QCOMPARE(model.bandGain(3), 650);
        // Set on the linked channel only, to see that the reset below also ends an all-pass there.
        currentImage.outputs[6].bands[phaseBand].type = BandAllPass;
        // Here the second argument is true, so the mode change also resets the bands of both
        // linked channels.
        model.setEditMode(ParametricMode, true);
        QCOMPARE(model.editMode(), int(ParametricMode));
        for (int ch : { 2, 6 }) {
            const EqBand &def = defaultImage.outputs[ch].bands[9];
            const EqBand &band = currentImage.outputs[ch].bands[9];
            QCOMPARE(int(band.frequency), int(def.frequency));
            QCOMPARE(int(band.bandwidth), int(def.bandwidth));
            // The saved gain must be reset too, or leaving a later bypass could bring back the old
            // 650.
            QCOMPARE(int(channelBypassImage.outputs[ch].bands[3].gain), int(def.gain));
            QCOMPARE(int(currentImage.outputs[ch].bands[phaseBand].type), int(BandPeaking));
        }
    }

private:
    // Writes the record directly, without a model, so no linked or bridged channel follows. The
    // flat gain is the one an all-pass band keeps.
    static void makeBand30AllPass(int ch)
    {
        currentImage.outputs[ch].bands[phaseBand] = { 110, flatGainCode, 249, 0, BandAllPass };
    }
};

// The class is declared in a .cpp file, so the output of moc has to be included after it; without
// that include the members Q_OBJECT declares have no definition and linking fails.
TONALYX_TEST_GUILESS_MAIN(TestEqFilter)
#include "tst_eqfilter.moc"
