#pragma once
// One row of the EQ page's channel column: name plate, zone button, speaker
// role, mute and link group of one output channel. A click on the row makes
// its channel the current one; the trailing channel of a bridged pair is
// covered and ignores clicks. What the row changes it writes into the data
// model and reports; the page refreshes the other rows and pages.

#include <QWidget>

namespace Ui {
class CH_OutRoute;
}

class FreeLinkButton;
class QLabel;

class CH_OutRoute : public QWidget
{
    Q_OBJECT
public:
    explicit CH_OutRoute(QWidget *parent = nullptr);
    ~CH_OutRoute() override;

    void SetChannel(int ch);
    int channel() const { return mChannel; }
    void UpdateData();
    void UpdateMuteButton();
    void UpdateTypeName();
    void UpdateZoneButton();
    void UpdateZoneVisibility();
    void UpdateLinkButton();
    bool IsZone2Checked() const;
    void SetBridged(bool b);
    bool IsBridged() const { return mBridged; }
    void SetHighlighted(bool b);
    void LeaveLinkGroupForBridge();
    int MenuAnchorX(int width) const;
    FreeLinkButton *linkButton() const;
    void retranslateUi();

public slots:
    void SLOT_ZoneSwitch_Clicked();
    void Slot_LinkClicked();
    void On_CHType_Changed();
    void on_QCH_B_Mute_clicked();

signals:
    // A click chose this row's channel.
    void channelClicked(int ch);
    // The channel's zone, link group or mute was set on this row.
    void zoneChanged(int ch);
    void linkGroupChanged(int ch);
    void muteChanged(int ch);
    // The channel took a new role; with paired, the next channel took the
    // role that pairs with it.
    void roleChanged(int ch, bool paired);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetupWidgets();
    void showRole();

    Ui::CH_OutRoute *ui;
    int mChannel = 0;
    bool mBridged = false;
    QLabel *mOverlay = nullptr;
    int mShownRole = -1;
    int mShownLanguage = 0;
};
