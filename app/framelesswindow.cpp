/*
 * Lets the user move, resize and maximise a frameless window by filtering its mouse events. A
 * press decides which gesture starts, moves carry it out and a release ends it, with resizeEdge
 * linking the steps. On Wayland the press offers the gesture to the compositor first. Maximising
 * is done by setting the geometry and keeping a flag, not through the window system's own state,
 * and setMaximised signals each change of that flag.
 */
#include "app/framelesswindow.h"

#include "app/framerules.h"
#include "device/globaldata.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Wayland does not let a window place itself: the compositor moves and
// resizes it on request.
bool compositorMovesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The corner has no case of its own: it takes the default, bottom and right together, matching the
// corner that resizeTo moves.
Qt::Edges qtEdges(int edge)
{
    switch (edge) {
    case EdgeTop:
        return Qt::TopEdge;
    case EdgeBottom:
        return Qt::BottomEdge;
    case EdgeLeft:
        return Qt::LeftEdge;
    case EdgeRight:
        return Qt::RightEdge;
    default:
        return Qt::BottomEdge | Qt::RightEdge;
    }
}

Qt::CursorShape cursorOf(int edge)
{
    switch (edge) {
    case EdgeCorner:
        return Qt::SizeFDiagCursor;
    case EdgeLeft:
    case EdgeRight:
        return Qt::SizeHorCursor;
    case EdgeTop:
    case EdgeBottom:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The window's cursor at the screen's top row ends a drag by maximising.
constexpr int maximiseAtTopY = 3;
// A restored window comes back this far above the cursor.
constexpr int restoreBelowTop = 2;

} // namespace

FramelessWindow::FramelessWindow(QWidget *window)
    : QObject(window)
    , window(window)
    , normalGeometry(window->geometry())
    , resizeEdge(EdgeNone)
{
    window->setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    // The edge cursor follows the mouse without a pressed button.
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePress(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        mouseRelease();
        break;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClick(static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    // The window's own handlers still see every event.
    return false;
}

bool FramelessWindow::updateResizeCursor(const QPoint &global)
{
    const QPoint tl = window->mapToGlobal(window->rect().topLeft());
    const QPoint br = window->mapToGlobal(window->rect().bottomRight());
    resizeEdge = resizeEdgeAt(global, tl, br, uiScale);
    window->setCursor(cursorOf(resizeEdge));
    return resizeEdge != EdgeNone;
}

void FramelessWindow::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (inDragBand(event->pos(), window->width(), uiScale)) {
        dragStepCount = 0;
        dragging = true;
        pressWindowPos = window->pos();
        pressPoint = event->globalPos();
        // Keeps the cursor at the same relative place when a drag restores a maximised window.
        // With a minimum width of 1000 and a press at x 960 on a 1920 wide area, the offset is 500
        // and the window returns at x 460.
        restoreOffset
            = int(window->minimumWidth() * pressPoint.x() / qreal(availableArea().width()));
        event->accept();
        QWindow *handle = window->windowHandle();
        // When the compositor accepts the move, the drag is no longer followed here; if it
        // declines, mouseMove moves the window by hand.
        if (compositorMovesWindows() && handle && handle->startSystemMove())
            dragging = false;
    }
    if (!maximised && updateResizeCursor(event->globalPos())) {
        resizing = true;
        QWindow *handle = window->windowHandle();
        if (compositorMovesWindows() && handle && handle->startSystemResize(qtEdges(resizeEdge)))
            resizing = false;
        else
            window->grabMouse();
    }
}

void FramelessWindow::resizeTo(const QPoint &global)
{
    QPoint tl = window->mapToGlobal(window->rect().topLeft());
    QPoint br = window->mapToGlobal(window->rect().bottomRight());
    switch (resizeEdge) {
    case EdgeTop:
        // The top and left edges stop at the minimum size here. setGeometry would limit the size
        // but keep the moved corner, so the whole window would shift. For the other edges that
        // limit is enough, as their top left corner stays put.
        if (br.y() - global.y() > window->minimumHeight())
            tl.setY(global.y());
        break;
    case EdgeLeft:
        if (br.x() - global.x() > window->minimumWidth())
            tl.setX(global.x());
        break;
    case EdgeBottom:
        // QRect counts its last row as inside, so a cursor at y 500 makes 499 the bottom row.
        br.setY(global.y() - 1);
        break;
    case EdgeRight:
        br.setX(global.x() - 1);
        break;
    case EdgeCorner:
        br = global - QPoint(1, 1);
        break;
    default:
        break;
    }
    window->setGeometry(QRect(tl, br));
}

void FramelessWindow::mouseMove(QMouseEvent *event)
{
    const QPoint global = event->globalPos();
    if (!maximised) {
        // The edge chosen at the press holds for the whole resize; looking it up again on each
        // move could lose it when the cursor runs ahead.
        if (resizing && resizeEdge != EdgeNone)
            resizeTo(global);
        else if (!resizing)
            updateResizeCursor(global);
    }
    // The count leaves 0 once this drag has maximised the window. Without it, the next move of the
    // same drag would restore the window at once.
    if (dragging && dragStepCount == 0) {
        if (event->buttons() != Qt::NoButton && maximised) {
            window->resize(window->minimumSize());
            const QPoint restored(pressPoint.x() - restoreOffset, pressPoint.y() - restoreBelowTop);
            window->move(restored);
            // Later moves add the distance from the press point to this new start.
            pressWindowPos = restored;
            // Only the flag changes: toggleMaximised would put back normalGeometry and take the
            // window away from the cursor.
            setMaximised(false);
        } else {
            window->move(pressWindowPos + (global - pressPoint));
        }
    }
    if (dragging && global.y() <= maximiseAtTopY && dragStepCount == 0) {
        toggleMaximised();
        ++dragStepCount;
    }
}

void FramelessWindow::mouseRelease()
{
    dragging = false;
    resizing = false;
    if (resizeEdge != EdgeNone) {
        window->releaseMouse();
        window->setCursor(Qt::ArrowCursor);
    }
}

void FramelessWindow::mouseDoubleClick(QMouseEvent *event)
{
    if (inTitleBand(event->pos().y(), uiScale))
        toggleMaximised();
}

void FramelessWindow::toggleMaximised()
{
    if (maximised) {
        window->setGeometry(normalGeometry);
    } else {
        // Saved before the window grows, as it is what the next toggle restores.
        normalGeometry = window->geometry();
        window->setGeometry(availableArea());
    }
    // The flag flips after the geometry is set, so slots of maximisedChanged find the window at
    // its new size.
    setMaximised(!maximised);
}

void FramelessWindow::setMaximised(bool on)
{
    maximised = on;
    emit maximisedChanged(on);
}
