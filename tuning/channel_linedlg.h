#pragma once
// The strip above the EQ graph: the EQ gain step, and one curve switch per
// output channel that shows or hides that channel's curve in the graph.

#include "device/records.h"

#include <QWidget>

namespace Ui {
class Channel_LineDlg;
}

class LineButton;
class QScrollBar;

class Channel_LineDlg : public QWidget
{
    Q_OBJECT
public:
    explicit Channel_LineDlg(QWidget *parent = nullptr);
    ~Channel_LineDlg() override;

    void retranslateUi();
    void UpdateCascade();
    LineButton *curveSwitch(int ch) const { return mSwitches[ch]; }

signals:
    void updateEQMap();

public slots:
    void SLOT_Btn_Clicked();
    void Slot_LeftArr_Clicked();
    void Slot_RightArr_Clicked();
    void on_comboBox_db_step_currentIndexChanged(int index);

private:
    void SetupButtons();
    void fillSteps();

    Ui::Channel_LineDlg *ui;
    QScrollBar *mScrollBar = nullptr;
    LineButton *mSwitches[outputChannelCount] = {};
};
