#include "modalanswerer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

void answerNextModal(std::function<void(QWidget *)> action, int timeoutMs)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, action, started, timeoutMs] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            w = QApplication::activePopupWidget();
        if (w) {
            poll->deleteLater();
            poll->stop();
            action(w);
        } else if (started->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(5);
}
