#pragma once
// The modal windows of the preset panel's flows, answered as a user would.

#include "modalanswerer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the modal windows as they open, one step each: a button of that
// text is clicked, "name:<text>" names the preset in the name dialog,
// "type:<text>" types it where the focus is and presses Return. Notes
// the text of every message box.
class ModalSteps : public QObject
{
public:
    ModalSteps()
    {
        connect(&poll, &QTimer::timeout, this, [this] { answer(); });
        poll.start(5);
    }
    QStringList steps;
    QStringList messages;

private:
    void answer()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == last)
            return;
        last = w;
        if (auto *label = w->findChild<QLabel *>(QStringLiteral("QMSG_content")))
            messages << label->text();
        const QString step = steps.isEmpty() ? QString() : steps.takeFirst();
        if (step.startsWith("type:")) {
            typeAtFocus(w, step.mid(5));
            return;
        }
        if (step.startsWith("name:")) {
            w->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"))->setText(step.mid(5));
            w->findChild<QPushButton *>(QStringLiteral("QB_next"))->click();
            return;
        }
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!step.isEmpty() && b->isVisible() && b->text() == step) {
                b->click();
                return;
            }
        }
        w->close();
    }
    QTimer poll;
    QPointer<QWidget> last;
};
