#pragma once
// The window in front of the application while a firmware upgrade runs: a
// busy bar until the device has answered twice, then a bar and a percentage
// that follow the replies, and a status line that also carries the
// transport's status texts. It has no close control: the main window closes
// it when the upgrade ends or fails.

#include "options/optiondialog.h"

class QLabel;
class QProgressBar;

class UpgradeProcessDlg : public OptionDialog
{
    Q_OBJECT
public:
    explicit UpgradeProcessDlg(QWidget *parent = nullptr);

    // The status line: the prefix with text in place of its %1.
    void SetProgressText(const QString &text);
    // One progress value: the number of replies so far.
    void SetHexPercent(int packet);

signals:
    void closeUSB(bool);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QProgressBar *bar;
    QLabel *text;
    double percentFactor;
};
