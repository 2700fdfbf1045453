#pragma once
// The smaller link group button: a menu of four link groups and an entry
// that cancels the link, at the button's top-right corner.

#include "widgets/linkmenubutton.h"

class SetLinkButton : public LinkMenuButton
{
    Q_OBJECT
public:
    explicit SetLinkButton(QWidget *parent = nullptr);

    void UpdateText();

    int mDataType = 4;

protected:
    int entryCount() const override { return groupCount + 1; }
    QWidget *newEntryWidget(int i) const override;
    int entryGroup(int i) const override;
    void applyGroup(int group) override;
    QPoint menuPos() const override { return mapToGlobal(QPoint(width(), 0)); }

private:
    static constexpr int groupCount = 4;
};
