#pragma once
// The time-alignment page, page 2 of the main window: the 24 delay strips in
// two columns, of which those of the unit in view show. It is the one entry
// through which the main window, the EQ page and its own strips refresh the
// time-alignment views, and it keeps the look of the current channel and of
// its delay group in step. What the other pages must follow it reports with
// its signals.

#include "device/records.h"

#include <QVector>
#include <QWidget>

namespace Ui {
class DelayForm;
}

class SingleDelayForm;

class DelayForm : public QWidget
{
    Q_OBJECT
public:
    explicit DelayForm(QWidget *parent = nullptr);
    ~DelayForm() override;

    void retranslateUi();
    void UpdateData();
    void UpdateChannel(int ch);
    void UpdateMute(int ch, bool carOnly);
    void ClearGroupButtons();
    void UpdateGroupHighlight(int ch);
    void SetChannelSelected(bool on);
    void UpdateCascade();
    void UpdateBridge(int ch);

signals:
    // A strip chose ch, which is not the current channel.
    void channelClicked(int ch);
    void polarityChanged(int ch);
    // A strip muted or unmuted these channels, or a speaker of the car
    // changed channelEdited and muted or unmuted its pair.
    void channelsMuteChanged(const QVector<int> &channels);
    void channelEdited(int ch);

private slots:
    void SLOT_ChannelID_Changed(int ch);
    void Slot_updatelink_changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetupStrips();
    void HighlightGroupStrips();
    void onStripMute(const QVector<int> &channels);
    void onCarMute(const QVector<int> &channels);

    Ui::DelayForm *ui;
    SingleDelayForm *mStrips[outputChannelCount] = {};
};
