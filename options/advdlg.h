#pragma once
// The noise-gate switch of the first unit.

#include "options/optiondialog.h"

namespace Ui {
class AdvDlg;
}

class AdvDlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit AdvDlg(QWidget *parent = nullptr);
    ~AdvDlg() override;

private slots:
    void on_QBtn_Noise_clicked();
    void on_QB_CloseDlg_clicked() { close(); }

private:
    Ui::AdvDlg *ui;
};
