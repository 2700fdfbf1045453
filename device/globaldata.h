#pragma once
// The device data model: every device state of the application as plain
// globals. They are read and written in the GUI thread only; the
// communication thread hands replies over as bytes.

#include "device/records.h"

#include <QString>

class TQM620;
class EQForm;
class DelayForm;
class MixerForm;
class SensitivityDialog;
class DelayOFFDlg;

constexpr int presetSlotCount = 6;
constexpr int lampWordCount = 30;
constexpr int effectNameCount = 15;

// Data images.
extern DataImage currentImage;
extern DataImage shadowImage;
extern DataImage defaultImage;
extern DataImage channelBypassImage;
extern DataImage bandBypassImage;
extern DataImage userPresets[presetSlotCount];
extern DataImage cascadePresets[presetSlotCount];

// System blocks of both units.
extern SystemBlock systemBlock;
extern SystemBlock systemShadow;
extern SystemBlock cascadeSystemBlock;
extern SystemBlock cascadeSystemShadow;

// Words of the last status reply.
extern quint32 lampData[lampWordCount];

// Channel state.
extern int outputLinkGroups[outputChannelCount];
extern int musicLinkGroup;
extern int delayLinkGroups[outputChannelCount];
extern quint8 curveShown[outputChannelCount];
extern int currentChannel;
extern int eqGainStep;
extern int channelGainStep;
extern int selectedEqBand;
extern int savedHpfFreqs[outputChannelCount];
extern int savedLpfFreqs[outputChannelCount];
extern QString channelColours[outputChannelCount];

// Request flags, set by pages and consumed by the change detector.
extern quint8 presetOpPending;
extern quint8 downloadOutputsRequest;
extern quint8 downloadAllRequest;
extern quint8 storePresetRequest;
extern quint8 recallPresetRequest;
extern int presetSlot;
extern quint8 readPresetsRequest;
extern quint8 factoryResetRequest;
extern int deletedPresetSlot;
extern quint8 effectNameRequest;
extern quint8 outputsEdited;

// Link and mode flags.
extern quint8 deviceSession;
extern int upgradeMode;
extern int upgradeActive;
extern quint8 usbLinked;
extern quint8 cascadePresent;
extern quint8 cascadeLinkState[2];
extern quint8 dataLocked;
extern quint8 lockPassword[6];
extern quint8 dataErrorHandled;
extern quint8 realtimeUpdateLock;
extern int zoneSwitchPreset;

// Globals with values of their own from the start.
extern float uiScale;
extern quint8 deviceView;
// The two values of deviceView, the unit the pages show. They do not follow
// the unit codes: 1 shows the first unit, 0 the cascaded one.
constexpr quint8 firstUnitView = 1;
constexpr quint8 cascadedUnitView = 0;
extern quint8 sensitivityMasterMode;
extern int delayLinkPreset;
extern quint8 keyStatus;
extern quint8 unlockedMarker;
extern quint8 lockedMarker;
extern int soundSpeedTemperature;
extern int hidReportSize;
// The codes of uiLanguage, of the stored language setting and of the
// language menu's entries.
enum LanguageCode : int
{
    LanguageEnglish = 1,
    LanguageChinese = 2, // the language the texts are written in
    LanguageJapanese = 3,
};
extern int uiLanguage; // a LanguageCode

// Header template of the next frame to build.
constexpr int txHeaderSize = 14;
extern quint8 txHeader[txHeaderSize];

// Effect names, index by index the same effect.
extern QString effectNamesCn[effectNameCount];
extern QString effectNamesEn[effectNameCount];

// Form pointers, set by each form at construction.
extern TQM620 *mainWindow;
extern EQForm *eqFormInstance;
extern DelayForm *delayFormInstance;
extern MixerForm *mixerFormInstance;
extern SensitivityDialog *sensitivityDialogInstance;
extern DelayOFFDlg *delayOffDialogInstance;

// Template records of the data model.
MusicRecord musicRecordTemplate();
OutputRecord outputRecordTemplate();

// Gives every global of the data model its initial value; main calls it first.
void initGlobalData();
// Puts every global of the data model, and the session state, back as the
// program starts, then runs initGlobalData(): whoever adds a global adds it
// here too.
void resetGlobalData();
