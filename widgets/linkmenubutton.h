#pragma once
// A button that puts one channel into a group through a menu: a delayed
// left click opens the menu, and choosing an entry writes its group. The
// kinds of button differ in their entries, what they write and where the
// menu opens.

#include "widgets/delayedclickbutton.h"

#include <QVector>

class QMenu;
class QWidgetAction;

class LinkMenuButton : public DelayedClickButton
{
    Q_OBJECT
public:
    explicit LinkMenuButton(QWidget *parent);

    // Builds the menu; each kind calls it once its entries are known.
    void BuildMenu();
    void RebuildMenu();
    QMenu *menu() const { return mMenu; }
    QWidgetAction *entry(int i) const { return mEntries.value(i); }

    int mChannel = 0;

signals:
    void mouseClicked();

protected:
    virtual int entryCount() const = 0;
    virtual QWidget *newEntryWidget(int i) const = 0;
    virtual int entryGroup(int i) const = 0;
    // Writes the chosen group and refreshes the button's look.
    virtual void applyGroup(int group) = 0;
    // Global position of the menu's top-left corner.
    virtual QPoint menuPos() const = 0;
    void delayedClick() override;

private slots:
    void SLOT_Link_Changed(QAction *mAct);

private:
    QMenu *mMenu = nullptr;
    QVector<QWidgetAction *> mEntries;
};
