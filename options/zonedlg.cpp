/*
 * Toggles the MultiZone option switch from one button and then announces it through zoneSwitched,
 * with a single-shot timer limiting how often that can happen.
 */
#include "options/zonedlg.h"

#include "device/globaldata.h"
#include "options/model/optionswitches.h"
#include "options/optionswitchbutton.h"
#include "ui_zonedlg.h"
#include "widgets/dialogkeys.h"

#include <QTimer>

ZoneDlg::ZoneDlg(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::ZoneDlg)
    , guardTimer(new QTimer(this))
{
    ui->setupUi(this);
    setUpOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::MultiZone, false);
    // No Return of its own: it opens with no control focused.
    setUpDialogKeys(this, { ui->QB_CloseDlg, ui->QBtn_NoiseSwitch }, nullptr);
    guardTimer->setSingleShot(true);
    connect(guardTimer, &QTimer::timeout, this, [this] {
        guardTimer->stop();
        guarded = false;
    });
    scaleLayout();
}

ZoneDlg::~ZoneDlg()
{
    delete ui;
}

void ZoneDlg::on_QBtn_NoiseSwitch_clicked()
{
    // An ignored click leaves the timer alone, so steady clicking cannot prolong the block: clicks
    // at 0, 400 and 1100 ms toggle at 0 and 1100.
    if (guarded)
        return;
    guarded = true;
    guardTimer->start(guardMs);
    toggleOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::MultiZone);
    emit zoneSwitched();
}
