#pragma once
// The mixer page, page 3 of the main window: the mix matrix of 24 routes by
// 22 inputs (the routes of one unit in view, painted as one widget), the input-mode switch with its
// default mixes, and the six input-signal lamps of the status replies.

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class MixMatrix;
class QLabel;
class QPushButton;
class SignalWidget;
class SwitchButton;

class MixerForm : public QWidget
{
    Q_OBJECT
public:
    explicit MixerForm(QWidget *parent = nullptr);
    ~MixerForm() override;

    void UpdateCascadeView();
    void UpdateMasterSlaveView();
    void UpdateBridgeState(int ch);
    void UpdateRouteType(int ch);
    void UpdateSignalLamps();
    void retranslateUi();
    void LayoutLamps();
    MixMatrix *matrix() const { return widget_mixer_content; }
    // Where the last paint drew the icon of an input group (lamp order).
    QRect groupIconRect(int group) const { return mIconRects.value(group); }

public slots:
    void InitMixData();
    void Slot_ModelSwitch_Changed(int m_type);
    void on_QBtn_switch_MS_clicked();

signals:
    // The mix fields the keyboard walks were rebuilt.
    void navigationChanged();
    // The unit button asks to show the other unit of the cascade.
    void deviceViewToggled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildForm();
    void InitControls();
    // The input-mode switch as wide as its texts need, in the language shown.
    void sizeModeSwitch();
    // Where the sub-label of a Hi-level row starts in its row label, and
    // how wide its text is.
    int subLabelLeft(int row) const;
    int subLabelWidth(int row) const;

    QPushButton *QBtn_switch_MS;
    SwitchButton *widget_model_switch;
    MixMatrix *widget_mixer_content;
    QList<SignalWidget *> mLamps;
    QList<QPoint> mLampPositions;
    QList<QRect> mIconRects;
    QList<QPixmap> mLampIcons;
    QList<QLabel *> mSubLabels;
    QList<QLabel *> mRowLabels;
};
