#pragma once
// The left part of the main window's navigation row: the USB link button and
// the device temperature as a number and a bar gauge. A new temperature is
// taken at most once every holdMs.

#include <QWidget>

namespace Ui {
class USBTempForm;
}

class USBTempForm : public QWidget
{
    Q_OBJECT
public:
    explicit USBTempForm(QWidget *parent = nullptr);
    ~USBTempForm() override;

    void setLinked(bool linked);
    // Shows value (degrees Celsius, limited to the field's 0 to 150) unless a
    // hold runs and force is false.
    void showTemperature(int value, bool force);
    int temperature() const;
    void retranslateUi();

    bool mTempHold = false;
    int holdMs = 5000;

signals:
    void usbClick(bool link);

private slots:
    void on_QBtn_LinkUSB_clicked();

private:
    Ui::USBTempForm *ui;
};
