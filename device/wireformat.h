#pragma once
// Byte values and sizes of the frames exchanged with the device. A frame is:
// sync 7C 7C 7C, marker EE, a ten-byte header, the uint16 data length, the
// data, an XOR checksum and the trailer AA. Free of Qt, so that the receive
// parser builds on its own.

#include <cstdint>

constexpr uint8_t frameSyncByte = 0x7C;
constexpr int frameSyncCount = 3; // sync bytes before the start marker
constexpr uint8_t frameStartMarker = 0xEE;
constexpr uint8_t frameTrailer = 0xAA;
constexpr uint8_t commandWrite = 0xA1;
constexpr uint8_t commandRead = 0xA2;
constexpr uint8_t replyKindData = 0x53; // 'S'
constexpr uint8_t replyKindResend = 0x52; // 'R'

enum FrameDataType : uint8_t
{
    MusicDataType = 3,
    OutputDataType = 4,
    SystemDataType = 9
};

// Data id of a whole record in read requests and replies; a write of a
// whole record carries data id 0 and the record's length.
constexpr int wholeRecordId = 119;
constexpr int wholeWriteDataId = 0;
constexpr int lastOutputGroupId = 36;

enum SystemSubId
{
    SubEffectName = 0,
    SubSources = 2,
    SubStatus = 3,
    SubVersion = 4,
    SubMaster = 5,
    SubRolesLow = 6,
    SubRolesHigh = 7,
    SubModes = 8,
    SubDeviceInfo = 18,
    SubEffects = 29,
    SubCurrentPreset = 52,
    SubFactoryReset = 96,
};

// Data bytes of the status reply (system sub-id 3), as kept in lampData.
enum StatusByte
{
    StatusMainSource = 0,
    StatusMixSource = 1,
    StatusVolumeLow = 8,
    StatusVolumeHigh = 9,
    StatusSoundOn = 14,
    StatusCascadeA = 17,
    StatusCascadeB = 18,
    StatusClip = 19,
    StatusVoltageLow = 20, // supply voltage in hundredths of a volt
    StatusVoltageHigh = 21,
    StatusTemperature = 22,
    StatusLevelOptical = 23, // input-group signal levels
    StatusLevelCoaxial = 24,
    StatusLevelAux = 25,
    StatusLevelBluetooth = 26,
    StatusLevelUsbAudio = 27,
    StatusLevelHiLevel = 28,
};

// Header byte positions of a frame counted from its first sync byte.
enum FrameHeaderByte
{
    HeaderCommand = 4,
    HeaderUnit = 5,
    HeaderSlot = 6,
    HeaderType = 7,
    HeaderChannel = 8,
    HeaderDataId = 9,
    HeaderReserved1 = 10, // sent as 0
    HeaderReserved2 = 11,
    HeaderLengthLow = 12,
    HeaderLengthHigh = 13,
};

constexpr int frameHeaderSize = 14;
constexpr int frameOverhead = frameHeaderSize + 2;
constexpr int reportPayloadSize = 64;
constexpr int reportSize = reportPayloadSize + 1;
constexpr int systemGroupSize = 8;
constexpr int effectNameFrameBytes = 16;
// The part of an effect name that a newly set name fills: at most 13 GBK
// bytes and a terminating zero.
constexpr int effectNameFieldBytes = 14;
constexpr int deviceInfoBytes = 48;
constexpr int deviceInfoOffset = 56;
constexpr int versionTextMax = 11;
constexpr int statusBytesMax = 30;

// Framing of a received frame counted from its marker: the marker, ten header
// bytes, then the data, checksum and trailer.
constexpr int replyDataOffset = 11;
constexpr int replyFraming = replyDataOffset + 2;

// XOR of bytes from..to (inclusive): the checksum of a frame, over its
// command or reply kind up to the last data byte.
inline uint8_t xorChecksum(const uint8_t *bytes, int from, int to)
{
    uint8_t x = 0;
    for (int i = from; i <= to; ++i)
        x ^= bytes[i];
    return x;
}
