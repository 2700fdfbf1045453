/*
 * Fills the widget edge to edge with one title label, whose object name lets a style sheet address
 * it.
 */
#include "widgets/mymenuitem.h"

#include <QHBoxLayout>
#include <QLabel>

MyMenuItem::MyMenuItem(QWidget *parent, const QString &title)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("MyQMenuTitle"));
    layout->addWidget(label);
    setMinimumHeight(28);
}
