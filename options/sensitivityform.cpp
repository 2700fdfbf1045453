/*
 * Shows one input and keeps no copy of its setting: label, check state and text are drawn from the
 * unit's word whenever the row or the unit changes. A click writes the bit first and then reads it
 * back for the text.
 */
#include "options/sensitivityform.h"

#include "options/model/sensitivity.h"
#include "ui_sensitivityform.h"

SensitivityForm::SensitivityForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SensitivityForm)
{
    ui->setupUi(this);
}

SensitivityForm::~SensitivityForm()
{
    delete ui;
}

QWidget *SensitivityForm::toggle() const
{
    return ui->QBtn_LMD;
}

void SensitivityForm::setRow(int r)
{
    row = r;
    updateLabel();
    updateState();
}

void SensitivityForm::setMasterMode(bool m)
{
    master = m;
    updateLabel();
    updateState();
}

void SensitivityForm::updateLabel()
{
    // Row 4 reads 5 on the first unit and 17 on the cascaded one.
    ui->label_Route->setText(tr("高电平") + QString::number(sensitivityInputNumber(master, row)));
}

void SensitivityForm::updateState()
{
    ui->QBtn_LMD->setChecked(!inputAt28Vpp(master, row));
    updateText();
}

void SensitivityForm::updateText()
{
    ui->QBtn_LMD->setText(inputAt28Vpp(master, row) ? tr("28vpp") : tr("50vpp"));
}

void SensitivityForm::on_QBtn_LMD_clicked()
{
    // Checked means 50 Vpp.
    setInputAt28Vpp(master, row, !ui->QBtn_LMD->isChecked());
    // The click has already changed the check state, so the text alone is left to refresh.
    updateText();
}
