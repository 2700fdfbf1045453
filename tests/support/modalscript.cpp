/*
 * A 5 ms timer drives the answers, because the event loop of a blocking dialog still fires it
 * while the flow under test waits. Each tick handles at most the one active modal window.
 */
#include "modalscript.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

ModalScript::ModalScript()
{
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [this] { answer(); });
    poll.start();
}

void ModalScript::answer()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        return;
    if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
        dialogFolders << dialog->directory().absolutePath();
        // An exhausted queue cancels the dialog just as an empty path does.
        const QString path = paths.isEmpty() ? QString() : paths.takeFirst();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog declares accept() protected, so the call goes through QDialog; being
        // virtual, it still runs the file dialog's own accept().
        static_cast<QDialog *>(dialog)->accept();
    } else if (auto *label = w->findChild<QLabel *>(QStringLiteral("QMSG_content"))) {
        messages << label->text();
        auto *yes = w->findChild<QPushButton *>(QStringLiteral("QB_next"));
        if (confirm && yes && !yes->isHidden())
            yes->click();
        else
            w->close();
    }
}
