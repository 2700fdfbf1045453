#include "app/sessionendwatcher.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int watchedSignals[] = { SIGTERM, SIGHUP, SIGINT };

// The handler may only write to a descriptor, and must never block on it;
// the GUI thread reads it.
int wakeFds[2] = { -1, -1 };

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SessionEndWatcher::onWake);
    struct sigaction action = {};
    action.sa_handler = &SessionEndWatcher::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : watchedSignals)
        ::sigaction(number, &action, nullptr);
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (!notifier)
        return;
    for (int number : watchedSignals)
        ::signal(number, SIG_DFL);
    delete notifier;
    ::close(wakeFds[0]);
    ::close(wakeFds[1]);
    wakeFds[0] = wakeFds[1] = -1;
}

void SessionEndWatcher::onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}

void SessionEndWatcher::onWake()
{
    char byte;
    if (::read(wakeFds[1], &byte, 1) <= 0)
        return;
    QCoreApplication::quit();
    // quit() ends Qt's event loops only. The desktop's file dialog runs its
    // toolkit's own loop until the dialog is hidden, so every modal dialog
    // is hidden too; what follows its exec() then sees the quit.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isModal() && dialog->isVisible())
            dialog->hide();
    }
}
