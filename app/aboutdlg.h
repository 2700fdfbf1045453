#pragma once
// The About box: the device family's model (with the linked device's serial
// when it belongs to the model), the program's and the device's versions.
// Built anew each time it opens, so it shows the current values.

#include <QDialog>

namespace Ui {
class AboutDlg;
}

class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget *parent = nullptr);
    ~AboutDlg() override;

    QString modelLine() const;
    QString softwareLine() const;
    QString deviceLine() const;

private slots:
    void on_QB_CloseDlg_clicked();

private:
    void fillVersionInfo();

    Ui::AboutDlg *ui;
};
