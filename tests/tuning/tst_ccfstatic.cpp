// The EQ response graph rendered into images and driven with the mouse: the
// locked view, other channels' curves, node hit priority, drags through the
// widget and the ring of the selected node. With TONALYX_SCREENSHOT_DIR set,
// the look test also writes its pictures there.

#include "app/setlanguage.h"
#include "app/skin.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/wireformat.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"
#include "tuning/ccfstatic.h"
#include "tuning/circlewidget.h"
#include "tuning/model/cardinalspline.h"
#include "widgets/theme.h"

#include <QSignalSpy>
#include <QtTest>
#include <cstring>

namespace {
// 954 x 279 at scale 1: a plot of 900 x 240 at (40, 10).
constexpr int graphWidth = 954;
constexpr int graphHeight = 279;
// Compared with rendered pixels for exact equality, so blended pixels at a disc's rim do not
// count.
const QColor nodeDiscColour(QStringLiteral("#324c63"));

// Sends the event straight to the widget, which therefore need not be shown. A move names no
// button of its own; a drag is told from a hover by buttons, the ones held down. The result says
// whether the widget kept the event or ignored it.
bool sendMouse(
    QWidget &w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

// A move with no button held. The graph selects the node under it, and a press grabs only a node
// that was hovered before, so the drag tests call this first.
void hover(QWidget &w, const QPoint &pos)
{
    sendMouse(w, QEvent::MouseMove, pos);
}

QPoint centreOf(const QRectF &r)
{
    return r.center().toPoint();
}

// The graph filling a page of the EQ page's skin at the graph's design size
// times the scale, shown.
struct GraphPage
{
    // The page is declared before the graph, its child, so the graph is destroyed first and takes
    // itself out of the page. In the other order the page would delete a member as its child.
    QWidget page;
    CCFStatic graph { &page };

    // The caller sets uiScale and the skin before it builds this, with the same scale. Sizes are
    // cut to whole pixels: at 1.35 the page is 1269 wide and 330 * 1.35 = 445.5 becomes 445 high.
    explicit GraphPage(float scale)
    {
        page.setObjectName(QStringLiteral("EQForm"));
        page.resize(int(940 * scale), int(330 * scale));
        const QRect rect(0, 0, page.width(), page.height());
        graph.setGeometry(rect);
        graph.InitGeometry(rect, OutputDataType, 0);
        page.show();
    }
};

// Counts the pixels of exactly this colour. QRect's right and bottom are its last column and row,
// hence the <= in both loops. The area must lie inside the image.
int countColour(const QImage &image, const QColor &colour, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++n;
        }
    }
    return n;
}

// Gives the graph channel ch and a rectangle at the origin, so plot, node and mouse positions
// share one coordinate system. The plot takes 54 pixels less than the default width and 39 less
// than the default height.
void setUpGraph(CCFStatic &graph, int ch, int width = graphWidth, int height = graphHeight)
{
    graph.resize(width, height);
    graph.InitGeometry(QRect(0, 0, width, height), OutputDataType, ch);
}
} // namespace

// Each test fills the global data model, builds a graph on it and then checks pixels, the graph's
// model or the data written back. Gain codes count tenths of a dB from 600: 650 is +5.0 dB and 480
// is -12.0 dB. In the default plot 1 dB is 10 pixels, with 0 dB at y 130.
class TestCcfStatic : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test and every data row, so what one row writes into the
    // global data does not reach the next.
    void init()
    {
        resetTestState();
        // Ends in a slash because picture names are appended to it directly, as logoPicture does.
        themeOutputDir = QStringLiteral(":/Theme/Default/Output/");
    }

    // Draws the same graph before and after the lock. The open picture proves that nodes and a
    // raised curve are found by their colours, so finding none of them in the locked picture means
    // something.
    void lockedViewIsOneLine()
    {
        // Code 700 is +10.0 dB, which lifts the curve well clear of the zero line the locked view
        // is reduced to.
        currentImage.outputs[2].bands[10].gain = 700;
        CCFStatic graph;
        setUpGraph(graph, 2);
        // Selects band 10, so that the lock has a selection ring to take away.
        hover(graph, centreOf(graph.channelModel().nodeRect(10)));
        const QColor own(channelColours[2]);
        const QRect inside = graph.plotRect().adjusted(1, 1, -1, -1);
        const int y0 = graph.channelModel().zeroLine();

        const QImage open = graph.grab().toImage();
        QCOMPARE(
            QPointF(graph.currentPath().elementAt(0)), graph.channelModel().curvePoints().first());
        QVERIFY(countColour(open, nodeDiscColour, inside) > 0);
        // The adjustment moves the bottom edge to y0 - 3, so only curve pixels clearly above the
        // zero line count.
        QVERIFY(countColour(open, own, inside.adjusted(0, 0, 0, y0 - 3 - inside.bottom())) > 0);

        dataLocked = 1;
        const QImage locked = graph.grab().toImage();
        QCOMPARE(countColour(locked, nodeDiscColour, locked.rect()), 0);
        QCOMPARE(graph.ringWidget()->geometry(), QRect(0, 0, 0, 0));
        // The line may be centred on y0 or one row beside it, so the fullest of those three rows
        // is kept and has to span the whole inner width, 898 pixels. A row further away must have
        // no pixel of the channel's colour.
        int onLine = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const int n = countColour(locked, own, QRect(inside.left(), y, inside.width(), 1));
            if (qAbs(y - y0) <= 1)
                onLine = qMax(onLine, n);
            else
                QVERIFY2(n == 0, qPrintable(QStringLiteral("row %1").arg(y)));
        }
        QCOMPARE(onLine, inside.width());
    }

    // Channel 5 and channel 17 share a colour that the edited channel 0 has not.
    void otherCurves_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("cascade");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("no switch on") << -1 << false << false;
        QTest::newRow("channel 5") << 5 << false << true;
        QTest::newRow("channel 17 without the second unit") << 17 << false << false;
        QTest::newRow("channel 17 with the second unit") << 17 << true << true;
    }
    void otherCurves()
    {
        QFETCH(int, shown);
        QFETCH(bool, cascade);
        QFETCH(bool, drawn);
        // Both channels get a +12.0 dB bump whether or not they are to be drawn, so a curve drawn
        // by mistake would show.
        for (int ch : { 5, 17 })
            currentImage.outputs[ch].bands[8].gain = 720;
        if (shown >= 0)
            curveShown[shown] = 1;
        // The edited channel's own switch is on in each row; its curve has another colour and adds
        // nothing to the count.
        curveShown[0] = 1;
        cascadePresent = cascade;
        CCFStatic graph;
        setUpGraph(graph, 0);
        const QImage image = graph.grab().toImage();
        const int n = countColour(image, QColor(channelColours[5]), graph.plotRect());
        // A drawn curve needs more than 100 pixels and a hidden one exactly none, so a count from
        // 1 to 100 fails in both cases.
        QCOMPARE(n > 100, drawn);
        if (!drawn)
            QCOMPARE(n, 0);
        // Without the second unit the curve of channel 17 is not drawn, but its switch has to stay
        // on.
        QCOMPARE(curveShown[17], quint8(shown == 17));
    }

    // Bands 3 and 8 and both crossover nodes overlap at 1 kHz in a low plot:
    // band nodes span y 80..97, H 82..99, L 94..111.
    void hitPriority_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("row");
        QTest::newRow("bands only: the lower number") << 81 << 3;
        QTest::newRow("bands and H") << 90 << int(EQFilter::highPassRow);
        QTest::newRow("bands, H and L") << 96 << int(EQFilter::lowPassRow);
    }
    void hitPriority()
    {
        QFETCH(int, y);
        OutputRecord &r = currentImage.outputs[2];
        // Code 525 is -7.5 dB. A plot 96 pixels high has 4 pixels per dB, so the nodes lie 30
        // pixels below the middle at y 58, around y 88. Both bands are equal, so only their
        // numbers can decide between them.
        r.bands[3] = { 1000, 525, 95, 0, BandPeaking };
        r.bands[8] = { 1000, 525, 95, 0, BandPeaking };
        r.crossover = { 1000, 0, 3, 1000, 0, 3 };
        CCFStatic graph;
        // 39 is what the graph needs above and below its plot, as in 279 - 240; the next check
        // holds this to be true.
        setUpGraph(graph, 2, graphWidth, 96 + 39);
        QCOMPARE(graph.plotRect().height(), 96);
        hover(graph, QPoint(504, y));
        QTEST(graph.selectedRow(), "row");
        QCOMPARE(graph.hoverRow(), graph.selectedRow());
        // Away from every node the selection stays.
        hover(graph, QPoint(700, 20));
        QTEST(graph.selectedRow(), "row");
    }

    // dragRow is -1 while no drag runs. The two presses differ in what happens to the event: one
    // on a node is accepted even when no drag starts, one on empty plot is ignored, so that a
    // parent widget could get it.
    void pressesThatStartNothing()
    {
        CCFStatic graph;
        setUpGraph(graph, 2);
        QSignalSpy changed(&graph, &CCFStatic::eqChanged);
        const QPoint node = centreOf(graph.channelModel().nodeRect(4));
        // Never hovered: taken, nothing starts.
        QVERIFY(sendMouse(graph, QEvent::MouseButtonPress, node, Qt::LeftButton));
        QCOMPARE(graph.channelModel().dragRow(), -1);
        sendMouse(graph, QEvent::MouseButtonRelease, node);
        hover(graph, node);
        QCOMPARE(graph.selectedRow(), 4);
        // Away from every node: passed on, nothing starts.
        QVERIFY(!sendMouse(graph, QEvent::MouseButtonPress, QPoint(700, 20), Qt::LeftButton));
        QCOMPARE(graph.channelModel().dragRow(), -1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(graph.selectedRow(), 4);
    }

    void gainDragThroughTheWidget()
    {
        // Gains move in steps of five codes, 0.5 dB. The drag to y 103 is 27 pixels above the 0 dB
        // line, +2.7 dB or code 627, and is stored as 625.
        eqGainStep = 5;
        currentImage.outputs[2].bands[7] = { 1000, 600, 95, 0, BandPeaking };
        CCFStatic graph;
        setUpGraph(graph, 2);
        QSignalSpy changed(&graph, &CCFStatic::eqChanged);
        const QPoint node(504, 130); // the node's centre at 0 dB
        hover(graph, node);
        QVERIFY(sendMouse(graph, QEvent::MouseButtonPress, node, Qt::LeftButton));
        // The press alone already reports the band once, before anything has moved; the counts
        // below include it.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(graph.channelModel().dragRow(), 7);
        sendMouse(graph, QEvent::MouseMove, QPoint(504, 10 + 93), Qt::LeftButton); // +2.7 dB
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 7);
        QCOMPARE(changed.last().at(1).toBool(), false);
        QCOMPARE(int(currentImage.outputs[2].bands[7].gain), 625);
        sendMouse(graph, QEvent::MouseButtonRelease, QPoint(504, 103));
        QCOMPARE(graph.channelModel().dragRow(), -1);
        // The left button is still reported as held, but the release has ended the drag. Otherwise
        // y 70 would set +6.0 dB, code 660.
        sendMouse(graph, QEvent::MouseMove, QPoint(504, 10 + 60), Qt::LeftButton);
        QCOMPARE(int(currentImage.outputs[2].bands[7].gain), 625);
        QCOMPARE(changed.count(), 2);
    }

    // The page selects the row of an edit made elsewhere (a wheel turn or a
    // key on a focused field) while the mouse rests on another node: a
    // press there grabs the node under the mouse.
    void pressTakesTheNodeUnderTheMouse_data()
    {
        QTest::addColumn<int>("selectedElsewhere");
        QTest::newRow("another band") << 20;
        QTest::newRow("the H node") << int(EQFilter::highPassRow);
    }
    void pressTakesTheNodeUnderTheMouse()
    {
        QFETCH(int, selectedElsewhere);
        OutputRecord &r = currentImage.outputs[2];
        r.bands[7] = { 1000, 600, 95, 0, BandPeaking };
        // A copy, because r refers to the live record that the drag changes.
        const OutputRecord before = r;
        CCFStatic graph;
        setUpGraph(graph, 2);
        QSignalSpy changed(&graph, &CCFStatic::eqChanged);
        const QPoint node(504, 130); // band 7's node at 0 dB
        hover(graph, node);
        QCOMPARE(graph.hoverRow(), 7);
        // Moves the selection without a mouse event, so the hovered row and the selected row now
        // differ.
        graph.UpdateCurve(selectedElsewhere);
        QVERIFY(sendMouse(graph, QEvent::MouseButtonPress, node, Qt::LeftButton));
        QCOMPARE(graph.channelModel().dragRow(), 7);
        QCOMPARE(graph.selectedRow(), 7);
        QCOMPARE(changed.first().at(0).toInt(), 7);
        sendMouse(graph, QEvent::MouseMove, QPoint(504, 10 + 95), Qt::LeftButton); // +2.5 dB
        QCOMPARE(int(r.bands[7].gain), 625);
        // A press that took the selected row instead would change band 20 in the first data row
        // and the H frequency in the second, so both are compared with the copy.
        QCOMPARE(r.bands[20].gain, before.bands[20].gain);
        QCOMPARE(r.bands[20].frequency, before.bands[20].frequency);
        QCOMPARE(r.crossover.hpFrequency, before.crossover.hpFrequency);
    }

    // A band's right side handle, with or without the H node over it.
    void handleDrag_data()
    {
        // The H frequency decides each row: at 20 Hz its node lies far to the left of band 7 at
        // 1000 Hz, at 1538 Hz it covers the band's right handle.
        QTest::addColumn<int>("hpf");
        QTest::addColumn<bool>("bandwidthDragged");
        QTest::newRow("handle alone drags the bandwidth") << 20 << true;
        QTest::newRow("H node over the handle drags H") << 1538 << false;
    }
    void handleDrag()
    {
        QFETCH(int, hpf);
        QFETCH(bool, bandwidthDragged);
        OutputRecord &r = currentImage.outputs[2];
        r.bands[7] = { 1000, 514, 95, 0, BandPeaking };
        r.crossover = { uint16_t(hpf), 0, 3, 40000, 0, 3 };
        const OutputRecord before = r;
        CCFStatic graph;
        setUpGraph(graph, 2);
        // With false the bands keep their values; with true the mode change would put the defaults
        // back, as pageCommands shows.
        graph.SetEqMode(ParametricMode, false);
        const QPoint handle = graph.channelModel().rightHandle(7).center();
        // Checks the premise of the row first: if the nodes were laid out differently, the drag
        // below would no longer test what the row's name says.
        QCOMPARE(graph.channelModel().nodeRect(EQFilter::highPassRow).contains(handle),
            !bandwidthDragged);
        hover(graph, handle);
        QVERIFY(sendMouse(graph, QEvent::MouseButtonPress, handle, Qt::LeftButton));
        sendMouse(graph, QEvent::MouseMove, handle + QPoint(100, 0), Qt::LeftButton);
        // Exactly one of the two values may change. The checks after these make sure that the drag
        // leaves the neighbouring fields of the record alone.
        QCOMPARE(r.bands[7].bandwidth != before.bands[7].bandwidth, bandwidthDragged);
        QCOMPARE(r.crossover.hpFrequency != before.crossover.hpFrequency, !bandwidthDragged);
        QCOMPARE(r.soundOn, before.soundOn);
        QCOMPARE(r.delay, before.delay);
        QCOMPARE(r.crossover.lpFrequency, before.crossover.lpFrequency);
    }

    void lockedGraphIgnoresTheMouse()
    {
        CCFStatic graph;
        setUpGraph(graph, 2);
        const QPoint node = centreOf(graph.channelModel().nodeRect(7));
        // Hovered before the lock, so node 7 is ready to be grabbed and only the lock can stop the
        // press. Unlocked, the move by 60 pixels would raise it by 6.0 dB.
        hover(graph, node);
        dataLocked = 1;
        const DataImage before = currentImage;
        QSignalSpy changed(&graph, &CCFStatic::eqChanged);
        sendMouse(graph, QEvent::MouseButtonPress, node, Qt::LeftButton);
        sendMouse(graph, QEvent::MouseMove, node + QPoint(0, -60), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        // Compares the whole image, so a change to any channel or field is noticed, not just one
        // to band 7.
        QVERIFY(std::memcmp(&before, &currentImage, sizeof before) == 0);
    }

    // What the page forwards: bypass, the zero-gain tooltip, reset, mode.
    void pageCommands()
    {
        currentImage.outputs[2].bands[7] = { 1000, 650, 95, 0, BandPeaking };
        CCFStatic graph;
        setUpGraph(graph, 2);
        graph.SetSelectedBand(7);
        QCOMPARE(graph.selectedRow(), 7);
        // SetBypass takes the opposite sense of SetBypassFlag. False writes flat gains into the
        // data and true brings the earlier ones back, so the graph has to remember 650 in between.
        graph.SetBypass(false);
        QCOMPARE(int(currentImage.outputs[2].bands[7].gain), flatGainCode);
        QCOMPARE(graph.channelModel().handleToolTip(7), QStringLiteral("1000Hz  1.414Q  0.0dB"));
        graph.SetBypass(true);
        QCOMPARE(int(currentImage.outputs[2].bands[7].gain), 650);
        // The flag changes only what the tooltip shows: 0.0dB while it is set, and (650 - 600) /
        // 10 = 5.0dB again once it is cleared.
        graph.SetBypassFlag(true);
        QCOMPARE(graph.channelModel().handleToolTip(7), QStringLiteral("1000Hz  1.414Q  0.0dB"));
        graph.SetBypassFlag(false);
        QCOMPARE(graph.channelModel().handleToolTip(7), QStringLiteral("1000Hz  1.414Q  5.0dB"));
        graph.SetEqMode(ParametricMode, true);
        QCOMPARE(graph.channelModel().editMode(), int(ParametricMode));
        QCOMPARE(
            int(currentImage.outputs[2].bands[7].gain), int(defaultImage.outputs[2].bands[7].gain));
        // Written past the graph, as an edit made elsewhere would be. UpdateCurve(-1) then has to
        // leave no row selected while the model reports the new gain.
        currentImage.outputs[2].bands[7].gain = 700;
        graph.UpdateCurve(-1);
        QCOMPARE(graph.selectedRow(), -1);
        QCOMPARE(graph.channelModel().bandGain(7), 700);
        graph.ResetEq();
        QCOMPARE(
            int(currentImage.outputs[2].bands[7].gain), int(defaultImage.outputs[2].bands[7].gain));
    }

    void ringFollowsTheSelection()
    {
        currentImage.outputs[2].bands[7] = { 1000, 600, 95, 0, BandPeaking };
        CCFStatic graph;
        setUpGraph(graph, 2);
        Circlewidget *ring = graph.ringWidget();
        QCOMPARE(ring->geometry(), QRect(0, 0, 0, 0));
        hover(graph, QPoint(504, 130));
        // Renders the graph once, so the ring's geometry is read after a paint that knows the new
        // selection.
        graph.grab();
        // Node (496, 122, 17 x 17) with 12 pixels around it.
        QCOMPARE(ring->geometry(), QRect(484, 110, 41, 41));
        QVERIFY(ring->isAnimating());
        graph.UpdateCurve(-1);
        graph.grab();
        QCOMPARE(ring->geometry(), QRect(0, 0, 0, 0));
        // Losing the selection empties the ring's rectangle, but the check for a stopped animation
        // comes after one more frame.
        ring->nextAnimationFrame();
        QVERIFY(!ring->isAnimating());
    }

    // Half width 20: the ring grows from 5 to 20 and fades over its last steps.
    void ringAnimation()
    {
        Circlewidget ring;
        ring.setGeometry(0, 0, 41, 41);
        QList<int> radii;
        QList<int> steps;
        // Seventeen frames are one more than a full round of the radii 5 to 20, so the last
        // repeats the first. The opacity step is 20 less the radius, but at most 7: radius 13
        // gives 7, radius 14 gives 6 and radius 20 gives 0.
        for (int i = 0; i < 17; ++i) {
            ring.nextAnimationFrame();
            radii << ring.radius();
            steps << ring.opacityStep();
        }
        QCOMPARE(
            radii, (QList<int> { 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5, 6 }));
        QCOMPARE(steps, (QList<int> { 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0, 7, 7 }));
    }

    void splinePoints()
    {
        const QVector<QPointF> points { { 0, 0 }, { 10, 0 }, { 20, 10 } };
        // Each span yields its segments plus one point, both ends included, so an inner point
        // comes twice. Two spans give 4 points with one segment each and 6 with two.
        QCOMPARE(cardinalSplinePoints(points, false, 0.5, 1),
            (QVector<QPointF> { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 20, 10 } }));
        // Middle of the first span: 0.5 P0 + 0.5 P1 + 0.125 T1 - 0.125 T2 with
        // T1 = 0.5 (P1 - P0) = (5, 0) and T2 = 0.5 (P2 - P0) = (10, 5).
        const QVector<QPointF> fine = cardinalSplinePoints(points, false, 0.5, 2);
        QCOMPARE(fine.size(), 6);
        QCOMPARE(fine[1], QPointF(4.375, -0.625));
        const QPainterPath path = smoothCurvePath(points, true, 0.5, 1);
        // Move to P0, lines to P1 (once: the joint repeats it) and P2, closed back to P0.
        QCOMPARE(path.elementCount(), 4);
        QCOMPARE(QPointF(path.elementAt(2)), QPointF(20, 10));
        QCOMPARE(path.currentPosition(), QPointF(0, 0));
    }

    void logoPicture()
    {
        // A picture that cannot be loaded gives a null pixmap of size 0 x 0, so the size check
        // covers the path as well.
        const QPixmap logo(themeOutputDir + QStringLiteral("logo"));
        QCOMPARE(logo.size(), QSize(600, 160));
    }

    // The look at both scales in the three languages, linked and cascaded,
    // with the H tooltip showing the translated off text.
    // The widest tooltip of the bands at the plot's left and right edges is
    // drawn whole: its text inside its box and inside the plot the graph
    // clips to, at every scale.
    void edgeBandToolTips_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("frequency");
        for (float scale : { 1.0f, 1.35f, 1.85f }) {
            // Printed with six significant digits, so the float 1.35 gives the row name 1.35 and
            // not its inexact binary value.
            const QByteArray s = QByteArray::number(scale);
            QTest::newRow("left " + s) << scale << 0 << 20;
            QTest::newRow("right " + s) << scale << 30 << 20000;
        }
    }
    void edgeBandToolTips()
    {
        QFETCH(float, scale);
        QFETCH(int, band);
        QFETCH(int, frequency);
        uiScale = scale;
        setSkinStyle(0);
        currentImage.outputs[0].bands[band]
            = { uint16_t(frequency), 480, 0, 0, BandPeaking }; // -12.0 dB, Q 28.852
        GraphPage shown(scale);
        QWidget &page = shown.page;
        CCFStatic &graph = shown.graph;
        // Style sheet fonts reach a widget when it is polished for showing, so the text is
        // measured only after that.
        QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
        graph.SetSelectedBand(band);
        const QString tip = graph.channelModel().handleToolTip(band);
        QVERIFY(tip.contains(QStringLiteral("28.852Q  -12.0dB")));
        const QRectF box = graph.toolTipBox(band);
        // The rectangle the text takes when centred in the box. It grows past the box when the
        // text is too long, so contains also fails for a text that would be cut off.
        const QRectF text = QFontMetricsF(graph.font()).boundingRect(box, Qt::AlignCenter, tip);
        QVERIFY2(box.contains(text) && QRectF(graph.plotRect()).contains(text),
            qPrintable(QStringLiteral("text %1,%2 %3x%4 in box %5,%6 %7x%8")
                           .arg(text.x())
                           .arg(text.y())
                           .arg(text.width())
                           .arg(text.height())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())));
        // It is drawn: the tooltip's white letters show inside the box.
        const QImage image = graph.grab().toImage();
        // Cut to the image, so that pixel() is not asked for a position outside it.
        const QRect area = box.toRect() & image.rect();
        int light = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                light += QColor(image.pixel(x, y)).lightness() > 200;
        }
        QVERIFY(light > 0);
    }

    void look_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("language");
        for (float scale : { 1.0f, 1.35f, 1.6f, 1.85f }) {
            for (int language : { LanguageChinese, LanguageEnglish, LanguageJapanese }) {
                // Indexed by the language code, so the order of the names must follow the codes;
                // index 0 is unused. look() picks its file name from the same list.
                const char *names[] = { "", "en", "zh", "ja" };
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(scale).arg(names[language])))
                    << scale << language;
            }
        }
    }
    void look()
    {
        QFETCH(float, scale);
        QFETCH(int, language);
        uiScale = scale;
        setSkinStyle(0);
        // The language is chosen before the page is built, and the tooltip is later compared with
        // the translation in force.
        SetLanguage::instance()->ChangeLanguage(language);
        cascadePresent = 1;
        // Links channel 0 with channel 12, the first of the second unit, so the picture shows a
        // group that spans both units.
        outputLinkGroups[0] = outputLinkGroups[12] = 1;
        curveShown[3] = curveShown[12] = curveShown[14] = 1;
        OutputRecord &r = currentImage.outputs[0];
        r.bands[5] = { 60, 680, 60, 0, BandPeaking };
        r.bands[18] = { 2500, 545, 120, 0, BandPeaking };
        // With the slope off, the H node's tooltip is the translated word for off instead of
        // numbers.
        r.crossover.hpSlope = slopeCodeOff;
        currentImage.outputs[12].bands[12].gain = 660;

        GraphPage shown(scale);
        QWidget &page = shown.page;
        CCFStatic &graph = shown.graph;
        QVERIFY(QTest::qWaitForWindowExposed(&page, slowMachineLimitMs));
        hover(graph, centreOf(graph.channelModel().nodeRect(EQFilter::highPassRow)));
        QCOMPARE(graph.selectedRow(), int(EQFilter::highPassRow));
        const QImage image = page.grab().toImage();

        // The page's skin colour shows round the plot, not a native white.
        const QColor background(QStringLiteral("#12171b"));
        QCOMPARE(image.pixelColor(2, 2).rgb(), background.rgb());
        QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3).rgb(), background.rgb());
        // Texts fit: the tooltip in its box, the last frequency label inside
        // the graph, the gain labels left of the plot.
        const QString tip = graph.channelModel().handleToolTip(EQFilter::highPassRow);
        // translate returns the source text when no translation is loaded for it, so the same line
        // also holds for Chinese.
        QCOMPARE(tip, QCoreApplication::translate("EQFilter", "关闭"));
        const QFontMetrics fm(graph.font());
        const QRectF box = graph.toolTipBox(EQFilter::highPassRow);
        QVERIFY(fm.horizontalAdvance(tip) <= box.width());
        QVERIFY(graph.rect().contains(box.toRect()));
        // The label starts 12 scaled pixels left of the 40 kHz position, which is counted from the
        // plot's left edge at 40 scaled pixels.
        const int x40k = int(40 * scale + freqToXF(40000, graph.plotRect().width()) - 12 * scale);
        QVERIFY(x40k + fm.horizontalAdvance(QStringLiteral("40K")) <= graph.width());
        // The gain labels start at 15 scaled pixels and must end before the plot: at scale 1 this
        // leaves 40 - 15 = 25 pixels for -12.
        QVERIFY(int(15 * scale) + fm.horizontalAdvance(QStringLiteral("-12"))
            <= graph.plotRect().left());

        // Empty when the variable is not set, and then no file is written. The directory must
        // already exist: save does not create it and the check would fail.
        const QString dir = qEnvironmentVariable("TONALYX_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            const char *names[] = { "", "en", "zh", "ja" };
            const QString file
                = QStringLiteral("%1/eq-graph-%2-%3.png")
                      .arg(dir, QString::number(scale), QLatin1String(names[language]));
            QVERIFY(image.save(file));
        }
        // Language and style sheet belong to the whole application and outlive the page, so they
        // are put back for what runs next.
        SetLanguage::instance()->ChangeLanguage(LanguageChinese);
        qApp->setStyleSheet(QString());
    }
};

// The include after this line must follow the class: a Q_OBJECT class declared in a source file
// needs its generated code compiled in the same file.
TONALYX_TEST_MAIN(TestCcfStatic)
#include "tst_ccfstatic.moc"
