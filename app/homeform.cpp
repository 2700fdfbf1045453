/*
 * Builds an empty page that carries only its object name.
 */
#include "app/homeform.h"

HomeForm::HomeForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeForm"));
}
