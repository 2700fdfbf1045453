#pragma once
// Puts one channel into a delay group: a coloured menu of six groups below
// the button and an entry that cancels the group.

#include "widgets/linkmenubutton.h"

class DelayLinkButton : public LinkMenuButton
{
    Q_OBJECT
public:
    explicit DelayLinkButton(QWidget *parent = nullptr);

    void UpdateStyle();

protected:
    int entryCount() const override;
    QWidget *newEntryWidget(int i) const override;
    int entryGroup(int i) const override { return i; }
    void applyGroup(int group) override;
    // Just below the button's bottom-left corner.
    QPoint menuPos() const override;
};
