#pragma once
// The switch between one and two listening zones; the main window then
// rebuilds its pages for the zone mode. A click within a second of the last
// accepted one is ignored.

#include "options/optiondialog.h"

class QTimer;

namespace Ui {
class ZoneDlg;
}

class ZoneDlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit ZoneDlg(QWidget *parent = nullptr);
    ~ZoneDlg() override;

    // How long a click keeps the next one off, in ms; tests shorten it.
    int guardMs = 1000;

private slots:
    void on_QBtn_NoiseSwitch_clicked();
    void on_QB_CloseDlg_clicked() { close(); }

signals:
    // The second listening zone was switched on or off.
    void zoneSwitched();

private:
    Ui::ZoneDlg *ui;
    QTimer *guardTimer;
    bool guarded = false;
};
