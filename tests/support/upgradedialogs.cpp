/*
 * Clicks through the firmware update's modal windows from a timer. Each tick looks only at the
 * active modal widget and branches on its type, so the order in which the windows appear drives
 * it. Clicks and closes are queued, so the tick has returned before a window they open starts its
 * own event loop.
 */
#include "upgradedialogs.h"

#include "app/optionsmenubtn.h"
#include "options/upgradedlg.h"
#include "options/upgradeprocessdlg.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

QAction *upgradeEntry(OptionsMenuBtn *button)
{
    for (QAction *a : button->menu()->actions())
        if (a->text() == QStringLiteral("固件更新"))
            return a;
    return nullptr;
}

UpgradeDialogDriver::UpgradeDialogDriver()
{
    connect(&poll, &QTimer::timeout, this, &UpgradeDialogDriver::step);
}

void UpgradeDialogDriver::step()
{
    QWidget *w = QApplication::activeModalWidget();
    if (auto *d = qobject_cast<UpgradeDlg *>(w)) {
        if (!pressed) {
            pressed = true;
            QMetaObject::invokeMethod(
                d->findChild<QPushButton *>("QButton_Upgrade"), "click", Qt::QueuedConnection);
        }
    } else if (auto *p = qobject_cast<UpgradeProcessDlg *>(w)) {
        if (onProgress)
            onProgress(p);
    } else if (w && w != answered) {
        // Set before onMessage runs, so a later tick that finds the same box still open neither
        // notes nor answers it again.
        answered = w;
        if (auto *label = w->findChild<QLabel *>(QStringLiteral("QMSG_content"))) {
            messages << label->text();
            if (onMessage)
                onMessage();
            // The confirmation is answered yes, every other box closed.
            auto *yes = w->findChild<QPushButton *>(QStringLiteral("QB_next"));
            if (yes && !yes->isHidden())
                QMetaObject::invokeMethod(yes, "click", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        }
    }
}
