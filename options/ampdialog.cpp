/*
 * Ties one button to the amplifier option, set up in the constructor and toggled on each click.
 */
#include "options/ampdialog.h"

#include "options/model/optionswitches.h"
#include "options/optionswitchbutton.h"
#include "ui_ampdialog.h"
#include "widgets/dialogkeys.h"

AMPDialog::AMPDialog(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::AMPDialog)
{
    ui->setupUi(this);
    // True here, false for the noise gate. The toggle call takes no such flag, so it is given only
    // at setup.
    setUpOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::Amplifier, true);
    // No Return of its own: it opens with no control focused.
    setUpDialogKeys(this, { ui->QB_CloseDlg, ui->QBtn_NoiseSwitch }, nullptr);
    scaleLayout();
}

AMPDialog::~AMPDialog()
{
    delete ui;
}

void AMPDialog::on_QBtn_NoiseSwitch_clicked()
{
    toggleOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::Amplifier);
}
