#pragma once
// The window flags every dialog and message box of the application shares.

#include <Qt>

// A frameless window of the dialog type: the skin draws its title band, and
// no hint asks a window manager for a title bar of its own. Given a parent,
// the dialog belongs to the parent's window: it is a transient of it, opens
// centred over it, and a task bar lists only that window.
constexpr Qt::WindowFlags dialogWindowFlags
    = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
