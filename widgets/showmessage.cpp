/*
 * Forwards each message to one installed function pointer and returns its answer.
 */
#include "widgets/showmessage.h"

#include "device/logcategories.h"

namespace {
MessageBoxFunction installedBox = nullptr;
}

void installMessageBox(MessageBoxFunction box)
{
    // Replaces the box before it; null uninstalls it.
    installedBox = box;
}

int showMessage(const QString &text, int kind, int buttonSet, int autoCloseMs)
{
    if (!installedBox) {
        qCWarning(lcUi) << "no message box installed, not shown:" << text;
        return 0;
    }
    return installedBox(text, kind, buttonSet, autoCloseMs);
}
