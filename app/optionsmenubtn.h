#pragma once
// The options button of the main window's top bar and its drop-down menu:
// the tweeter protection, the factory reset, the language choice and the
// About box. The device option dialogs and the firmware update join the
// menu with their dialogs.

#include <QPushButton>
#include <QVector>

class QAction;
class QMenu;

class OptionsMenuBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit OptionsMenuBtn(QWidget *parent = nullptr);

    void retranslateUi();
    void UpdateLanguageActions();

    QMenu *menu() const { return mMenu; }

public slots:
    void popupmenu();
    void On_Open_HighProtect_Dlg();
    void ResetFactoryFunc();
    void On_Open_Language_CN_Dlg();
    void On_Open_Language_EN_Dlg();
    void ShowAboutDlg();

private:
    void buildMenu();
    QAction *addEntry(QMenu *menu, const char *icon, void (OptionsMenuBtn::*slot)());
    void chooseLanguage(int language);

    QMenu *mMenu;
    QMenu *mLanguageMenu = nullptr;
    // The entries in menu order, each with its source text.
    QVector<QPair<QAction *, const char *>> mEntries;
};
