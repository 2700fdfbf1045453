#include "options/optionswitchbutton.h"

#include "options/model/optionswitches.h"
#include "widgets/mypushbutton.h"
#include "widgets/theme.h"

void setOptionSwitchPictures(myPushButton *button, bool inverted)
{
    const QString off = themePublicDir + QStringLiteral("EQ/HLPFreq_Close");
    const QString on = themePublicDir + QStringLiteral("EQ/HLPFreq_Open");
    const QString &normal = inverted ? on : off;
    const QString &selected = inverted ? off : on;
    button->SetIcons(normal, normal, selected, selected, QString(), QString());
}

void setUpOptionSwitch(myPushButton *button, OptionSwitch kind, bool inverted)
{
    setOptionSwitchPictures(button, inverted);
    showOptionSwitch(button, kind);
}

void showOptionSwitch(myPushButton *button, OptionSwitch kind)
{
    button->SetSelected(optionSwitchOn(kind), true);
}

void toggleOptionSwitch(myPushButton *button, OptionSwitch kind)
{
    const bool on = !button->IsSelected();
    writeOptionSwitch(kind, on);
    button->SetSelected(on, true);
}
