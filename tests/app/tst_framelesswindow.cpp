// The frame helper on a window of its own: edge resize within the minimum
// size, and maximise and restore told by its signal.

#include "app/framelesswindow.h"
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// Each test drives a real shown window through synthetic mouse events and reads back its size, its
// cursor and the frame's signal. The window and its frame are built anew for every data row, so no
// row starts from the size the last one left.
class TestFramelessWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void edgeResize_data();
    void edgeResize();
    void maximiseTold();

private:
    void send(QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons);

    QWidget *window = nullptr;
    FramelessWindow *frame = nullptr;
};

// At scale 1.0 the window covers pixels 100 to 399 across and 100 to 299 down, which the expected
// sizes below are worked out from. It starts 100 by 50 above its minimum, so there is room to
// shrink it.
void TestFramelessWindow::init()
{
    uiScale = 1.0f;
    window = new QWidget;
    window->setMinimumSize(200, 150);
    window->setGeometry(100, 100, 300, 200);
    frame = new FramelessWindow(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, slowMachineLimitMs));
}

void TestFramelessWindow::cleanup()
{
    delete window;
    window = nullptr;
}

// The global position is taken from where the window stands at the time of the call, so local is
// relative to a window that an earlier event may have moved. A move names no button of its own, as
// in Qt's events; buttons is what is held after the event, hence none for a release.
void TestFramelessWindow::send(QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, local, window->mapToGlobal(local),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(window, &e);
}

void TestFramelessWindow::edgeResize_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QSize>("size");
    // The bottom and right edges follow the cursor less one pixel, the top
    // and left edges the cursor itself.
    QTest::newRow("bottom-right corner") << QPoint(297, 197) << QPoint(20, 10) << QSize(317, 207);
    QTest::newRow("right edge") << QPoint(299, 100) << QPoint(30, 10) << QSize(329, 200);
    QTest::newRow("bottom edge") << QPoint(150, 199) << QPoint(10, 25) << QSize(300, 224);
    // The cursor goes to -39 in the window, 61 on the screen. The right edge stays at 399, so the
    // width is 399 - 61 + 1 = 339.
    QTest::newRow("left edge") << QPoint(1, 100) << QPoint(-40, 0) << QSize(339, 200);
    QTest::newRow("top edge") << QPoint(150, 1) << QPoint(0, 30) << QSize(300, 169);
    // The top would come to 161 and leave a height of 139, under the minimum of 150. The size then
    // stays at 200 rather than stopping at 150.
    QTest::newRow("top edge past the minimum")
        << QPoint(150, 1) << QPoint(0, 60) << QSize(300, 200);
    QTest::newRow("inside") << QPoint(150, 100) << QPoint(30, 30) << QSize(300, 200);
}

void TestFramelessWindow::edgeResize()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, moveBy);
    QFETCH(QSize, size);
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(QEvent::MouseMove, press + moveBy, Qt::LeftButton);
    // After a drag of the left or top edge the window has moved, so this release lies elsewhere on
    // the screen than the move did. The size must come from the move alone.
    send(QEvent::MouseButtonRelease, press + moveBy, Qt::NoButton);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestFramelessWindow::maximiseTold()
{
    QSignalSpy told(frame, &FramelessWindow::maximisedChanged);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 30));
    QVERIFY(frame->isMaximised());
    QCOMPARE(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    // A drag restores the window at its minimum size.
    send(QEvent::MouseButtonPress, QPoint(150, 30), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(160, 40), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(160, 40), Qt::NoButton);
    QVERIFY(!frame->isMaximised());
    QCOMPARE(window->size(), window->minimumSize());
    // The drag made the minimum size the one to restore to, so maximising and restoring again
    // gives that and not the first 300 x 200. The four signals are the double click, the drag and
    // these two calls.
    frame->toggleMaximised();
    frame->toggleMaximised();
    QCOMPARE(window->geometry().size(), window->minimumSize());
    QCOMPARE(told.count(), 4);
    QCOMPARE(told.at(0).first().toBool(), true);
    QCOMPARE(told.at(1).first().toBool(), false);
}

TONALYX_TEST_MAIN(TestFramelessWindow)
#include "tst_framelesswindow.moc"
