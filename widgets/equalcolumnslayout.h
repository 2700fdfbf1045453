#pragma once
// A row of columns of one width: the width the row's width holds a whole
// number of times, the pixels left over shared by the row's two ends. A box
// layout would give some columns a pixel more than others, and a row of
// fields that shares one text size takes its narrowest field's.

#include <QLayout>
#include <QList>

class EqualColumnsLayout : public QLayout
{
public:
    explicit EqualColumnsLayout(QWidget *parent = nullptr);
    ~EqualColumnsLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // count columns of the widest item's size of the kind given.
    QSize rowSize(QSize (QLayoutItem::*size)() const) const;

    QList<QLayoutItem *> mItems;
};
