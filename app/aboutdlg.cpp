/*
 * Copies the global model name, version strings and serial into three labels, once, while the
 * dialog is being constructed. The three line getters read the text back from those labels, so
 * they return what is on display, even if the globals have changed since.
 */
#include "app/aboutdlg.h"

#include "app/aboutrules.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "ui_aboutdlg.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogwindow.h"
#include "widgets/dragband.h"
#include "widgets/theme.h"

AboutDlg::AboutDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AboutDlg)
{
    ui->setupUi(this);
    new DragBand(this);
    setWindowFlags(dialogWindowFlags);
    // No Return of its own: it opens with no control focused.
    setUpDialogKeys(this, { ui->QB_CloseDlg }, nullptr);
    fillVersionInfo();
}

AboutDlg::~AboutDlg()
{
    delete ui;
}

QString AboutDlg::modelLine() const
{
    return ui->label_MacModel->text();
}

QString AboutDlg::softwareLine() const
{
    return ui->QLabel_About_softwareVersion->text();
}

QString AboutDlg::deviceLine() const
{
    return ui->QLabel_About_DrivceVersion->text();
}

void AboutDlg::fillVersionInfo()
{
    ui->QLabel_About_softwareVersion->setText(softwareVersion + QStringLiteral(" (Release)"));
    ui->QLabel_About_DrivceVersion->setText(mcuVersion);
    // The length is given explicitly because the field need not hold a zero byte; serialText cuts
    // the text at the first one, if there is one.
    const QByteArray field(systemBlock.serial, int(sizeof systemBlock.serial));
    ui->label_MacModel->setText(aboutModelLine(modelName, serialText(field)));
    scaleDialogLayout(this);
}

void AboutDlg::on_QB_CloseDlg_clicked()
{
    close();
}
