#include "modalanswerer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <memory>

QPointer<QTimer> answerNextModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, action, started, timeoutMs] {
        // Past its time the poll acts no more, also when its last tick came
        // late: a box of the next test is not this one's.
        const bool expired = started->elapsed() > timeoutMs;
        QWidget *w = expired ? nullptr : QApplication::activeModalWidget();
        if (!expired && !w)
            w = QApplication::activePopupWidget();
        if (w || expired) {
            poll->stop();
            poll->deleteLater();
        }
        if (w)
            action(w);
    });
    poll->start(5);
    return poll;
}

void typeAtFocus(QWidget *window, const QString &text)
{
    // Not qWaitForWindowActive: a dialog's window counts as active as soon as
    // the main window it belongs to is, before the dialog has the keys.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); },
            slowMachineLimitMs))
        return;
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClicks(focus, text);
    // A key may have closed the window and taken the focus with it.
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
}
