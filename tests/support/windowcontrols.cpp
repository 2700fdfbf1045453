/*
 * Turns a WindowControl value into the call on the main window's widgets that opens its dialog.
 * Most values go through the options button, which is found by its object name; the password, the
 * preset slot and the scene file go to the window itself or to a child found by its type. The call
 * runs on the caller's stack, so with a modal dialog it returns only once that dialog has ended.
 */
#include "windowcontrols.h"

#include "app/optionsmenubtn.h"
#include "app/tqm620.h"
#include "childwidgets.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/presetfilebtn.h"

#include "widgets/mypushbutton.h"

OptionsMenuBtn *optionsMenu(const QWidget *window)
{
    return child<OptionsMenuBtn>(window, "QB_Option_Menu");
}

void runWindowControl(TQM620 *window, WindowControl control)
{
    OptionsMenuBtn *options = optionsMenu(window);
    switch (control) {
    case WindowControl::About:
        options->ShowAboutDlg();
        break;
    case WindowControl::FactoryReset:
        options->ResetFactoryFunc();
        break;
    case WindowControl::TweeterProtection:
        options->On_Open_HighProtect_Dlg();
        break;
    case WindowControl::ShutdownDelay:
        options->On_Open_DefaultSource_Dlg();
        break;
    case WindowControl::Sensitivity:
        options->On_Open_LMD_Dlg();
        break;
    case WindowControl::FirmwareUpdate:
        options->On_Open_Upgrade_Dlg();
        break;
    case WindowControl::NoiseGate:
        options->On_Open_Advanced_Dlg();
        break;
    case WindowControl::BuiltInAmplifier:
        options->Slot_Open_AMPDlg();
        break;
    case WindowControl::SecondZone:
        options->Slot_Open_ZoneDlg();
        break;
    case WindowControl::ParameterReset:
        options->On_Open_Reset_Dlg();
        break;
    case WindowControl::Password:
        window->on_QBtn_Encry_clicked();
        break;
    case WindowControl::PresetSlot:
        // The index counts from 0, so 1 is the second slot, and the panel must hold at least two
        // buttons.
        window->findChild<MCUPreset_Load_Save_Dlg *>()->presetButtons().at(1)->click();
        break;
    case WindowControl::SceneFile:
        window->findChild<PresetFileBtn *>()->OnOpenSiglePreset();
        break;
    }
}
