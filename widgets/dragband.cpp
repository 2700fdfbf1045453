/*
 * Filters the window's mouse events to drag it by its top band. A left press in the band either
 * hands the move to the Wayland compositor or records an offset that later moves subtract from the
 * pointer's position.
 */
#include "widgets/dragband.h"

#include "device/globaldata.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

DragBand::DragBand(QWidget *window, int designHeight, bool scaled)
    : QObject(window)
    , mWindow(window)
    , mDesignHeight(designHeight)
    , mScaled(scaled)
{
    // The window is also the parent, so the filter is deleted along with it.
    window->installEventFilter(this);
}

int DragBand::bandHeight() const
{
    // A height of 25 at scale 1.5 gives 37, so rows 0 to 36 belong to the band.
    return mScaled ? int(mDesignHeight * uiScale) : mDesignHeight;
}

bool DragBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mWindow)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || mouse->pos().y() >= bandHeight())
            return false;
        // Wayland places windows itself: the compositor moves it on request.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
            && mWindow->windowHandle() && mWindow->windowHandle()->startSystemMove())
            return true;
        mDragging = true;
        // Pressed at (500, 300) with the window at (400, 290), the offset is (100, 10); a move to
        // (520, 310) then puts the window at (420, 300).
        mDragOffset = mouse->globalPos() - mWindow->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!mDragging || mouse->buttons() == Qt::NoButton)
            return false;
        mWindow->move(mouse->globalPos() - mDragOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        mDragging = false;
        // Passed on, so the dialog still handles its own releases.
        return false;
    default:
        return false;
    }
}
