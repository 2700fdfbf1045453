#pragma once
// The channel settings panel of the EQ page: channel gain with its step,
// polarity and the bass-phase all-pass on band 30 of the current channel.

#include <QWidget>

namespace Ui {
class PhaseGainForm;
}

class QTimer;

class PhaseGainForm : public QWidget
{
    Q_OBJECT
public:
    explicit PhaseGainForm(QWidget *parent = nullptr);
    ~PhaseGainForm() override;

    void UpdateData();
    void UpdatePhaseFrequency();
    void UpdatePhaseText();
    void UpdatePhaseTitle();
    void retranslateUi();

    int mGainDelta = 0;
    int curveDelayMs = 500;

signals:
    void updateEQMap();
    // The current channel's gain (and its links') or polarity was set here.
    void gainChanged(int ch);
    void polarityChanged(int ch);

public slots:
    void Slot_ChannelDB_Select(int mindex);
    void Slot_SliderGainChanged(int mGain);
    void Slot_SliderPhaseChanged(int mphase);
    void SLOT_PhaseSpinvalueChanged(int mphase);
    void CHGain_Changed(int mGain);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void Slot_UpdateEQMap();
    void on_QBtn_Phase_clicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetGainControls();
    void SetGain(int g);
    void SetPhaseFrequency(int v);
    void fillSteps();
    int gainStep() const;

    Ui::PhaseGainForm *ui;
    QTimer *curveTimer;
};
