#pragma once
// The preset name dialog: asks for the name under which the current setting
// is stored in a device preset slot. A slot name is at most 13 GBK bytes
// followed by zeros; the field never holds more, nor a character GBK
// cannot store, while the user types.

#include <QDialog>

namespace Ui {
class SaveDlg;
}

class SaveDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SaveDlg(QWidget *parent = nullptr);
    ~SaveDlg() override;

    // Prepares the dialog for slot 1 to 6, prefilled with its stored name.
    void setSlot(int slot);

    // The accepted name, trimmed; savePresetName holds its GBK form.
    QString mName;

public slots:
    void SLOT_CheckEditLimit(const QString &str);
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void on_QB_CloseDlg_clicked();

private:
    Ui::SaveDlg *ui;
    QString mEditText;
};
