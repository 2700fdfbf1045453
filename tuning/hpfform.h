#pragma once
// A crossover panel of the EQ page: family, frequency and slope of the
// current channel's high-pass filter, or of its low-pass filter once switched
// to low-pass mode, with a switch that turns the filter off and on again.

#include <QWidget>

namespace Ui {
class HPFForm;
}

class HPFForm : public QWidget
{
    Q_OBJECT
public:
    explicit HPFForm(QWidget *parent = nullptr);
    ~HPFForm() override;

    void SetLowPassMode(bool highPass);
    bool isHighPass() const { return mHighPass; }
    void UpdateData(bool remember);
    void FocusFrequency();
    void Retranslate();
    static QString FamilyName(int code);

signals:
    void hlpChanged(int row);

public slots:
    void on_QBtn_type_clicked();
    void Slot_slidertype_Changed(int v);
    void Slot_sliderfreq_Changed(int m_freq);
    void SLOT_HiFreq_SpinChanged(int mHifreq);
    void SLOT_HLP_Add();
    void SLOT_HLP_Redu();
    void Slot_sliderOct_Changed(int m_oct);
    void Slot_spinOct_Changed(int m_oct);
    void on_QB_HiFreq_switch_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int SetFrequency(int f);
    void SetFamily(int v);
    void SetSlope(int v);
    void UpdateFamilyText();
    void UpdateSwitch();
    void showFrequency(int f);
    void showSlope(int slope);
    void showTitle();
    void emitChanged();

    Ui::HPFForm *ui;
    bool mHighPass = true;
};
