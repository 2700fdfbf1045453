/*
 * Plays a left-button drag with synthetic events and compares the window's position before and
 * after.
 */
#include "dragprobe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

DragResult dragWindow(QWidget *window, const QPoint &press, const QPoint &offset)
{
    const QPoint start = window->pos();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to = press + offset;
    // The held button is given in the buttons argument; a move has none of its own.
    QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    if (window->pos() == start)
        return DragResult::Stayed;
    // Offset (40, 30) must take (100, 100) to (140, 130).
    return window->pos() == start + offset ? DragResult::Moved : DragResult::MovedElsewhere;
}
