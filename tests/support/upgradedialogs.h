#pragma once
// The firmware update's dialogs answered from the event loop as a user who
// goes through with it, for the tests that run the update from the window's
// options menu.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class OptionsMenuBtn;
class QAction;
class UpgradeProcessDlg;

// The options menu's entry "固件更新"; null when the menu has none.
QAction *upgradeEntry(OptionsMenuBtn *button);

// While it polls: presses the update dialog's button once, hands the
// progress to onProgress while it shows, and notes the text of every other
// box, calls onMessage, then answers the confirmation yes and closes the
// rest. Every step runs from the event loop: a step that opens a modal
// window must not hold up the poll that answers it.
class UpgradeDialogDriver : public QObject
{
public:
    std::function<void(UpgradeProcessDlg *)> onProgress;
    std::function<void()> onMessage;
    QStringList messages;

    UpgradeDialogDriver();
    void start() { poll.start(5); }
    void stop() { poll.stop(); }

private:
    void step();

    QTimer poll;
    bool pressed = false;
    QPointer<QWidget> answered;
};
