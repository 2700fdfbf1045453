/*
 * Paints through a copy because the option is const; an item's own TextAlignmentRole still
 * overrides the centring.
 */
#include "widgets/comboboxdelegate.h"

ComboBoxDelegate::ComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void ComboBoxDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem centred(option);
    centred.displayAlignment = Qt::AlignCenter;
    QStyledItemDelegate::paint(painter, centred, index);
}
