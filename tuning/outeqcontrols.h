#pragma once
// One column of the EQ page's band table: frequency, Q, gain, bypass and
// all-pass of one band of the current output channel.

#include <QWidget>

namespace Ui {
class OutEQControls;
}

class FitTextRow;
class NumSpin;

class OutEQControls : public QWidget
{
    Q_OBJECT
public:
    explicit OutEQControls(QWidget *parent = nullptr);
    ~OutEQControls() override;

    // The cells are 1/31 of the page wide: each row of them shows its texts
    // at one size that fits every cell.
    void JoinTextRows(FitTextRow *frequency, FitTextRow *q, FitTextRow *gain);
    void SetBandNumber(int b);
    void UpdateData();
    void UpdateButtons();
    void SetEqMode(int mode);
    void SetActiveColour(bool active);
    void UpdateBypassButton();
    void FocusGain();
    QList<NumSpin *> navigationSpins(bool parametric) const;

    int mBand = 0;
    int mChannel = 0;
    bool mEditing = false;

signals:
    void eqChanged(int band);
    void clearLastBGCol();
    void updateEQMap(int band);

public slots:
    void On_Change_EQFreq(int m_Freq);
    void On_Change_EQBW(int m_BW);
    void On_Change_EditDB(int m_dB);
    void ChangeBGCol();
    void ClearBGCol();
    void Slot_Allpass_Clicked();
    void on_QB_ByPass_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool parametric() const;
    bool gainEnabled() const;
    void colourSpins(bool withFocus);
    void colourSpin(NumSpin *spin, const QString &colour);
    void colourLabel(const QString &colour);

    Ui::OutEQControls *ui;
    QString mSpinColours[3]; // frequency, Q, gain
};
