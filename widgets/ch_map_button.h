#pragma once
// Shows an output channel's speaker role and lets the user pick another one
// from a two-level menu.

#include "device/roles.h"
#include "device/wireformat.h"

#include <QPushButton>

class QAction;
class QMenu;

class CH_Map_Button : public QPushButton
{
    Q_OBJECT
public:
    explicit CH_Map_Button(QWidget *parent = nullptr);

    void BuildMenu();
    void RebuildMenu();
    void UpdateText();
    void SetLocked(bool locked);
    // The menu is built when it is first needed: two dozen of these buttons
    // are made at start-up and few are ever opened.
    QMenu *menu();
    QAction *roleAction(int role);

    int mChannel = -1;
    int mDataType = OutputDataType;

signals:
    void eqChanged();
    void doubleClicked();
    void rightButtonClicked(QPoint pos);

public slots:
    void popupmenu();
    void CH_Map_Changed(QAction *mAct);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QMenu *mMenu = nullptr;
    QAction *mRoleActions[speakerRoleCount] = {};
    bool mLocked = false;
    int mCurrentRole = 0;
};
