#pragma once
// The time-alignment strip of one output channel: its delay in three units
// and on a slider, its delay group, phase and mute. Edits go into
// currentImage through the delay rules; the page refreshes the strips of the
// other channels they wrote.

#include <QList>
#include <QVector>
#include <QWidget>

namespace Ui {
class SingleDelayForm;
}

class QLabel;
class myPushButton;

class SingleDelayForm : public QWidget
{
    Q_OBJECT
public:
    explicit SingleDelayForm(QWidget *parent = nullptr);
    ~SingleDelayForm() override;

    void SetChannel(int ch);
    void UpdateLabels();
    void UpdatePhaseText();
    void retranslateUi();
    void UpdateData(bool alsoBridge);
    void UpdateBridge(bool refresh);
    void UpdateMuteButton();
    void UpdateCascadeGroups();
    void ClearGroupButtons();
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

signals:
    void clicked(int ch);
    void groupClicked();
    // An edit here wrote these channels, this strip's first.
    void delaysChanged(const QVector<int> &channels);
    void muteChanged(const QVector<int> &channels);
    void polarityChanged(int ch);

private slots:
    void SLOT_SpinMSDelayChanged(int nDelay);
    void SLOT_SpinCMDelayChanged(int nDelay);
    void SLOT_SpinINCHDelayChanged(int nDelay);
    void SLOT_SliderDelayChanged(int nDelay);
    void Slot_Groud_Clicked();
    void on_QBtn_Phase_clicked(bool mPase);
    void on_QBtn_Mute_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetupWidgets();
    // The edit of any of the four delay controls; source keeps its own text.
    void editDelay(int code, QWidget *source);
    void showDelay(int code, QWidget *source);
    void showGroup();

    Ui::SingleDelayForm *ui;
    int mChannel = -1;
    bool mSelected = false;
    QList<myPushButton *> mGroupButtons;
    QLabel *mBridgeCover = nullptr;
};
