#pragma once
// One Hi-level input row of the sensitivity dialog: its label and a toggle
// that is checked while the input is at 50 Vpp.

#include <QWidget>

namespace Ui {
class SensitivityForm;
}

class SensitivityForm : public QWidget
{
    Q_OBJECT
public:
    explicit SensitivityForm(QWidget *parent = nullptr);
    ~SensitivityForm() override;

    void setRow(int row);
    // Which unit the row shows: the first (master) or the cascaded one.
    void setMasterMode(bool master);
    void updateState();
    void updateText();
    // The row's toggle, which Tab reaches.
    QWidget *toggle() const;

private slots:
    void on_QBtn_LMD_clicked();

private:
    void updateLabel();

    Ui::SensitivityForm *ui;
    int row = 0;
    bool master = true;
};
