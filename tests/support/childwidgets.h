#pragma once
// The named widgets of a dialog or window as the tests reach them.

#include <QAbstractButton>
#include <QWidget>

// The child of w named name; a test that does not find it stops.
template <class T = QWidget> T *child(const QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// A click as the button reports it; the switch pictures may be absent.
inline void click(QWidget *w)
{
    qobject_cast<QAbstractButton *>(w)->click();
}
