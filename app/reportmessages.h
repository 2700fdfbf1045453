#pragma once
// What the window tells the user when the device link reports: the message
// box's text, kind, buttons and auto-close for each report.

#include "app/devicelink.h"
#include "widgets/showmessage.h"

#include <QString>

struct ReportMessage
{
    QString text; // in the UI language, the report's detail in place
    MessageKind kind;
    MessageButtons buttons;
    int autoCloseMs;
};

// The message of a report, its detail (a device path, a slot, a firmware
// version, as the link gave it) where the text names it.
ReportMessage reportMessage(DeviceLink::Report report, const QString &detail);
