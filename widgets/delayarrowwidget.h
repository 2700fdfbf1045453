#pragma once
// A small translucent badge with a channel's speaker role and its delay in
// the two units other than the one in force.

#include <QWidget>

class DelayArrowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DelayArrowWidget(QWidget *parent = nullptr);

    void SetChannel(int ch);
    void retranslateUi();

    // The two rows as drawn: value and unit name each.
    QString rowValue(int row) const;
    QString rowUnit(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mChannel = 0;
    // Value texts by DelayUnit: ms, cm, inch.
    QString mValues[3];
    QString mUnitNames[3];
};
