#pragma once
// The application's main window: a frameless dialog with the top bar, the
// navigation row and the page stack. It shows what its device link reports:
// the link, the device's status and the cascade; the link itself and its
// lifetime are the device link's, the frame is the frameless helper's.

#include "app/devicelink.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QVector>

class DataCommunication;
class DelayForm;
class EQForm;
class FramelessWindow;
class HidDeviceMonitor;
class HomeForm;
class LoadDisplayDlg;
class MixerForm;
class QLabel;
class QMovie;
class QPushButton;
class QTimer;
class SpinNavigator;
class UpgradeProcessDlg;

namespace Ui {
class TQM620;
}

class TQM620 : public QDialog
{
    Q_OBJECT
public:
    // The pages of the stack, in the order of their navigation buttons.
    enum Page
    {
        PageHome,
        PageEq,
        PageDelay,
        PageMixer,
        PageCount
    };

    explicit TQM620(QWidget *parent = nullptr);
    ~TQM620() override;

    // Unless keepLock, the data were replaced as a whole and the gains saved
    // by a bypass are forgotten.
    void refreshAllPages(bool keepLock);
    // Whole scenes: a built-in scene (SceneType) or an all-presets file.
    void loadFactoryDefault(int type);
    void loadSceneFile(const QString &name, const QString &path, int presetId);
    // Resets the parameter groups whose flag bytes are non-zero.
    void resetParameterGroups(const QByteArray &flags);
    void UpdateMainGain();
    void updateLockOverlay();

    // Status replies do not overwrite the sources, volume and mute until the
    // latest pending hold has run out.
    void lockRealtimeUpdates(int ms) { link->lockRealtimeUpdates(ms); }
    // Status replies do not change the lamps, voltage and temperature for
    // lampHoldMs.
    void lockLampUpdates();
    void showVoltage(int centivolts);
    void toggleDeviceView();
    void selectDeviceViewForChannel();

    void linkDevice(bool silent) { link->linkDevice(silent); }
    void startSession() { link->startSession(); }
    void stopCommThread() { link->stopCommThread(); }
    void updateCascadeUi();
    void retranslateRoleNames();
    void retranslateAll();
    // The fields the keyboard and the wheel walk: the top bar's and those of
    // the page in view (none of the page's while the data is locked).
    void rebuildSpinNavigation();
    SpinNavigator *spinNavigator() const { return navigator; }
    void loadFirmwareFileSettings();
    // Runs the upgrade progress dialog; the chosen device is opened for the
    // upgrade upgradeOpenDelayMs after it appears.
    void startFirmwareUpgrade();
    UpgradeProcessDlg *upgradeProgressDialog() const;

    // Stops the link for good (DeviceLink::shutdown). Every way of closing
    // the window ends here.
    void shutdown() { link->shutdown(); }

    DeviceLink *deviceLink() const { return link; }
    DataCommunication *communicationThread() const { return link->communicationThread(); }
    LoadDisplayDlg *loadingOverlay() const { return loadDisplay; }
    HidDeviceMonitor *deviceMonitor() const { return link->deviceMonitor(); }
    Page page() const { return currentPage; }
    bool isMaximised() const;

    // Times, in milliseconds, with their defaults; tests shorten them.
    int voltageHoldMs = 2000;
    int lampHoldMs = 3000;
    int closeFadeMs = 1000;
    int temperatureResetMs = 1000;
    int zoneRecallDelayMs = 300;
    int upgradeOpenDelayMs = 1000;

public slots:
    void SLOT_Show_CurEffName();
    // The second listening zone was switched on or off.
    void Slot_ZoneSwitch_clicked();
    void SLOT_USB_UnLink(bool mShowDlg) { link->unlink(mShowDlg); }
    void SLOT_USB_UnLink() { SLOT_USB_UnLink(true); }
    void SLOT_AutoConnectUSB() { linkDevice(true); }
    void SLOT_LinkUSB_Func(bool mFlag);
    void SLOT_PresetFile_Func(bool mFlag);
    void SLOT_showProcessBar(bool mflag);
    void SLOT_showProcessBar();
    void SLOT_ReDataOver(Unit mDriveID);
    void SLOT_ReLampDataOver(Unit mDriveID) { link->takeStatus(mDriveID); }
    void on_btnMenu_Min_clicked();
    void on_btnMenu_Close_clicked();
    void SLOT_CloseWindows();
    void on_btnMenu_Max_clicked();
    void Slot_MainGui_switch();
    void on_QBtn_MAC1_clicked();
    void on_QBtn_MAC2_clicked();
    // Locks, unlocks or clears the tuning data through the password dialog.
    void on_QBtn_Encry_clicked();
    // The firmware upgrade: its start, progress values, status texts and end.
    void OpenUpdateHex_Usb_Connect() { link->startUpgrade(); }
    void SLOT_SetHexPersent(int mPos);
    void SLOT_SetHexProcess(const QString &str);
    void SLOT_Close_UpdateHex_Func();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Escape must not end the main window as it ends a dialog.
    void reject() override { }

private:
    // The wiring: each ties the window to one kind of its parts and returns
    // the connections it made, which the destructor cuts. Slots hung on one
    // signal run in the order they are wired.
    using Wiring = QVector<QMetaObject::Connection>;
    Wiring wirePages();
    Wiring wireMenus();
    Wiring wireLink();
    // The session's thread is new with each session: wired anew each time.
    void wireSession(DataCommunication *thread);
    void scaleLayout();
    // The cascade's unit buttons fit their labels in the current language.
    void fitUnitButtons();
    QRect lockGeometry() const;
    // refreshAllPages without forgetting the gains saved by a bypass.
    void refreshPages(bool keepLock);
    void onAllDataLoaded();
    void onLinkChanged(bool linked);
    void onReported(DeviceLink::Report report, const QString &detail);
    void showStatus(Unit unit, DeviceLink::StatusChanges changes);
    // The clip lamp, reloaded only when its state changes.
    void showClip(bool clip);
    void showUnit(int view);
    // The pages that show one unit at a time follow the cascade and the view.
    void updateCascadePages();
    void updateMaximiseTip();
    void setEffectLabel(const QString &text);
    void closeUpgradeProgress();

    MixerForm *mixerForm = nullptr;
    HomeForm *homeForm = nullptr;
    EQForm *eqForm = nullptr;
    DelayForm *delayForm = nullptr;
    LoadDisplayDlg *loadDisplay = nullptr;
    SpinNavigator *navigator = nullptr;
    Ui::TQM620 *ui;
    DeviceLink *link = nullptr;
    FramelessWindow *frame = nullptr;
    QLabel *lockLabel = nullptr;
    // In page order.
    QList<QPushButton *> navButtons;
    QMovie *bridgeMovie = nullptr;
    Page currentPage = PageHome;
    bool lastClip = false;
    bool voltageHold = false;
    bool lampHold = false;
    QTimer *voltageHoldTimer = nullptr;
    QTimer *lampHoldTimer = nullptr;
    QString voltageText;
    QPointer<UpgradeProcessDlg> upgradeProcess;
    // What the wiring made, cut by the destructor.
    Wiring wiring;
};
