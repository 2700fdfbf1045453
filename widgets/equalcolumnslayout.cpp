/*
 * Lays out its items side by side in columns of equal width, using the full height inside the
 * margins. Size requests multiply the widest item by the item count, and setGeometry divides the
 * width actually given through equalColumns(). Spacing is not used, and a hidden item still takes
 * a column.
 */
#include "widgets/equalcolumnslayout.h"

#include "widgets/fitrules.h"

EqualColumnsLayout::EqualColumnsLayout(QWidget *parent)
    : QLayout(parent)
{
}

EqualColumnsLayout::~EqualColumnsLayout()
{
    // The layout owns its items. takeAt() unlinks each one before it is deleted and returns null
    // once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void EqualColumnsLayout::addItem(QLayoutItem *item)
{
    mItems.append(item);
}

int EqualColumnsLayout::count() const
{
    return mItems.size();
}

QLayoutItem *EqualColumnsLayout::itemAt(int index) const
{
    // Gives null for an index out of range, which Qt relies on when it walks a layout's items.
    return mItems.value(index);
}

QLayoutItem *EqualColumnsLayout::takeAt(int index)
{
    return index >= 0 && index < mItems.size() ? mItems.takeAt(index) : nullptr;
}

Qt::Orientations EqualColumnsLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

QSize EqualColumnsLayout::rowSize(QSize (QLayoutItem::*size)() const) const
{
    QSize widest;
    for (const QLayoutItem *item : mItems)
        widest = widest.expandedTo((item->*size)());
    const QMargins m = contentsMargins();
    // Items 40, 60 and 50 wide ask for 3 × 60 = 180 pixels plus the margins.
    return QSize(widest.width() * mItems.size() + m.left() + m.right(),
        widest.height() + m.top() + m.bottom());
}

QSize EqualColumnsLayout::sizeHint() const
{
    return rowSize(&QLayoutItem::sizeHint);
}

QSize EqualColumnsLayout::minimumSize() const
{
    return rowSize(&QLayoutItem::minimumSize);
}

void EqualColumnsLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() reports.
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // An area 101 wide with three items gives columns of 33 and starts them 1 pixel in, leaving 1
    // at the right.
    const EqualColumns columns = equalColumns(area.width(), mItems.size());
    for (int i = 0; i < mItems.size(); ++i)
        mItems[i]->setGeometry(QRect(
            area.x() + columns.left + i * columns.width, area.y(), columns.width, area.height()));
}
