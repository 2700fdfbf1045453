#pragma once
// An on/off switch of the option dialogs and the sound-effect bar bound to
// its system byte: drawn from the skin's open and close pictures, selected
// while on.

class myPushButton;
enum class OptionSwitch;

// The switch's pictures: "close" while off, "open" while on, or the other
// way round when inverted.
void setOptionSwitchPictures(myPushButton *button, bool inverted);
// A dialog's switch: the pictures with room for the focus ring round them,
// then the first unit's byte.
void setUpOptionSwitch(myPushButton *button, OptionSwitch kind, bool inverted);
// Shows the first unit's byte.
void showOptionSwitch(myPushButton *button, OptionSwitch kind);
// A click writes the inverse of what the switch shows (not of the byte).
void toggleOptionSwitch(myPushButton *button, OptionSwitch kind);
