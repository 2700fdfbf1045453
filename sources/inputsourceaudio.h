#pragma once
// The zone-1 panel of the home page's multi-zone layout. The panel is blank
// until its volume, sources and channel strip are built; its refreshes have
// nothing to show yet.

#include <QDialog>

class InputSourceAudio : public QDialog
{
    Q_OBJECT
public:
    explicit InputSourceAudio(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateData() { }
    void SelectMainSource(int code) { Q_UNUSED(code) }
    void UpdateSourceStyle() { }
    void UpdateCascadeView() { }
};
