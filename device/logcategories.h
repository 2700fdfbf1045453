#pragma once
// Logging categories of the application. Debug and info lines are quiet unless
// enabled, e.g. QT_LOGGING_RULES="tonalyx.*.debug=true"; warnings show.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLink) // tonalyx.link: frames, replies, sequences
Q_DECLARE_LOGGING_CATEGORY(lcHid) // tonalyx.hid: devices, opening, claims
Q_DECLARE_LOGGING_CATEGORY(lcUi) // tonalyx.ui: widgets, pages, windows
