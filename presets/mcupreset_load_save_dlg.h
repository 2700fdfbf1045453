#pragma once
// The preset panel of the home page: the six user preset slots of the device
// as picture buttons. A click recalls a slot or saves the current setting
// into it under a name; a right press deletes the slot that has the focus.
// The panel edits the data model and sets request flags; the communication
// thread sends them.

#include <QDialog>
#include <QList>

class PG_Online;
class myPushButton;

namespace Ui {
class MCUPreset_Load_Save_Dlg;
}

class MCUPreset_Load_Save_Dlg : public QDialog
{
    Q_OBJECT
public:
    explicit MCUPreset_Load_Save_Dlg(QWidget *parent = nullptr);
    ~MCUPreset_Load_Save_Dlg() override;

    void retranslateUi();
    // Button pictures and margins for one or two listening zones.
    void UpdateButtonLayout();
    // Slot names on the buttons, then the current slot selected.
    void UpdatePresetNames();
    // Selects button index (0 to 5) alone; any other index selects none.
    void SetCurrentPreset(int index);
    // The 0-based index of the selected slot button, -1 for none.
    int currentPreset() const;

    QList<myPushButton *> presetButtons() const { return mPresetButtons; }
    PG_Online *onlineButton() const;

public slots:
    void OnClickPresetBtn();
    void Slot_CheckNetwork_Status(bool islink);
    void Slot_Download_Failed();
    void Slot_DownloadFile_Over(const QString &m_title, const QString &m_file, int mPGID);

signals:
    // The user agreed to apply the downloaded all-presets file at path.
    void sceneLoadRequested(const QString &name, const QString &path, int presetId);
    // The slot in use was deleted, and with it the effect name shown.
    void currentPresetDeleted();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void recallPreset(int index);
    void savePreset(int slot);
    void deletePreset(int slot);
    void setButtonLook(myPushButton *button, bool twoZones);
    void setSlotText(int index, const QString &text);
    void showOnlineHint();

    Ui::MCUPreset_Load_Save_Dlg *ui;
    QList<myPushButton *> mPresetButtons;
    QString mSlotPrefix;
    // The slot pictures shown: those of two zones, or of one.
    bool mTwoZoneLook = false;
};
