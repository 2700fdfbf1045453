#include "tuning/eqform.h"

#include "device/globaldata.h"

EQForm::EQForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EQForm"));
    eqFormInstance = this;
}

EQForm::~EQForm()
{
    if (eqFormInstance == this)
        eqFormInstance = nullptr;
}

void EQForm::SetCurrentChannel(int ch)
{
    currentChannel = ch;
}
