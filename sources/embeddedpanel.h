#pragma once
// What the home page's source panels share as dialogs living inside their
// page: their window flags and the background they paint themselves.

#include <Qt>

class QPainter;
class QWidget;

// Frameless with system-menu, minimise and maximise hints and no window type,
// so that the dialog lives inside its parent like a plain widget.
constexpr Qt::WindowFlags embeddedPanelFlags
    = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;

// Fills the panel's whole rectangle with a rounded rectangle of the panel
// colour, without pen, at an absolute radius; the painter keeps no pen.
void paintPanelBackground(QPainter &painter, const QWidget *panel);
