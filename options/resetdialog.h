#pragma once
// The choice of the output parameter groups to reset to their factory
// values. The dialog changes no device data: its confirm button hands the
// choice on. The boxes are remembered between openings.

#include "options/optiondialog.h"

#include <QByteArray>
#include <QVector>

class QCheckBox;

namespace Ui {
class ResetDialog;
}

class ResetDialog : public OptionDialog
{
    Q_OBJECT
public:
    explicit ResetDialog(QWidget *parent = nullptr);
    ~ResetDialog() override;

signals:
    void resetID(QByteArray list);

private slots:
    void on_QB_CloseDlg_clicked() { close(); }
    void on_QB_skip_clicked() { close(); }
    void on_QB_next_clicked();
    void on_checkBox_all_clicked();
    void onButtonClicked(int mID);

private:
    // Makes flags the current choice and remembers it.
    void storeFlags(const QByteArray &flags);
    QByteArray checkedFlags() const;

    Ui::ResetDialog *ui;
    // The boxes of the groups in flag order. No button group holds them: Qt
    // would let Tab reach only one box of a group.
    QVector<QCheckBox *> groups;
    QByteArray flags;
};
