/*
 * Ties one button to the noise-gate option: the constructor sets the button up for it, and each
 * click passes the same pair to toggleOptionSwitch, so the dialog holds no switch state itself.
 */
#include "options/advdlg.h"

#include "options/model/optionswitches.h"
#include "options/optionswitchbutton.h"
#include "ui_advdlg.h"
#include "widgets/dialogkeys.h"

AdvDlg::AdvDlg(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::AdvDlg)
{
    ui->setupUi(this);
    setUpOptionSwitch(ui->QBtn_Noise, OptionSwitch::NoiseGate, false);
    // No Return of its own: it opens with no control focused.
    setUpDialogKeys(this, { ui->QB_CloseDlg, ui->QBtn_Noise }, nullptr);
    scaleLayout();
}

AdvDlg::~AdvDlg()
{
    delete ui;
}

void AdvDlg::on_QBtn_Noise_clicked()
{
    toggleOptionSwitch(ui->QBtn_Noise, OptionSwitch::NoiseGate);
}
