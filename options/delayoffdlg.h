#pragma once
// The shutdown delay of the first unit in whole seconds, 0 to 255: a spin
// box, a slider and two repeating step buttons kept in step with the byte.
// The main window's wheel handling steps it while its spin box has the
// focus.

#include "options/optiondialog.h"

class QSpinBox;

namespace Ui {
class DelayOFFDlg;
}

class DelayOFFDlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit DelayOFFDlg(QWidget *parent = nullptr);
    ~DelayOFFDlg() override;

    void stepUp();
    void stepDown();
    QSpinBox *spinBox() const;

private slots:
    void on_QB_CloseDlg_clicked() { close(); }
    void On_Spin_Changed(int nPos);
    void SLOT_SliderChanged(int nOffDelay);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();

private:
    void stepBy(int direction);

    Ui::DelayOFFDlg *ui;
};
