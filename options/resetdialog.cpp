/*
 * Lets the user tick parameter groups and stores the ticks as flag bytes in the settings on every
 * click. The constructor restores the boxes from those bytes, and the confirm button emits them
 * and closes. The "all" box is worked out from the group boxes and is not stored itself.
 */
#include "options/resetdialog.h"

#include "device/identity.h"
#include "device/settingsnames.h"
#include "options/model/resetgroups.h"
#include "ui_resetdialog.h"
#include "widgets/dialogkeys.h"

#include <QSettings>

ResetDialog::ResetDialog(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::ResetDialog)
{
    ui->setupUi(this);
    // The position in this list is the group number, so it must follow the order of ResetGroup and
    // hold at least resetGroupCount boxes, which the restore loop indexes.
    groups = { ui->checkBox_2, ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_6,
        ui->checkBox_7, ui->checkBox_8 };
    // clicked, unlike toggled, stays silent when code calls setChecked, so restoring the boxes or
    // ticking them all does not store the flags once per box.
    for (int g = 0; g < groups.size(); ++g)
        connect(groups[g], &QCheckBox::clicked, this, [this, g] { onButtonClicked(g); });
    flags = QSettings(settingsOrganisation, settingsAppSetting).value(keyResetList).toByteArray();
    // With nothing stored the boxes keep the state the form gave them.
    if (!flags.isEmpty()) {
        for (int g = 0; g < resetGroupCount; ++g)
            groups[g]->setChecked(resetFlagSet(flags, ResetGroup(g)));
        // The right side is resetGroupCount bytes of value 1, so one unchecked group is enough to
        // make the comparison fail.
        ui->checkBox_all->setChecked(checkedFlags() == QByteArray(resetGroupCount, 1));
    }
    // Its Return is none: it opens on its first choice, where Return does
    // nothing and Space checks.
    setUpDialogKeys(this,
        { ui->QB_CloseDlg, ui->checkBox_all, ui->checkBox_2, ui->checkBox_3, ui->checkBox_4,
            ui->checkBox_5, ui->checkBox_6, ui->checkBox_7, ui->checkBox_8, ui->QB_skip,
            ui->QB_next },
        ui->checkBox_all);
    // The skin's fonts grow with the scale: the form grows with them.
    scaleLayout();
}

ResetDialog::~ResetDialog()
{
    delete ui;
}

QByteArray ResetDialog::checkedFlags() const
{
    QVector<bool> checked;
    for (const QCheckBox *box : groups)
        checked.append(box->isChecked());
    return resetFlagsOf(checked);
}

void ResetDialog::storeFlags(const QByteArray &list)
{
    flags = list;
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyResetList, flags);
}

void ResetDialog::onButtonClicked(int mID)
{
    Q_UNUSED(mID)
    storeFlags(checkedFlags());
    ui->checkBox_all->setChecked(flags == QByteArray(resetGroupCount, 1));
}

void ResetDialog::on_checkBox_all_clicked()
{
    const bool all = ui->checkBox_all->isChecked();
    for (QCheckBox *box : qAsConst(groups))
        box->setChecked(all);
    storeFlags(checkedFlags());
}

void ResetDialog::on_QB_next_clicked()
{
    emit resetID(flags);
    close();
}
