#pragma once
// What a test of a page, panel or dialog shown in the application's shell
// shares with the window tests: the shell set up, the small waits, and the
// message boxes noted.

#include "slowmachine.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// Chinese UI, default skin, the application's message box, no quit on the
// last window closed, and the runtime folder of the device claim in place.
void prepareShellTest();
// The texts in language (a LanguageCode) and the default skin at scale, as
// the application shows them after the user chose both.
void showInLanguageAtScale(int language, float scale);

// Spins the event loop until done() or the time-out; returns done().
bool waitFor(const std::function<bool()> &done, int timeoutMs = slowMachineLimitMs);
// An 8-bit name field up to its first zero byte, at most 16 bytes.
QString fieldText(const char *field);

// Notes the text of every message box that opens while it lives, and closes it.
class MessageCatcher : public QObject
{
public:
    MessageCatcher();
    QStringList texts;

private:
    QTimer poll;
};
