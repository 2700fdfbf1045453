#include "sources/model/mixrows.h"

#include "device/records.h"

namespace {

// Rows 0 to 11 are the Hi-level inputs in stored order.
constexpr int hiLevelRowCount = 12;

// Rows 12 to 21: AUX, optical, coaxial, Bluetooth, USB audio, left then right.
const int namedRows[mixRowCount - hiLevelRowCount] = {
    MixAuxL,
    MixAuxR,
    MixOpticalL,
    MixOpticalR,
    MixCoaxialL,
    MixCoaxialR,
    MixBluetoothL,
    MixBluetoothR,
    MixUsbAudioL,
    MixUsbAudioR,
};

} // namespace

int mixIndexOfRow(int row)
{
    if (row < 0 || row >= mixRowCount)
        return -1;
    return row < hiLevelRowCount ? MixHiLevel1 + row : namedRows[row - hiLevelRowCount];
}

int mixRowOfIndex(int index)
{
    for (int row = 0; row < mixRowCount; ++row) {
        if (mixIndexOfRow(row) == index)
            return row;
    }
    return -1;
}
