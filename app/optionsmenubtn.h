#pragma once
// The options button of the main window's top bar and its drop-down menu.
// Of the menu only the language choice is built; the device option dialogs,
// the firmware update and the About box come with their dialogs.

#include <QPushButton>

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
    void On_Open_Language_CN_Dlg();
    void On_Open_Language_EN_Dlg();

private:
    void chooseLanguage(int language);

    QMenu *mMenu;
    QMenu *mLanguageMenu;
    QAction *mChineseAction;
    QAction *mEnglishAction;
};
