#pragma once
// The master volume of the main window's top bar: label, mute button, slider
// and number of the device's master volume (0 to 35) and sound-on switch.
// Both come back in every status reply, so each edit starts the edit hold.

#include <QWidget>

class QLabel;
class myPushButton;
class NumSpin;
class PixmapSlider;

class MainGain_Dlg : public QWidget
{
    Q_OBJECT
public:
    explicit MainGain_Dlg(QWidget *parent = nullptr);

    void UpdateData();
    void retranslateUi();

public slots:
    void SLOT_UpdateGainToEdit(int mGain);
    void SLOT_UpdateGainToSlider(int mGain);
    void on_QButton_GainMute_clicked();

signals:
    // Status replies must leave the volume and mute alone for ms.
    void editHoldRequested(int ms);

private:
    void InitControls();
    void SetMasterVolume(int value);

    QLabel *MainGainlabel;
    myPushButton *QButton_GainMute;
    PixmapSlider *QSlider_Gain;
    NumSpin *QSP_Gain;
};
