#include "options/resetdialog.h"

#include "device/identity.h"
#include "device/settingsnames.h"
#include "options/model/resetgroups.h"
#include "ui_resetdialog.h"

#include <QButtonGroup>
#include <QSettings>

ResetDialog::ResetDialog(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::ResetDialog)
    , groups(new QButtonGroup(this))
{
    ui->setupUi(this);
    groups->setExclusive(false);
    // Group order is flag order.
    for (QCheckBox *box : { ui->checkBox_2, ui->checkBox_3, ui->checkBox_4, ui->checkBox_5,
             ui->checkBox_6, ui->checkBox_7, ui->checkBox_8 })
        groups->addButton(box);
    connect(groups, &QButtonGroup::idClicked, this, &ResetDialog::onButtonClicked);
    flags = QSettings(settingsOrganisation, settingsAppSetting).value(keyResetList).toByteArray();
    if (!flags.isEmpty()) {
        const QList<QAbstractButton *> boxes = groups->buttons();
        for (int g = 0; g < resetGroupCount; ++g)
            boxes.at(g)->setChecked(resetFlagSet(flags, ResetGroup(g)));
        ui->checkBox_all->setChecked(checkedFlags() == QByteArray(resetGroupCount, 1));
    }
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
    for (QAbstractButton *box : groups->buttons())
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
    for (QAbstractButton *box : groups->buttons())
        box->setChecked(all);
    storeFlags(checkedFlags());
}

void ResetDialog::on_QB_next_clicked()
{
    emit resetID(flags);
    close();
}
