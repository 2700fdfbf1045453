/*
 * An event filter on each watched widget counts its style changes, per widget and in total.
 */
#include "stylechanges.h"

#include <QEvent>
#include <QWidget>

StyleChangeCounter::StyleChangeCounter(const QList<QWidget *> &watched)
{
    for (QWidget *w : watched) {
        // Polishing comes before the filter is installed, so that its own events are not counted.
        w->ensurePolished();
        mCounts.insert(w, 0);
        w->installEventFilter(this);
    }
}

int StyleChangeCounter::count(QWidget *widget) const
{
    return mCounts.value(widget);
}

int StyleChangeCounter::total() const
{
    int sum = 0;
    for (int n : mCounts)
        sum += n;
    return sum;
}

bool StyleChangeCounter::eventFilter(QObject *watched, QEvent *event)
{
    // The contains() test keeps operator[] from adding an entry for an unwatched object.
    if (event->type() == QEvent::StyleChange && mCounts.contains(watched))
        ++mCounts[watched];
    return QObject::eventFilter(watched, event);
}
