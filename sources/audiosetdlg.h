#pragma once
// The main-source panel of the home page's single-zone layout. The panel is
// blank until its source buttons and attenuation are built; its refreshes
// have nothing to show yet.

#include <QDialog>

class AudioSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AudioSetDlg(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateData() { }
    void SelectSource(int code) { Q_UNUSED(code) }
};
