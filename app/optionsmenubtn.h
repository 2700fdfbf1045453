#pragma once
// The options button of the main window's top bar and its drop-down menu:
// the device option dialogs, the tweeter protection, the factory reset, the
// language choice, the firmware update and the About box.

#include <QPushButton>
#include <QVector>

class QAction;
class UpgradeDlg;
class QMenu;

class OptionsMenuBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit OptionsMenuBtn(QWidget *parent = nullptr);

    void retranslateUi();
    void UpdateLanguageActions();

    QMenu *menu() const { return mMenu; }
    UpgradeDlg *upgradeDialog() const { return mUpgradeDialog; }

    // How long the upgrade dialog stays behind the progress once the upgrade
    // starts; tests shorten it.
    int upgradeDialogCloseMs = 1000;

signals:
    // The upgrade dialog ends the link, without telling the user, before it
    // lists the devices.
    void unlinkRequested();
    // The upgrade dialog handed over: the progress runs the upgrade.
    void upgradeStarted();
    // The reset dialog's choice: the groups whose flag bytes are non-zero.
    void parameterResetRequested(const QByteArray &flags);
    void zoneSwitched();
    // The tweeter protection is on after its question; the tweeters'
    // crossovers may have been raised.
    void tweeterProtectionApplied();

public slots:
    void popupmenu();
    void On_Open_HighProtect_Dlg();
    void On_Open_LMD_Dlg();
    void On_Open_Upgrade_Dlg();
    void SLOT_Show_UpgradeProcess();
    void On_Open_Advanced_Dlg();
    void On_Open_Reset_Dlg();
    void Slot_Reset_MacData(const QByteArray &list);
    void On_Open_DefaultSource_Dlg();
    void Slot_Open_AMPDlg();
    void Slot_Open_ZoneDlg();
    void ResetFactoryFunc();
    void On_Open_Language_CN_Dlg();
    void On_Open_Language_EN_Dlg();
    void On_Open_Language_JP_Dlg();
    void ShowAboutDlg();

private:
    void buildMenu();
    QAction *addEntry(QMenu *menu, const char *icon, void (OptionsMenuBtn::*slot)());
    void chooseLanguage(int language);

    QMenu *mMenu;
    QMenu *mLanguageMenu = nullptr;
    // The firmware update dialog while it runs.
    UpgradeDlg *mUpgradeDialog = nullptr;
    // The entries in menu order, each with its source text.
    QVector<QPair<QAction *, const char *>> mEntries;
};
