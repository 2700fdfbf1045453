#include "options/model/firmwarebundle.h"

#include "device/upgradeimages.h"
#include "device/upgradeplan.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr char widebandFamily = 'W';

// clang-format off
constexpr struct
{
    BundleImage image;
    const char *name;
    const char *wTag;
    const char *dTag;
} imageTags[] = {
    { BundleImage::Dsp, "DSP", "WDSP", "DDSP" },
    { BundleImage::Mcu, "MCU", "WMCU", "DMCU" },
    { BundleImage::Pan, "PAN", "WPAN", "DPAN" },
};
// clang-format on

// Bytes begin up to end (exclusive) of the bundle, kept inside it; empty
// when the range is.
QByteArray slice(const QByteArray &bundle, int begin, int end)
{
    begin = qBound(0, begin, bundle.size());
    end = qBound(begin, end, bundle.size());
    return bundle.mid(begin, end - begin);
}

BundleCheck refused(BundleError error)
{
    BundleCheck check;
    check.error = error;
    return check;
}

} // namespace

QByteArray bundleTag(const QByteArray &bundle, BundleImage image)
{
    const bool wide = !bundle.isEmpty() && bundle.at(0) == widebandFamily;
    for (const auto &t : imageTags)
        if (t.image == image)
            return QByteArray(wide ? t.wTag : t.dTag);
    return QByteArray();
}

int findBundleTag(const QByteArray &bundle, BundleImage image)
{
    return bundle.indexOf(bundleTag(bundle, image));
}

int findPanSection(const QByteArray &bundle)
{
    return findBundleTag(bundle, BundleImage::Pan);
}

bool hasDspSection(const QByteArray &bundle)
{
    return findBundleTag(bundle, BundleImage::Dsp) >= 0;
}

bool hasMcuSection(const QByteArray &bundle)
{
    return findBundleTag(bundle, BundleImage::Mcu) >= 0;
}

int imageChecksum(const QByteArray &image, uint8_t start)
{
    uint8_t sum = start;
    for (int i = imageChecksumSkip; i < image.size(); ++i)
        sum ^= uint8_t(image.at(i));
    return sum;
}

BundleCheck cutFirmwareBundle(const QByteArray &bundle, uint8_t checksumStart)
{
    const int n = bundle.size();
    if (n < bundleMinBytes)
        return refused(BundleError::TooShort);
    BundleCheck check;
    FirmwareBundle &b = check.bundle;
    b.fileSize = n;
    const int pan = findPanSection(bundle);
    const int mcuEnd = pan < 0 ? n : pan;
    const bool hasMcu = hasMcuSection(bundle);
    if (n >= largeBundleMinBytes) {
        if (hasDspSection(bundle))
            b.dspImage = slice(bundle, bundleDspBegin, bundleDspEnd);
        if (hasMcu)
            b.mcuImage = slice(bundle, largeBundleMcuBegin, mcuEnd);
    } else if (hasMcu) {
        b.mcuImage = slice(bundle, smallBundleMcuBegin, mcuEnd);
    }
    if (pan >= 0)
        b.panImage = slice(bundle, pan + bundleTagBytes, n);
    if (b.dspImage.isEmpty() && b.mcuImage.isEmpty() && b.panImage.isEmpty())
        return refused(BundleError::NoImage);
    // Both, whatever was found: the closing command carries the MCU checksum
    // even when only a PAN image is sent.
    b.mcuChecksum = imageChecksum(b.mcuImage, checksumStart);
    b.panChecksum = imageChecksum(b.panImage, checksumStart);
    // The MCU sequence skips its own restart behind the DSP image of a large
    // bundle and behind the PAN image of a small one. An empty image is not
    // sent, so it opens nothing for the MCU image.
    const bool opened = n >= largeBundleMinBytes ? !b.dspImage.isEmpty() : !b.panImage.isEmpty();
    b.mcuStep = !b.mcuImage.isEmpty() && opened ? 1 : 0;
    return check;
}

BundleCheck readFirmwareBundle(const QString &path, uint8_t checksumStart)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(BundleError::Unreadable);
    if (file.size() > bundleMaxBytes)
        return refused(BundleError::TooLarge);
    // A file that is no regular file may report no size: never read past the cap.
    const QByteArray bytes = file.read(bundleMaxBytes + 1);
    if (bytes.size() > bundleMaxBytes)
        return refused(BundleError::TooLarge);
    BundleCheck check = cutFirmwareBundle(bytes, checksumStart);
    check.bundle.fileName = QFileInfo(path).fileName();
    return check;
}

QStringList bundleImageNames(const FirmwareBundle &bundle)
{
    QStringList names;
    for (const auto &t : imageTags) {
        const QByteArray &image = t.image == BundleImage::Dsp
            ? bundle.dspImage
            : (t.image == BundleImage::Mcu ? bundle.mcuImage : bundle.panImage);
        if (!image.isEmpty())
            names << QLatin1String(t.name);
    }
    return names;
}

void handOverFirmwareBundle(const FirmwareBundle &bundle)
{
    upgradeDspImage = bundle.dspImage;
    upgradeMcuImage = bundle.mcuImage;
    upgradePanImage = bundle.panImage;
    upgradeMcuChecksum = bundle.mcuChecksum;
    upgradePanChecksum = bundle.panChecksum;
    upgradeConnectBurst = 1;
    upgradePanStep = 0;
    upgradeDspStep = 0;
    upgradeMcuStep = bundle.mcuStep;
    upgradeDspOffset = 0;
    upgradePacketCount = upgradeReplyCount(upgradeJobFromGlobals());
}
