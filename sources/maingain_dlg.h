#pragma once
// The master volume of the main window's top bar: slider, number and mute
// state of the device's master volume. It shows the value; editing it from
// here is not built yet, so its controls are disabled.

#include <QWidget>

namespace Ui {
class MainGain_Dlg;
}

class MainGain_Dlg : public QWidget
{
    Q_OBJECT
public:
    explicit MainGain_Dlg(QWidget *parent = nullptr);
    ~MainGain_Dlg() override;

    void UpdateData();
    void retranslateUi();

private:
    Ui::MainGain_Dlg *ui;
};
