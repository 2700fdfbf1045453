#include "sources/mixerform.h"

#include "device/globaldata.h"

MixerForm::MixerForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MixerForm"));
    mixerFormInstance = this;
}

MixerForm::~MixerForm()
{
    if (mixerFormInstance == this)
        mixerFormInstance = nullptr;
}
