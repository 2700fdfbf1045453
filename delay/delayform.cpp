#include "delay/delayform.h"

#include "device/globaldata.h"

DelayForm::DelayForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DelayForm"));
    delayFormInstance = this;
}

DelayForm::~DelayForm()
{
    if (delayFormInstance == this)
        delayFormInstance = nullptr;
}
