#pragma once
// The rounded background the panels of the EQ page paint behind their
// children.

class QWidget;

void paintPanelBackground(QWidget *panel);
