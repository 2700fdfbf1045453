#pragma once
// Device parameter records. Frames and preset files copy them as raw bytes, so
// every offset is fixed: little-endian fields, natural alignment without
// padding, reserved bytes kept in place.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "records are stored in the host's byte order");

struct EqBand
{
    uint16_t frequency; // Hz, 20 to 40000
    uint16_t gain; // 600 = 0 dB, 0.1 dB steps
    uint16_t bandwidth; // index 0 to 295 into bandwidthQTable
    uint8_t reserved;
    uint8_t type; // 0 peaking, 3 all-pass
};

enum EqBandType : uint8_t
{
    BandPeaking = 0,
    BandAllPass = 3
};

struct Crossover
{
    uint16_t hpFrequency; // 20 = high-pass off
    uint8_t hpFamily; // 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel
    uint8_t hpSlope; // 0..7 = 6..48 dB/oct
    uint16_t lpFrequency; // 40000 = low-pass off
    uint8_t lpFamily;
    uint8_t lpSlope;
};

// The settings group shared in shape by the music record and output records.
struct MusicRecord
{
    EqBand bands[10];
    uint8_t soundOn;
    uint8_t phase;
    uint16_t gain;
    uint16_t delay;
    uint8_t eqMode;
    uint8_t linkGroup;
    Crossover crossover;
    uint8_t reserved[8];
    uint8_t text[8];
};

constexpr int outputBandCount = 31;
constexpr int mixInputCount = 22;

struct OutputRecord
{
    EqBand bands[outputBandCount];
    uint8_t soundOn; // 1 sounding, 0 muted
    uint8_t phase; // 0 normal, 1 inverted
    uint16_t gain; // 600 = 0 dB, 0 to 660
    uint16_t delay; // samples at 96 kHz, 0 to 1920
    uint8_t eqMode; // 0 parametric, 1 graphic
    uint8_t linkGroup; // 0 none, 1 to 12
    Crossover crossover;
    uint8_t mix[mixInputCount]; // stored order MixInputIndex
    uint8_t reserved[2];
    uint8_t lockMarker; // unlockedMarker or lockedMarker
    uint8_t reserved2;
    uint8_t password[6]; // meaningful in output channel 0 only
};

// Stored order of the 22 mix levels of an output record.
enum MixInputIndex
{
    MixHiLevel1 = 0, // Hi-level inputs 1 to 12 are indices 0 to 11
    MixOpticalL = 12,
    MixOpticalR = 13,
    MixBluetoothL = 14,
    MixBluetoothR = 15,
    MixAuxL = 16,
    MixAuxR = 17,
    MixCoaxialL = 18,
    MixCoaxialR = 19,
    MixUsbAudioL = 20,
    MixUsbAudioR = 21,
};

constexpr int effectNameBytes = 16;

struct ImageHeader
{
    char effectName[effectNameBytes]; // GBK, space padded, byte 15 always 0
    uint8_t reserved[280];
};

constexpr int outputChannelCount = 24;
constexpr int unitChannelCount = 12;

struct DataImage
{
    ImageHeader header;
    MusicRecord music;
    OutputRecord outputs[outputChannelCount];
};

// Codes of input sources.
enum InputSourceCode : uint8_t
{
    SourceOptical = 0,
    SourceHiLevel = 1,
    SourceBluetooth = 2,
    SourceAux = 3,
    SourceCoaxial = 4,
    SourceUsbAudio = 6,
    SourceOff = 255,
};

struct SystemBlock
{
    // sub-id 2
    uint8_t mainSource;
    uint8_t mixSource;
    uint8_t zone2Source;
    uint8_t zone1Volume;
    uint8_t zone2Volume;
    uint8_t reserved5[2];
    uint8_t multiZoneOn;
    // sub-id 5
    uint16_t masterVolume;
    uint8_t ampSwitch;
    uint8_t noiseGate;
    uint8_t tweeterProtectOff; // 0 = protection on
    uint8_t mainSourceLevel;
    uint8_t masterSoundOn;
    uint8_t shutdownDelay;
    // sub-ids 6 and 7
    uint8_t roles[unitChannelCount];
    uint8_t reserved28[4];
    // sub-id 8
    uint8_t modeBits; // bits 0-5 stored zone preset, bit 6 input mode
    uint8_t powerOnSource;
    uint8_t reserved34;
    uint8_t loadMode; // 0 4 ohm, 1 2 ohm, 2 2 ohm PSE
    uint8_t reserved36[2];
    uint16_t onlinePresetId;
    // sub-id 29
    uint8_t surround3d;
    uint8_t qzrt;
    uint8_t smartMidrange;
    uint8_t midFocusChannels[2];
    uint8_t zoneSwitchSlot;
    uint16_t sensitivity; // bit k: input k+1 at 28 Vpp
    // sub-id 52
    uint8_t currentPreset; // 1 to 6, 0 none
    uint8_t reserved49[7];
    // sub-id 18, read only
    uint8_t deviceInfo[8];
    char serial[40];
};

enum LoadMode : uint8_t
{
    Load4Ohm = 0,
    Load2Ohm = 1,
    Load2OhmPse = 2
};

// Byte view of a record, for the rules that address fields by offset.
template <class T> inline uint8_t *bytesOf(T &record)
{
    return reinterpret_cast<uint8_t *>(&record);
}
template <class T> inline const uint8_t *bytesOf(const T &record)
{
    return reinterpret_cast<const uint8_t *>(&record);
}

static_assert(sizeof(EqBand) == 8 && offsetof(EqBand, gain) == 2 && offsetof(EqBand, bandwidth) == 4
        && offsetof(EqBand, reserved) == 6 && offsetof(EqBand, type) == 7,
    "EqBand layout");
static_assert(sizeof(Crossover) == 8 && offsetof(Crossover, hpFamily) == 2
        && offsetof(Crossover, hpSlope) == 3 && offsetof(Crossover, lpFrequency) == 4
        && offsetof(Crossover, lpFamily) == 6 && offsetof(Crossover, lpSlope) == 7,
    "Crossover layout");
static_assert(sizeof(MusicRecord) == 112 && offsetof(MusicRecord, soundOn) == 80
        && offsetof(MusicRecord, gain) == 82 && offsetof(MusicRecord, delay) == 84
        && offsetof(MusicRecord, eqMode) == 86 && offsetof(MusicRecord, linkGroup) == 87
        && offsetof(MusicRecord, crossover) == 88 && offsetof(MusicRecord, reserved) == 96
        && offsetof(MusicRecord, text) == 104,
    "MusicRecord layout");
static_assert(sizeof(OutputRecord) == 296 && offsetof(OutputRecord, soundOn) == 248
        && offsetof(OutputRecord, phase) == 249 && offsetof(OutputRecord, gain) == 250
        && offsetof(OutputRecord, delay) == 252 && offsetof(OutputRecord, eqMode) == 254
        && offsetof(OutputRecord, linkGroup) == 255 && offsetof(OutputRecord, crossover) == 256
        && offsetof(OutputRecord, mix) == 264 && offsetof(OutputRecord, reserved) == 286
        && offsetof(OutputRecord, lockMarker) == 288 && offsetof(OutputRecord, reserved2) == 289
        && offsetof(OutputRecord, password) == 290,
    "OutputRecord layout");
static_assert(
    sizeof(ImageHeader) == 296 && offsetof(ImageHeader, reserved) == 16, "ImageHeader layout");
static_assert(sizeof(DataImage) == 7512 && offsetof(DataImage, music) == 296
        && offsetof(DataImage, outputs) == 408,
    "DataImage layout");
static_assert(sizeof(SystemBlock) == 104 && offsetof(SystemBlock, zone1Volume) == 3
        && offsetof(SystemBlock, multiZoneOn) == 7 && offsetof(SystemBlock, masterVolume) == 8
        && offsetof(SystemBlock, ampSwitch) == 10 && offsetof(SystemBlock, noiseGate) == 11
        && offsetof(SystemBlock, tweeterProtectOff) == 12
        && offsetof(SystemBlock, mainSourceLevel) == 13
        && offsetof(SystemBlock, masterSoundOn) == 14 && offsetof(SystemBlock, shutdownDelay) == 15
        && offsetof(SystemBlock, roles) == 16 && offsetof(SystemBlock, reserved28) == 28
        && offsetof(SystemBlock, modeBits) == 32 && offsetof(SystemBlock, powerOnSource) == 33
        && offsetof(SystemBlock, loadMode) == 35 && offsetof(SystemBlock, onlinePresetId) == 38
        && offsetof(SystemBlock, surround3d) == 40 && offsetof(SystemBlock, qzrt) == 41
        && offsetof(SystemBlock, smartMidrange) == 42
        && offsetof(SystemBlock, midFocusChannels) == 43
        && offsetof(SystemBlock, zoneSwitchSlot) == 45 && offsetof(SystemBlock, sensitivity) == 46
        && offsetof(SystemBlock, currentPreset) == 48 && offsetof(SystemBlock, deviceInfo) == 56
        && offsetof(SystemBlock, serial) == 64,
    "SystemBlock layout");
