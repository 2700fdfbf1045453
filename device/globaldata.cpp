/*
 * Holds the application's data model as plain globals and gives it its starting state.
 * initGlobalData fills currentImage from the record templates, applies the defaults of each
 * channel and then copies the finished image to the default, shadow and bypass images.
 * resetGlobalData zeroes the globals, restores those that start with a value of their own from the
 * constants in namespace start, and runs initGlobalData again. That order counts, because the
 * output template reads a global that the reset has just restored.
 */
#include "device/globaldata.h"

#include "device/channeldefaults.h"
#include "device/hidtransport.h"
#include "device/roles.h"
#include "device/sessionstate.h"
#include "device/upgradeimages.h"
#include "device/wireformat.h"

#include <algorithm>
#include <cstring>

DataImage currentImage;
DataImage shadowImage;
DataImage defaultImage;
DataImage channelBypassImage;
DataImage bandBypassImage;
DataImage userPresets[presetSlotCount];
DataImage cascadePresets[presetSlotCount];

SystemBlock systemBlock;
SystemBlock systemShadow;
SystemBlock cascadeSystemBlock;
SystemBlock cascadeSystemShadow;

quint32 lampData[lampWordCount];

int outputLinkGroups[outputChannelCount];
int musicLinkGroup;
int delayLinkGroups[outputChannelCount];
quint8 curveShown[outputChannelCount];
int currentChannel;
// Static storage makes both gain steps 0 until initGlobalData sets them to 1 and 10.
int eqGainStep;
int channelGainStep;
int selectedEqBand;
int savedHpfFreqs[outputChannelCount];
int savedLpfFreqs[outputChannelCount];
// clang-format off
QString channelColours[outputChannelCount] = {
    "#1782b9", "#0066ff", "#32b7e1", "#41e5d4", "#0091ff", "#1c22ff",
    "#354fff", "#684bff", "#51b1ed", "#00419c", "#4384ff", "#09617e",
    "#1782b9", "#0066ff", "#32b7e1", "#41e5d4", "#0091ff", "#1c22ff",
    "#354fff", "#684bff", "#51b1ed", "#00419c", "#4384ff", "#09617e",
};
// clang-format on

quint8 presetOpPending;
quint8 downloadOutputsRequest;
quint8 downloadAllRequest;
quint8 storePresetRequest;
quint8 recallPresetRequest;
int presetSlot;
quint8 readPresetsRequest;
quint8 factoryResetRequest;
int deletedPresetSlot;
quint8 effectNameRequest;
quint8 outputsEdited;

quint8 deviceSession;
int upgradeMode;
int upgradeActive;
quint8 usbLinked;
quint8 cascadePresent;
quint8 cascadeLinkState[2];
quint8 dataLocked;
quint8 lockPassword[6];
quint8 dataErrorHandled;
quint8 realtimeUpdateLock;
int zoneSwitchPreset;

namespace start {
// The values of their own that these globals have when the program starts.
constexpr float uiScale = 1.0f;
constexpr quint8 deviceView = firstUnitView;
constexpr quint8 sensitivityMasterMode = 1;
constexpr int delayLinkPreset = 3;
constexpr quint8 keyStatus = 1;
constexpr quint8 unlockedMarker = 0x20;
constexpr quint8 lockedMarker = 0x21;
constexpr int soundSpeedTemperature = 75;
constexpr int hidReportSize = 65;
} // namespace start

// These globals take their first value from the same constants that resetGlobalData assigns, so
// start-up and reset cannot drift apart. A new starting value is changed in namespace start only.
float uiScale = start::uiScale;
quint8 deviceView = start::deviceView;
quint8 sensitivityMasterMode = start::sensitivityMasterMode;
int delayLinkPreset = start::delayLinkPreset;
quint8 keyStatus = start::keyStatus;
quint8 unlockedMarker = start::unlockedMarker;
quint8 lockedMarker = start::lockedMarker;
int soundSpeedTemperature = start::soundSpeedTemperature;
int hidReportSize = start::hidReportSize;
int uiLanguage;

quint8 txHeader[txHeaderSize];

QString effectNamesCn[effectNameCount];
QString effectNamesEn[effectNameCount];

TQM620 *mainWindow;
EQForm *eqFormInstance;
DelayForm *delayFormInstance;
MixerForm *mixerFormInstance;
SensitivityDialog *sensitivityDialogInstance;
DelayOFFDlg *delayOffDialogInstance;

namespace {

// clang-format off
constexpr uint16_t musicBandFrequencies[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
// clang-format on
// clang-format off
constexpr uint16_t outputBandFrequencies[outputBandCount] = {
    20,   25,   32,   40,   50,   63,   80,   100,  125,  160,   200,   250,   315,   400,   500,  630,
    800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// clang-format on

// clang-format off
const char *const effectTextsCn[effectNameCount] = {
    "舞台7CH", "演唱会7CH", "舞台9CH", "演唱会9CH", "两分频爵士", "标准1",  "标准2", "标准3",
    "标准4",   "自定义1",   "自定义2", "自定义3",   "自定义4",   "自定义5", "自定义6"};
// clang-format on
// clang-format off
const char *const effectTextsEn[effectNameCount] = {
    "Stage 7CH",  "Concert 7CH", "Stage 9CH", "Concert 9CH", "Two-way sound jazz",
    "Standard 1", "Standard 2",  "Standard 3", "Standard 4", "Custom 1",
    "Custom 2",   "Custom 3",    "Custom 4",  "Custom 5",    "Custom 6"};
// clang-format on

constexpr uint8_t defaultVolume = 27;
constexpr uint8_t defaultNoiseGate = 55;
constexpr uint8_t fullMainSourceLevel = 100;

// The first unit's settings before a device has been read.
void applySystemDefaults(SystemBlock &b)
{
    // Only the fields named here are written. Others, the roles among them, keep what the block
    // held before, which is zero at program start and after the zeroing in resetGlobalData.
    b.mainSource = SourceHiLevel;
    b.mixSource = SourceOff;
    b.zone2Source = SourceHiLevel;
    b.zone1Volume = defaultVolume;
    b.zone2Volume = defaultVolume;
    std::memset(b.reserved5, 0, sizeof b.reserved5);
    b.multiZoneOn = 0;
    b.masterVolume = defaultVolume;
    b.ampSwitch = 0;
    b.noiseGate = defaultNoiseGate;
    b.tweeterProtectOff = 0;
    b.mainSourceLevel = fullMainSourceLevel;
    b.masterSoundOn = 1;
    b.shutdownDelay = 0;
    b.modeBits = 0;
    b.powerOnSource = SourceHiLevel;
    b.loadMode = Load4Ohm;
    b.onlinePresetId = 0;
    b.smartMidrange = 1;
    b.zoneSwitchSlot = 0;
    b.currentPreset = 0;
    std::memset(b.deviceInfo, 0, sizeof b.deviceInfo);
    std::memset(b.serial, 0, sizeof b.serial);
}

} // namespace

// Returns a complete record by value: every field not set below is zero from the initialiser. The
// bands differ only in frequency, taken by index from the table, so band 5 gets 1000 and band 9
// gets 16000.
MusicRecord musicRecordTemplate()
{
    MusicRecord r {};
    for (int b = 0; b < 10; ++b)
        r.bands[b] = EqBand { musicBandFrequencies[b], 600, 52, 0, BandPeaking };
    r.soundOn = 1;
    r.gain = 400;
    r.crossover = Crossover { 20, 0, 0, 20000, 0, 0 };
    // Seven spaces; if the field is longer, its remaining bytes stay 0.
    std::memset(r.text, 0x20, 7);
    return r;
}

// Works like the music template but with its own band table and levels. The result is the same for
// each channel; initGlobalData applies what differs between channels afterwards.
OutputRecord outputRecordTemplate()
{
    OutputRecord r {};
    for (int b = 0; b < outputBandCount; ++b)
        r.bands[b] = EqBand { outputBandFrequencies[b], 600, 42, 0, BandPeaking };
    r.soundOn = 1;
    r.gain = 600;
    r.crossover = Crossover { 5000, 0, 1, 20000, 0, 1 };
    // Six inputs start at 100 and the other mix entries stay 0 from the initialiser. In
    // initGlobalData this is only the starting point, as applyDefaultInputMix runs for each
    // channel later.
    for (int i : { MixHiLevel1, MixOpticalL, MixBluetoothL, MixAuxL, MixCoaxialL, MixUsbAudioL })
        r.mix[i] = 100;
    // Read from the global, not from the constant in namespace start, so unlockedMarker must hold
    // its proper value before a template is made. resetGlobalData therefore restores it before
    // calling initGlobalData.
    r.lockMarker = unlockedMarker;
    r.reserved2 = 0x20;
    std::memset(r.password, 0x20, 5);
    return r;
}

// Fills the model in dependency order: system defaults and roles, then the channel records, then
// the copies of the finished image. It does not clear first, so globals it does not mention, such
// as the request flags, keep their values; resetGlobalData is the function that clears them.
void initGlobalData()
{
    // Preset slot names: spaces, then the terminating 0. The current effect
    // name stays empty.
    for (DataImage &slot : userPresets) {
        std::memset(slot.header.effectName, ' ', effectNameBytes - 1);
        slot.header.effectName[effectNameBytes - 1] = 0;
    }
    std::memset(lampData, 0, sizeof lampData);
    currentChannel = 0;
    eqGainStep = 1;
    channelGainStep = 10;
    selectedEqBand = 0;
    applySystemDefaults(systemBlock);
    for (int i = 0; i < effectNameCount; ++i) {
        // The Chinese table holds multi-byte text and needs UTF-8 decoding; the English one is
        // plain ASCII, for which Latin-1 is enough.
        effectNamesCn[i] = QString::fromUtf8(effectTextsCn[i]);
        effectNamesEn[i] = QString::fromLatin1(effectTextsEn[i]);
    }
    // The roles have to be in place before the second channel loop, whose crossover and mix
    // defaults depend on them.
    applyDefaultRoles();
    // The sync bytes fill the indexes 0 to frameSyncCount - 1 and the start marker follows
    // directly. The remaining header bytes are left as they are for whoever builds a frame.
    std::fill(txHeader, txHeader + frameSyncCount, frameSyncByte);
    txHeader[frameSyncCount] = frameStartMarker;
    currentImage.music = musicRecordTemplate();
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        // The assignment replaces the whole record, so the defaults of a single channel can only
        // be applied after it.
        currentImage.outputs[ch] = outputRecordTemplate();
        applyDefaultChannelGain(ch);
    }
    // The crossover and mix of each channel then follow its default role.
    for (int ch = 0; ch < outputChannelCount; ++ch) {
        applyDefaultCrossover(ch);
        applyDefaultInputMix(ch);
        curveShown[ch] = 0;
    }
    musicLinkGroup = 0;
    clearLinkGroups();
    // The copies are taken once currentImage is complete. A default added to currentImage below
    // this point would be missing from all four images.
    defaultImage = currentImage;
    shadowImage = currentImage;
    channelBypassImage = currentImage;
    bandBypassImage = currentImage;
    // The first unit's shadow stays zero until the device has been read.
    cascadeSystemShadow = systemBlock;
    // The cascaded unit's block and shadow start out equal, both copied from the first unit's
    // defaults, so systemBlock must be filled before this.
    cascadeSystemBlock = cascadeSystemShadow;
}

namespace {

template <class T> void valueInitialise(T &value)
{
    value = T {};
}

// Arrays need this overload because an array cannot be assigned as a whole. Both templates match
// an array argument, and overload resolution takes this one as the more specialised:
// cascadeLinkState arrives with N = 2 and gets two element assignments.
template <class T, size_t N> void valueInitialise(T (&values)[N])
{
    for (T &value : values)
        value = T {};
}

// The fold calls valueInitialise for each argument from left to right. The arguments are taken by
// reference, so the globals themselves are cleared, not copies.
template <class... T> void valueInitialiseAll(T &...values)
{
    (valueInitialise(values), ...);
}

} // namespace

// Works in three steps: clear the listed globals, restore the ones with a start value, then run
// initGlobalData. The lists are kept by hand and nothing checks them, so a global left out
// silently carries its old value into the next session.
void resetGlobalData()
{
    // As the program starts: zero, or the values of their own. Kept: the
    // colour table, which is never written; the language, chosen from the
    // settings at start-up; the form pointers, which follow their forms.
    valueInitialiseAll(currentImage, shadowImage, defaultImage, channelBypassImage, bandBypassImage,
        userPresets, cascadePresets, systemBlock, systemShadow, cascadeSystemBlock,
        cascadeSystemShadow, lampData);
    valueInitialiseAll(outputLinkGroups, musicLinkGroup, delayLinkGroups, curveShown,
        currentChannel, eqGainStep, channelGainStep, selectedEqBand, savedHpfFreqs, savedLpfFreqs);
    valueInitialiseAll(presetOpPending, downloadOutputsRequest, downloadAllRequest,
        storePresetRequest, recallPresetRequest, presetSlot, readPresetsRequest,
        factoryResetRequest, deletedPresetSlot, effectNameRequest, outputsEdited);
    valueInitialiseAll(deviceSession, upgradeMode, upgradeActive, usbLinked, cascadePresent,
        cascadeLinkState, dataLocked, lockPassword, dataErrorHandled, realtimeUpdateLock,
        zoneSwitchPreset, txHeader, effectNamesCn, effectNamesEn);
    // This group and the next also clear state defined outside this file, for example
    // upgradeDeviceIndex, which belongs to the transport.
    valueInitialiseAll(mcuVersion, currentDevicePath, firmwareFilePath, firmwareFolder,
        hidDevicePaths, upgradeDevicePaths);
    valueInitialiseAll(upgradePanImage, upgradeDspImage, upgradeMcuImage, upgradePanChecksum,
        upgradeMcuChecksum, upgradePacketCount, upgradeConnectBurst, upgradePanStep, upgradeDspStep,
        upgradeMcuStep, upgradeDspOffset, upgradeDeviceIndex);
    // These must not simply be zeroed: deviceView, for one, would then select the cascaded unit
    // instead of the first.
    uiScale = start::uiScale;
    deviceView = start::deviceView;
    sensitivityMasterMode = start::sensitivityMasterMode;
    delayLinkPreset = start::delayLinkPreset;
    keyStatus = start::keyStatus;
    unlockedMarker = start::unlockedMarker;
    lockedMarker = start::lockedMarker;
    soundSpeedTemperature = start::soundSpeedTemperature;
    hidReportSize = start::hidReportSize;
    // Comes last, since it writes non-zero defaults into globals cleared above and uses
    // unlockedMarker for the output records.
    initGlobalData();
}
