/*
 * Thins temperature readings by a timed hold before they reach the number field and the gauge, and
 * turns clicks on the link button into a request signal, with setLinked setting the state the next
 * click is judged by.
 */
#include "app/usbtempform.h"

#include "device/globaldata.h"
#include "ui_usbtempform.h"
#include "widgets/numspinrules.h"
#include "widgets/theme.h"

#include <QTimer>

namespace {

constexpr int lowestTemperature = 0;
constexpr int highestTemperature = 150;

} // namespace

USBTempForm::USBTempForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::USBTempForm)
{
    ui->setupUi(this);
    ui->widget_temp_lamp->SetRange(0, 100);
    ui->spinBox_temp->SetType(SpinTemperature, false);
    ui->spinBox_temp->SetRange(lowestTemperature, highestTemperature);
    ui->QBtn_LinkUSB->SetIcons(themePublicDir + "USB_Link_Normal",
        themePublicDir + "USB_Link_Normal", themePublicDir + "USB_Link_Sel",
        themePublicDir + "USB_Link_Sel", QString(), QString());
    ui->widget_temp_lamp->setFixedSize(int(135 * uiScale), int(18 * uiScale));
}

USBTempForm::~USBTempForm()
{
    delete ui;
}

void USBTempForm::setLinked(bool linked)
{
    ui->QBtn_LinkUSB->SetSelected(linked, true);
}

void USBTempForm::showTemperature(int value, bool force)
{
    // A reading that arrives during the hold is dropped, not queued; a forced one gets through and
    // also starts a hold.
    if (mTempHold && !force)
        return;
    mTempHold = true;
    QTimer::singleShot(holdMs, this, [this] { mTempHold = false; });
    // The field is display only: a value it cannot hold is shown at its limit
    // instead of being reported as corrupt device data.
    const int shown = qBound(lowestTemperature, value, highestTemperature);
    ui->spinBox_temp->SetValue(shown);
    ui->widget_temp_lamp->SetValue(shown);
}

int USBTempForm::temperature() const
{
    // Gives the limited value on display, not the last reading: after 180 it is 150.
    return ui->spinBox_temp->value();
}

void USBTempForm::retranslateUi()
{
    ui->retranslateUi(this);
}

// Connected by its name in setupUi, so renaming the slot or the button breaks the link.
void USBTempForm::on_QBtn_LinkUSB_clicked()
{
    emit usbClick(!ui->QBtn_LinkUSB->IsSelected());
}
