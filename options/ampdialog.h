#pragma once
// The built-in amplifier switch (first unit only). Its pictures are the
// other way round from the other option switches: "open" while off.

#include "options/optiondialog.h"

namespace Ui {
class AMPDialog;
}

class AMPDialog : public OptionDialog
{
    Q_OBJECT
public:
    explicit AMPDialog(QWidget *parent = nullptr);
    ~AMPDialog() override;

private slots:
    void on_QBtn_NoiseSwitch_clicked();
    void on_QB_CloseDlg_clicked() { close(); }

private:
    Ui::AMPDialog *ui;
};
