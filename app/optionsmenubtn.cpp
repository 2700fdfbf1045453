/*
 * Builds the options menu of a push button and carries out its entries. buildMenu makes one action
 * per table row and keeps it with its source text, so that retranslateUi can set the texts again.
 * Most entries run a modal dialog on the button's window; a factory reset sets a global request,
 * while upgrade, parameter reset, zone switching and tweeter protection are announced through
 * signals. The language entries share chooseLanguage, which applies and stores the choice before
 * updating which entries are enabled.
 */
#include "app/optionsmenubtn.h"

#include "app/aboutdlg.h"
#include "app/setlanguage.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/roles.h"
#include "device/settingsnames.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/upgradedlg.h"
#include "options/zonedlg.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace {

// The language code of the entries that are not languages.
constexpr int noLanguage = 0;
constexpr int noDeviceNoticeMs = 2200;

// Scaled by uiScale as every skin picture; the skin's style sheet sizes the
// menus' icons alike.
QIcon menuIcon(const char *name)
{
    return QIcon(scaledPixmap(
        themeRoot + QStringLiteral("Menu_ico/") + QLatin1String(name) + QStringLiteral(".png")));
}

} // namespace

OptionsMenuBtn::OptionsMenuBtn(QWidget *parent)
    : QPushButton(parent)
    , mMenu(new QMenu(this))
{
    setCursor(Qt::PointingHandCursor);
    buildMenu();
    connect(this, &QPushButton::clicked, this, &OptionsMenuBtn::popupmenu);
}

QAction *OptionsMenuBtn::addEntry(QMenu *menu, const char *icon, void (OptionsMenuBtn::*slot)())
{
    // The button owns the action, since adding an existing action to a menu does not transfer
    // ownership.
    auto *action = new QAction(this);
    if (icon)
        action->setIcon(menuIcon(icon));
    menu->addAction(action);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void OptionsMenuBtn::buildMenu()
{
    struct Entry
    {
        // QT_TR_NOOP only marks the text for the catalogues; tr is applied in retranslateUi. The
        // pointer is kept in mEntries after this function returns, so it must point to a string
        // literal.
        const char *text;
        const char *icon;
        void (OptionsMenuBtn::*slot)();
        int language; // of an entry of the language menu
    };
    // Each language is offered in its own name and script, the same in every
    // language, so no catalogue translates them.
    // clang-format off
    static const Entry entries[] = {
        { QT_TR_NOOP("灵敏度设置"),   "signalgen_ico", &OptionsMenuBtn::On_Open_LMD_Dlg,           noLanguage },
        { QT_TR_NOOP("DSP高音保护"),  "DSP_Protect",   &OptionsMenuBtn::On_Open_HighProtect_Dlg,   noLanguage },
        { QT_TR_NOOP("固件更新"),     "upgrade_ico",   &OptionsMenuBtn::On_Open_Upgrade_Dlg,       noLanguage },
        { QT_TR_NOOP("噪声门限"),     "Advanced_ico",  &OptionsMenuBtn::On_Open_Advanced_Dlg,      noLanguage },
        { QT_TR_NOOP("内置功放"),     "amp_ico",       &OptionsMenuBtn::Slot_Open_AMPDlg,          noLanguage },
        { QT_TR_NOOP("音区开关"),     "zone",          &OptionsMenuBtn::Slot_Open_ZoneDlg,         noLanguage },
        { QT_TR_NOOP("重置设备参数"), "resetmac",      &OptionsMenuBtn::On_Open_Reset_Dlg,         noLanguage },
        { QT_TR_NOOP("恢复出厂设置"), "reset_ico",     &OptionsMenuBtn::ResetFactoryFunc,          noLanguage },
        { QT_TR_NOOP("关机延时"),     "DelayOFF",      &OptionsMenuBtn::On_Open_DefaultSource_Dlg, noLanguage },
        { "中文",                     nullptr,         &OptionsMenuBtn::On_Open_Language_CN_Dlg,   LanguageChinese },
        { "English",                  nullptr,         &OptionsMenuBtn::On_Open_Language_EN_Dlg,   LanguageEnglish },
        { "日本語",                   nullptr,         &OptionsMenuBtn::On_Open_Language_JP_Dlg,   LanguageJapanese },
        { QT_TR_NOOP("关于"),         "about_ico",     &OptionsMenuBtn::ShowAboutDlg,              noLanguage },
    };
    // clang-format on
    for (const Entry &e : entries) {
        const bool inLanguageMenu = e.language != noLanguage;
        // The submenu is created at the first language row, which fixes its place in the main
        // menu: after the shutdown delay and before the about entry. Its title stays empty until
        // retranslateUi sets it.
        if (inLanguageMenu && !mLanguageMenu)
            mLanguageMenu = mMenu->addMenu(menuIcon("Lang_ico"), QString());
        QAction *action = addEntry(inLanguageMenu ? mLanguageMenu : mMenu, e.icon, e.slot);
        // The stored code is how retranslateUi and UpdateLanguageActions later tell languages from
        // other entries.
        action->setData(e.language);
        mEntries.append({ action, e.text });
    }
    retranslateUi();
}

void OptionsMenuBtn::retranslateUi()
{
    for (const auto &entry : qAsConst(mEntries)) {
        const bool language = entry.first->data().toInt() != noLanguage;
        entry.first->setText(language ? QString::fromUtf8(entry.second) : tr(entry.second));
    }
    // Needs the submenu, so buildMenu must have met a language row before calling this.
    mLanguageMenu->setTitle(tr("语言"));
}

void OptionsMenuBtn::UpdateLanguageActions()
{
    // The entry of the language in use is greyed out; a code of no language
    // counts as English.
    const int inUse = uiLanguage == LanguageChinese || uiLanguage == LanguageJapanese
        ? uiLanguage
        : LanguageEnglish;
    for (QAction *language : mLanguageMenu->actions())
        language->setEnabled(language->data().toInt() != inUse);
}

void OptionsMenuBtn::popupmenu()
{
    // The point is the button's bottom-left corner in screen coordinates; exec returns once the
    // menu has closed.
    mMenu->exec(mapToGlobal(QPoint(0, height())));
}

void OptionsMenuBtn::On_Open_HighProtect_Dlg()
{
    showMessage(tr("DSP高音保护设置\n保护选择"), MessageTips, ButtonsTweeterProtect, 0);
    // Runs however the message was closed, as its result is not used. The signal then depends on
    // the setting itself: it goes out only when tweeterProtectOff is 0.
    applyHighProtect();
    if (systemBlock.tweeterProtectOff == 0)
        emit tweeterProtectionApplied();
}

void OptionsMenuBtn::ResetFactoryFunc()
{
    // Only a result of 1 counts as consent; any other way of closing the question leaves the
    // device alone.
    if (showMessage(tr("确定恢复出厂设置？"), MessageWarning, ButtonsOkCancel, 0) != 1)
        return;
    // Nothing is sent from here: with a session only the request flag is raised.
    if (deviceSession)
        factoryResetRequest = 1;
    else
        showMessage(tr("未连接设备"), MessageTips, ButtonsNone, noDeviceNoticeMs);
}

void OptionsMenuBtn::On_Open_Language_CN_Dlg()
{
    chooseLanguage(LanguageChinese);
}

void OptionsMenuBtn::On_Open_Language_EN_Dlg()
{
    chooseLanguage(LanguageEnglish);
}

void OptionsMenuBtn::On_Open_Language_JP_Dlg()
{
    chooseLanguage(LanguageJapanese);
}

// Each dialog belongs to the button's window, the main window: not to the
// button itself, whose look the top bar's style gives it.
void OptionsMenuBtn::On_Open_LMD_Dlg()
{
    SensitivityDialog dialog(window());
    dialog.exec();
}

void OptionsMenuBtn::On_Open_Upgrade_Dlg()
{
    // Without the upgrade constants the entry does nothing and no dialog appears.
    if (!UpgradeDlg::upgradeConstantsKnown())
        return;
    mUpgradeDialog = new UpgradeDlg(window());
    // Queued, so the slot runs from an event loop after the code that emitted openProcess has
    // returned. The dialog's own exec can deliver it while the dialog is still open.
    connect(mUpgradeDialog, &UpgradeDlg::openProcess, this,
        &OptionsMenuBtn::SLOT_Show_UpgradeProcess, Qt::QueuedConnection);
    connect(mUpgradeDialog, &UpgradeDlg::unlinkRequested, this, &OptionsMenuBtn::unlinkRequested);
    mUpgradeDialog->exec();
    mUpgradeDialog->deleteLater();
    // Cleared so that a queued SLOT_Show_UpgradeProcess arriving after the dialog has closed finds
    // null and skips the close timer.
    mUpgradeDialog = nullptr;
}

void OptionsMenuBtn::SLOT_Show_UpgradeProcess()
{
    // The dialog closes behind the progress, which runs until the upgrade ends.
    if (mUpgradeDialog)
        QTimer::singleShot(upgradeDialogCloseMs, mUpgradeDialog, &QDialog::close);
    emit upgradeStarted();
}

void OptionsMenuBtn::On_Open_Advanced_Dlg()
{
    AdvDlg dialog(window());
    dialog.exec();
}

void OptionsMenuBtn::On_Open_Reset_Dlg()
{
    auto *dialog = new ResetDialog(window());
    connect(dialog, &ResetDialog::resetID, this, &OptionsMenuBtn::Slot_Reset_MacData);
    dialog->exec();
    // Deletion waits for the event loop, so the dialog outlives any of its own handlers still on
    // the stack.
    dialog->deleteLater();
}

void OptionsMenuBtn::Slot_Reset_MacData(const QByteArray &list)
{
    emit parameterResetRequested(list);
}

void OptionsMenuBtn::On_Open_DefaultSource_Dlg()
{
    DelayOFFDlg dialog(window());
    dialog.exec();
}

void OptionsMenuBtn::Slot_Open_AMPDlg()
{
    AMPDialog dialog(window());
    dialog.exec();
}

void OptionsMenuBtn::Slot_Open_ZoneDlg()
{
    ZoneDlg dialog(window());
    // Connects signal to signal: the button passes the switch on while the dialog is still open.
    connect(&dialog, &ZoneDlg::zoneSwitched, this, &OptionsMenuBtn::zoneSwitched);
    dialog.exec();
}

void OptionsMenuBtn::ShowAboutDlg()
{
    AboutDlg box(window());
    box.exec();
}

void OptionsMenuBtn::chooseLanguage(int language)
{
    // Set before UpdateLanguageActions, which reads uiLanguage to choose the entry to disable.
    // After choosing Japanese, that entry is greyed out and Chinese and English can be picked.
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyLang, language);
    UpdateLanguageActions();
}
