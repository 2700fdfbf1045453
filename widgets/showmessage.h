#pragma once
// The one way every layer asks the user something or tells them something:
// the application installs its own message box behind showMessage at start-up,
// so that the widgets can ask without knowing the application's dialogs.

#include <QString>

// Title and icon of the box. Held as an int: any other value is a kind too.
enum MessageKind : int
{
    MessageWarning = 1, // any kind without a look of its own shows as a warning
    MessageTips = 2,
    MessageError = 3,
    MessageUpgradeFailed = 4,
    MessageUpgradeDone = 5,
    MessageLinkLost = 6,
    MessageConnectFailed = 7,
};

// The buttons offered; any other value offers none.
enum MessageButtons : int
{
    ButtonsOk = 0,
    ButtonsOkCancel = 1,
    ButtonsIgnoreCancelOk = 3,
    ButtonsYesNo = 4,
    ButtonsClearConfirm = 5, // three-way
    ButtonsQuit = 6,
    ButtonsNone = 7,
    ButtonsTweeterProtect = 8,
    ButtonsSaveRecall = 9, // three-way
    ButtonsMuteUnmute = 10, // three-way
    ButtonsIgnoreRestore = 11, // three-way; Return and Enter ignore
    ButtonsOkCancelPlain = 16,
};

// The answers of the three-way sets, by the button clicked.
enum MessageChoice
{
    ChoiceSkipOrClosed = 0, // also the close button, Escape and the auto-close
    ChoiceCancel = 1,
    ChoiceNext = 2, // also Return and Enter
};

// How long a passing notice (ButtonsNone) stays before it closes itself, in ms.
constexpr int noticeCloseMs = 2200;

// Returns a MessageChoice for the three-way button sets, and for every other set 1
// when confirmed and 0 otherwise. An autoCloseMs above 0 closes the box after
// that time. Without an installed box nothing is shown and 0 is returned.
int showMessage(const QString &text, int kind, int buttonSet, int autoCloseMs);

using MessageBoxFunction = int (*)(const QString &text, int kind, int buttonSet, int autoCloseMs);
void installMessageBox(MessageBoxFunction box);
