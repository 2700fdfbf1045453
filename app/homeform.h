#pragma once
// The home page, page 0 of the main window. The page is blank until its
// source, preset and sound-effect panels are built; its refresh operations
// are the ones the main window calls and have nothing to show yet.

#include <QWidget>

class HomeForm : public QWidget
{
    Q_OBJECT
public:
    explicit HomeForm(QWidget *parent = nullptr);

    void UpdateData() { }
    void UpdateZoneMode() { }
    void UpdateMainSourceLamp() { }
    void UpdateMixSourceLamp() { }
    void retranslateUi() { }

public slots:
    void Slot_update_focus_PG() { }
};
