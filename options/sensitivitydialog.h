#pragma once
// The sensitivity of the 12 Hi-level inputs of one unit; with a second unit
// cascaded a switch chooses which unit the rows show. Every click writes the
// unit's system block at once.

#include "options/optiondialog.h"

#include <QVector>

class SensitivityForm;

namespace Ui {
class SensitivityDialog;
}

class SensitivityDialog : public OptionDialog
{
    Q_OBJECT
public:
    explicit SensitivityDialog(QWidget *parent = nullptr);
    ~SensitivityDialog() override;

    void buildRows();
    // Shows the unit switch only with a second unit and brings every row in
    // line with the data model.
    void UpdateData();

private slots:
    void on_QB_CloseDlg_clicked() { close(); }
    void on_QBtn_switch_MS_clicked();

private:
    void showUnit();

    Ui::SensitivityDialog *ui;
    QVector<SensitivityForm *> rows;
};
