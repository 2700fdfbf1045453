#include "options/optionswitchbutton.h"

#include "device/globaldata.h"
#include "options/model/optionswitches.h"
#include "widgets/mypushbutton.h"
#include "widgets/theme.h"

namespace {

// Room around a dialog switch's round picture, in design pixels: the focus
// ring, drawn at the button's edge, goes round the picture with ground
// between instead of tracing the picture's own rim.
constexpr int focusRingRoom = 4;

} // namespace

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
    // The picture, centred in the larger button, stays where the form puts
    // it; the place is in design pixels still, the size is scaled.
    const int room = int(focusRingRoom * uiScale);
    fixScaledSize(button, button->size() + QSize(2 * room, 2 * room));
    button->move(button->pos() - QPoint(focusRingRoom, focusRingRoom));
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
