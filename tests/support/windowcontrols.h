#pragma once
// The main window's controls that open a dialog, run as the user's click
// runs them: a modal window opens in its own event loop, so a test answers
// it from there (modalanswerer.h).

class OptionsMenuBtn;
class QWidget;
class TQM620;

enum class WindowControl
{
    About,
    FactoryReset,
    TweeterProtection,
    ShutdownDelay,
    Sensitivity,
    FirmwareUpdate,
    NoiseGate,
    BuiltInAmplifier,
    SecondZone,
    ParameterReset,
    Password, // the lock button beside the pages
    PresetSlot, // the second slot of the preset panel
    SceneFile, // the preset file button's single-scene open
};

// The options button of the main window.
OptionsMenuBtn *optionsMenu(const QWidget *window);
void runWindowControl(TQM620 *window, WindowControl control);
