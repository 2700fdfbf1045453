#pragma once
// Puts one channel into a link group: a left click opens, after a short
// delay, a menu of the groups and an entry that cancels the link.

#include "device/wireformat.h"
#include "widgets/delayedclickbutton.h"

class QMenu;
class QWidgetAction;

class FreeLinkButton : public DelayedClickButton
{
    Q_OBJECT
public:
    explicit FreeLinkButton(QWidget *parent = nullptr);

    void BuildMenu();
    void UpdateActionVisibility();
    void UpdateText();
    void RebuildMenu();
    // The menu is built when it is first needed: two dozen of these buttons
    // are made at start-up and few are ever opened.
    QMenu *menu();
    QWidgetAction *entry(int i);

    int mChannel = 0;
    int mDataType = OutputDataType;

signals:
    void mouseClicked();

protected:
    // Opens the menu with its top-left corner at the button's top-right one.
    void delayedClick() override;

private slots:
    void SLOT_Link_Changed(QAction *mAct);

private:
    static constexpr int entryCount = 13;
    void showCascadeEntries();

    QMenu *mMenu = nullptr;
    QWidgetAction *mEntries[entryCount] = {};
    bool mCascadeEntries = true; // as last set, also for a menu not built yet
};
