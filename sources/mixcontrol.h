#pragma once
// One cell of the mix matrix: the level (0 to 100) of one input in one output
// channel, as a slider with step buttons and a numeric field.

#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;

class MixControl : public QWidget
{
    Q_OBJECT
public:
    explicit MixControl(QWidget *parent = nullptr);

    void SetRouteIndex(int ch);
    void SetDataIndex(int index);
    // Shows the stored level (0 while the data is locked, at most 100).
    void UpdateData();
    // Disabling also shows the stored level again.
    void SetEditable(bool editable);
    NumSpin *field() const { return QSP_MixEdit; }

public slots:
    void On_SliderMix_Changed(int nPos);
    void On_SPMIXEdit_Changed(int m_MixPos);
    void QBtn_Add_clicked();
    void QBtn_Redu_clicked();
    void On_Spin_Clicked();
    void On_SpinFocus_Out();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Store(int value);
    void MirrorToBridgePartner(int value);

    CustomButton *QBtn_Redu;
    PixmapSlider *QSlider_Mix;
    CustomButton *QBtn_Add;
    NumSpin *QSP_MixEdit;
    int mChannel = -1;
    int mIndex = -1;
    bool mFocused = false;
};
