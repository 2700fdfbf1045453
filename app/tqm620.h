#pragma once
// The application's main window: a frameless dialog with its own drag,
// resize and maximise, the top bar, the navigation row and the page stack. It
// also decides when a device link starts and ends, and mirrors the device's
// status into the data model and the top bar.

#include "device/hid_usbtool.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class DataCommunication;
class DelayForm;
class EQForm;
class HidDeviceMonitor;
class HomeForm;
class LoadDisplayDlg;
class MixerForm;
class QLabel;
class QMovie;
class QPushButton;
class QTimer;
class SpinNavigator;

namespace Ui {
class TQM620;
}

class TQM620 : public QDialog
{
    Q_OBJECT
public:
    explicit TQM620(QWidget *parent = nullptr);
    ~TQM620() override;

    void refreshAllPages(bool keepLock);
    void UpdateMainGain();
    void updateLockOverlay();

    // Status replies do not overwrite the sources, volume and mute until the
    // latest pending hold has run out.
    void lockRealtimeUpdates(int ms);
    // Status replies do not change the lamps, voltage and temperature for
    // lampHoldMs.
    void lockLampUpdates();
    void showVoltage(int centivolts);
    void toggleDeviceView();
    void selectDeviceViewForChannel();

    void linkDevice(bool silent);
    void startSession();
    void stopCommThread();
    void updateCascadeUi();
    void retranslateRoleNames();
    void retranslateAll();
    // The fields the keyboard and the wheel walk: the top bar's and those of
    // the page in view (none of the page's while the data is locked).
    void rebuildSpinNavigation();
    SpinNavigator *spinNavigator() const { return navigator; }
    void loadFirmwareFileSettings();

    // Stops the link for good: the thread is asked to end and waited for at
    // most shutdownWaitMs, the device is closed and its claim released. Every
    // way of closing the window ends here; later calls do nothing.
    void shutdown();

    DataCommunication *communicationThread() const;
    LoadDisplayDlg *loadingOverlay() const { return loadDisplay; }
    HidDeviceMonitor *deviceMonitor() const { return monitor; }
    int page() const { return currentPage; }
    bool isMaximised() const { return maximised; }

    // Times, in milliseconds, with their defaults; tests shorten them.
    int voltageHoldMs = 2000;
    int lampHoldMs = 3000;
    int cascadePollMs = 800;
    int closeFadeMs = 1000;
    int shutdownWaitMs = 3000;
    int temperatureResetMs = 1000;

public slots:
    void SLOT_Show_CurEffName();
    void SLOT_USB_UnLink(bool mShowDlg);
    void SLOT_USB_UnLink();
    void SLOT_AutoConnectUSB();
    void SLOT_LinkUSB_Func(bool mFlag);
    void SLOT_PresetFile_Func(bool mFlag);
    void SLOT_showProcessBar(bool mflag);
    void SLOT_showProcessBar();
    void SLOT_ReDataOver(int mDriveID);
    void SLOT_ReLampDataOver(int mDriveID);
    void on_btnMenu_Min_clicked();
    void on_btnMenu_Close_clicked();
    void SLOT_CloseWindows();
    void on_btnMenu_Max_clicked();
    void Slot_MainGui_switch();
    void on_QBtn_MAC1_clicked();
    void on_QBtn_MAC2_clicked();

    // Arrival and removal of a HID device node.
    void onDeviceArrived(const QString &path);
    void onDeviceRemoved(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Escape must not end the main window as it ends a dialog.
    void reject() override { }

private:
    void scaleLayout();
    bool updateResizeCursor(const QPoint &global);
    QRect lockGeometry() const;
    void onAllDataLoaded();
    void onCascadeLinked();
    void onCascadeTimerTick();
    void showUnit(int view);
    // The pages that show one unit at a time follow the cascade and the view.
    void updateCascadePages();
    void updateMaximiseTip();
    void setEffectLabel(const QString &text);

    MixerForm *mixerForm = nullptr;
    HomeForm *homeForm = nullptr;
    EQForm *eqForm = nullptr;
    DelayForm *delayForm = nullptr;
    LoadDisplayDlg *loadDisplay = nullptr;
    SpinNavigator *navigator = nullptr;
    Ui::TQM620 *ui;
    HID_UsbTool usbTool;
    QPointer<DataCommunication> commThread;
    QLabel *lockLabel = nullptr;
    QList<QPushButton *> navButtons;
    QTimer *cascadeTimer = nullptr;
    QMovie *bridgeMovie = nullptr;
    QPoint pressPoint;
    QPoint pressWindowPos;
    QRect normalGeometry;
    bool dragging = false;
    bool resizing = false;
    bool maximised = false;
    int restoreOffset = 0;
    int dragStepCount = 0;
    int currentPage = 0;
    int resizeEdge = 8;
    bool lastClip = false;
    bool voltageHold = false;
    bool lampHold = false;
    QTimer *editHoldTimer = nullptr;
    QTimer *voltageHoldTimer = nullptr;
    QTimer *lampHoldTimer = nullptr;
    HidDeviceMonitor *monitor = nullptr;
    QString voltageText;
    bool shutDown = false;
};
