#pragma once
// The zone-2 panel of the home page's multi-zone layout. The panel is blank
// until its volume, source and channel strip are built; its refreshes have
// nothing to show yet.

#include <QDialog>

class Zone2InputSource : public QDialog
{
    Q_OBJECT
public:
    explicit Zone2InputSource(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateData() { }
    void UpdateSourceStyle() { }
    void UpdateCascadeView() { }
};
