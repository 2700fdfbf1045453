/*
 * Stacks one row widget per input and points them all at one unit at a time. The choice of unit
 * lives in sensitivityMasterMode, outside the dialog, so it outlasts a closed dialog. The switch
 * button writes it, and showUnit passes it to the rows, which fetch their own bits.
 */
#include "options/sensitivitydialog.h"

#include "device/globaldata.h"
#include "options/model/sensitivity.h"
#include "options/sensitivityform.h"
#include "ui_sensitivitydialog.h"
#include "widgets/dialogkeys.h"

namespace {

// Row placement in the dialog, design pixels.
constexpr int rowLeft = 20;
constexpr int rowTop = 80;
// Equal to the row height, so the rows touch: row 0 starts at 80 and row 11 at 410.
constexpr int rowPitch = 30;
const QSize rowSize(200, 30);

} // namespace

SensitivityDialog::SensitivityDialog(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::SensitivityDialog)
{
    ui->setupUi(this);
    sensitivityDialogInstance = this;
    // The rows must exist before UpdateData, which passes the unit to them, and before
    // scaleLayout, which scales the descendants present at that time.
    buildRows();
    UpdateData();
    // No Return of its own: it opens with no control focused.
    QList<QWidget *> round { ui->QB_CloseDlg, ui->QBtn_switch_MS };
    for (const SensitivityForm *row : qAsConst(rows))
        round << row->toggle();
    setUpDialogKeys(this, round, nullptr);
    // The skin's fonts grow with the scale: the form and its rows grow with
    // them.
    scaleLayout();
}

SensitivityDialog::~SensitivityDialog()
{
    // Keeps the global pointer from dangling once the dialog is gone.
    sensitivityDialogInstance = nullptr;
    delete ui;
}

void SensitivityDialog::buildRows()
{
    for (int i = 0; i < sensitivityRowCount; ++i) {
        auto *row = new SensitivityForm(this);
        row->setGeometry(QRect(QPoint(rowLeft, rowTop + rowPitch * i), rowSize));
        row->setRow(i);
        row->show();
        rows.append(row);
    }
}

void SensitivityDialog::UpdateData()
{
    if (cascadePresent) {
        ui->QBtn_switch_MS->show();
    } else {
        ui->QBtn_switch_MS->hide();
        // A 0 left from an earlier choice would otherwise make the rows show a second unit that is
        // not present.
        sensitivityMasterMode = 1;
    }
    // setChecked does not emit clicked, so the slot does not run and showUnit is called
    // explicitly.
    ui->QBtn_switch_MS->setChecked(sensitivityMasterMode == 1);
    showUnit();
}

void SensitivityDialog::on_QBtn_switch_MS_clicked()
{
    sensitivityMasterMode = ui->QBtn_switch_MS->isChecked() ? 1 : 0;
    showUnit();
}

void SensitivityDialog::showUnit()
{
    const bool master = sensitivityMasterMode == 1;
    ui->QBtn_switch_MS->setText(master ? tr("主机") : tr("从机"));
    for (SensitivityForm *row : qAsConst(rows))
        row->setMasterMode(master);
}
