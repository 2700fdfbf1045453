/*
 * Gives the row a fixed size, whatever its content asks for.
 */
#include "widgets/linkmenuitem.h"

namespace {
const QSize rowSize(80, 28);
}

LinkMenuItem::LinkMenuItem(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(rowSize);
}
