#include "sources/model/sourcerules.h"

#include "device/records.h"

namespace {

// Sources sharing one input path: two different members of a pair clash.
bool samePair(int a, int b)
{
    const auto pairOf = [](int code) {
        switch (code) {
        case SourceOptical:
        case SourceCoaxial:
            return 1;
        case SourceBluetooth:
        case SourceUsbAudio:
            return 2;
        default:
            return 0;
        }
    };
    return pairOf(a) != 0 && pairOf(a) == pairOf(b);
}

// The mix source clashes with the main source when both are the same source
// or the two members of one pair.
bool mixClashesWithMain(int mix, int main)
{
    return mix == main || samePair(mix, main);
}

// The two different members of one pair.
bool otherPairMember(int a, int b)
{
    return a != b && samePair(a, b);
}

// clang-format off
const QVector<int> mixRowOrder  = { SourceOptical, SourceCoaxial, SourceBluetooth,
                                    SourceHiLevel, SourceUsbAudio, SourceAux };
const QVector<int> zone2RowOrder = { SourceOptical, SourceCoaxial, SourceBluetooth,
                                     SourceUsbAudio };
// clang-format on

struct Look
{
    const char *button;
    const char *label;
    double opacity;
};

// clang-format off
const Look normalLook = { "{background-color:#1a2d3f;border:2px solid #2c9afe;}",
                          "{color:#fff;background-color:#2c9afe;border-radius: 4px;}", 1.0 };
const Look greyedLook = { "{background-color:#171d24;border:2px solid #3b444f;}",
                          "{color:#8a8d91;background-color:#3b444f;border-radius: 4px;}", 0.5 };
// clang-format on

const Look &lookOf(bool greyed)
{
    return greyed ? greyedLook : normalLook;
}

} // namespace

const QVector<int> &restyledSources(SourceRow row)
{
    return row == SourceRow::ZoneTwo ? zone2RowOrder : mixRowOrder;
}

bool isSourceGreyed(SourceRow row, int code, const SourceSelection &s)
{
    if (!restyledSources(row).contains(code))
        return false;
    switch (row) {
    case SourceRow::SingleZoneMix:
        return s.mixSource == code && mixClashesWithMain(code, s.mainSource);
    case SourceRow::ZoneOneMix:
        // Against zone 2 the pairs clash, and Hi-level with itself; AUX does not.
        return s.mixSource == code
            && (mixClashesWithMain(code, s.mainSource) || otherPairMember(code, s.zone2Source)
                || (code == SourceHiLevel && s.zone2Source == SourceHiLevel));
    case SourceRow::ZoneTwo:
        return s.zone2Source == code && otherPairMember(code, s.mainSource);
    }
    return false;
}

QString sourceButtonStyle(const QString &objectName, bool greyed)
{
    return QLatin1Char('#') + objectName + QLatin1String(":checked")
        + QLatin1String(lookOf(greyed).button);
}

QString sourceLabelStyle(const QString &objectName, bool greyed)
{
    return QLatin1Char('#') + objectName + QLatin1String(":disabled")
        + QLatin1String(lookOf(greyed).label);
}

double sourceOpacity(bool greyed)
{
    return lookOf(greyed).opacity;
}
