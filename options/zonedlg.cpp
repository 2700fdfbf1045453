#include "options/zonedlg.h"

#include "device/globaldata.h"
#include "options/model/optionswitches.h"
#include "options/optionswitchbutton.h"
#include "ui_zonedlg.h"

#include <QTimer>

ZoneDlg::ZoneDlg(QWidget *parent)
    : OptionDialog(parent)
    , ui(new Ui::ZoneDlg)
    , guardTimer(new QTimer(this))
{
    ui->setupUi(this);
    setUpOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::MultiZone, false);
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
    if (guarded)
        return;
    guarded = true;
    guardTimer->start(guardMs);
    toggleOptionSwitch(ui->QBtn_NoiseSwitch, OptionSwitch::MultiZone);
    emit zoneSwitched();
}
