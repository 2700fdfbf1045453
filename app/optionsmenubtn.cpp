#include "app/optionsmenubtn.h"

#include "app/setlanguage.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "widgets/theme.h"

#include <QMenu>
#include <QSettings>

OptionsMenuBtn::OptionsMenuBtn(QWidget *parent)
    : QPushButton(parent)
    , mMenu(new QMenu(this))
    , mLanguageMenu(mMenu->addMenu(QString()))
    , mChineseAction(new QAction(this))
    , mEnglishAction(new QAction(this))
{
    setCursor(Qt::PointingHandCursor);
    mLanguageMenu->setIcon(QIcon(themeRoot + QStringLiteral("Menu_ico/Lang_ico.png")));
    mLanguageMenu->addAction(mChineseAction);
    mLanguageMenu->addAction(mEnglishAction);
    retranslateUi();
    connect(mChineseAction, &QAction::triggered, this, &OptionsMenuBtn::On_Open_Language_CN_Dlg);
    connect(mEnglishAction, &QAction::triggered, this, &OptionsMenuBtn::On_Open_Language_EN_Dlg);
    connect(this, &QPushButton::clicked, this, &OptionsMenuBtn::popupmenu);
}

void OptionsMenuBtn::retranslateUi()
{
    mLanguageMenu->setTitle(tr("语言"));
    mChineseAction->setText(tr("中文"));
    mEnglishAction->setText(tr("英文"));
}

void OptionsMenuBtn::UpdateLanguageActions()
{
    mChineseAction->setEnabled(uiLanguage != 2);
    mEnglishAction->setEnabled(uiLanguage == 2 || uiLanguage == 3);
}

void OptionsMenuBtn::popupmenu()
{
    mMenu->exec(mapToGlobal(QPoint(0, height())));
}

void OptionsMenuBtn::On_Open_Language_CN_Dlg()
{
    chooseLanguage(2);
}

void OptionsMenuBtn::On_Open_Language_EN_Dlg()
{
    chooseLanguage(1);
}

void OptionsMenuBtn::chooseLanguage(int language)
{
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
    QSettings(settingsOrganisation, settingsAppSetting).setValue(keyLang, language);
    UpdateLanguageActions();
}
