#pragma once
// The password dialog of the tuning-data lock. Opened unlocked it locks the
// data with a six-character password; opened locked it unlocks with the
// matching password, or ends the lock by clearing the locked data after the
// user confirms. The entry is never logged, shown or stored elsewhere.

#include "options/optiondialog.h"

namespace Ui {
class EncryPwd_Dlg;
}

class EncryPwd_Dlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit EncryPwd_Dlg(QWidget *parent = nullptr);
    ~EncryPwd_Dlg() override;

public slots:
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void on_QB_CloseDlg_clicked() { reject(); }

signals:
    // Clearing the locked data dissolved every link group.
    void linksCleared();

private:
    Ui::EncryPwd_Dlg *ui;
};
