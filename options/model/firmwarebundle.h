#pragma once
// Firmware bundle files and the device images cut from them. A bundle holds
// up to three images (DSP, MCU, PAN) at fixed offsets, marked by four-byte
// tags of one family: "W…" when the file starts with 'W', else "D…". A bundle
// of largeBundleMinBytes or more carries the DSP image in its first 256 KiB
// and the MCU image behind it; a smaller one starts with the MCU image. The
// PAN tag, when present, ends the MCU image and starts the PAN image.
//
// Checking a bundle changes nothing: the cut images stay in the result until
// handOverFirmwareBundle writes them into the upgrade globals.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

enum class BundleImage
{
    Dsp,
    Mcu,
    Pan,
};

enum class BundleError
{
    None,
    Unreadable, // the file cannot be opened
    TooShort, // fewer than bundleMinBytes
    TooLarge, // more than bundleMaxBytes: refused before it is read
    NoImage, // no tag, or only empty images
};

// clang-format off
constexpr int bundleTagBytes        = 4;
constexpr int bundleMinBytes        = 10;
// Far above the device's flash (a DSP region of 256 KiB and the MCU and PAN
// images behind it): anything larger is no bundle of this device.
constexpr qint64 bundleMaxBytes     = 8 * 1024 * 1024;
constexpr int largeBundleMinBytes   = 0x40004;
constexpr int bundleDspBegin        = 4;
constexpr int bundleDspEnd          = 0x3FFFF; // exclusive
constexpr int largeBundleMcuBegin   = 0x40008;
constexpr int smallBundleMcuBegin   = 4;
constexpr int imageChecksumSkip     = 4; // sent apart from the blocks, so not covered
// clang-format on

struct FirmwareBundle
{
    QString fileName;
    qint64 fileSize = 0;
    QByteArray dspImage;
    QByteArray mcuImage;
    QByteArray panImage;
    int mcuChecksum = 0;
    int panChecksum = 0;
    // 1: the MCU image follows a DSP or PAN image that is sent before it.
    int mcuStep = 0;
};

struct BundleCheck
{
    BundleError error = BundleError::None;
    FirmwareBundle bundle;
};

// The tag that marks this image in this bundle's family.
QByteArray bundleTag(const QByteArray &bundle, BundleImage image);
// Position of the first occurrence of the image's tag, or -1.
int findBundleTag(const QByteArray &bundle, BundleImage image);
// The PAN tag's position, or -1; whether the DSP and MCU tags occur.
int findPanSection(const QByteArray &bundle);
bool hasDspSection(const QByteArray &bundle);
bool hasMcuSection(const QByteArray &bundle);
// XOR of start and the image's bytes from imageChecksumSkip on.
int imageChecksum(const QByteArray &image, uint8_t start);

// Cuts a bundle already in memory; both checksums start from checksumStart.
BundleCheck cutFirmwareBundle(const QByteArray &bundle, uint8_t checksumStart);
// Reads the file at path (its size is checked before it is read) and cuts it.
BundleCheck readFirmwareBundle(const QString &path, uint8_t checksumStart);

// "DSP", "MCU", "PAN" for the non-empty images, in that order.
QStringList bundleImageNames(const FirmwareBundle &bundle);

// Writes the bundle into the upgrade globals: images, checksums, the step
// states of a fresh upgrade and the exact number of replies it takes.
void handOverFirmwareBundle(const FirmwareBundle &bundle);
