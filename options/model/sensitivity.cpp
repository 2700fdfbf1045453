/*
 * Reads and changes single bits of a unit's word, found by shifting with the zero-based row.
 */
#include "options/model/sensitivity.h"

#include "device/globaldata.h"

namespace {

SystemBlock &unitBlock(bool master)
{
    return master ? systemBlock : cascadeSystemBlock;
}

} // namespace

bool inputAt28Vpp(bool master, int row)
{
    return (unitBlock(master).sensitivity >> row) & 1u;
}

void setInputAt28Vpp(bool master, int row, bool at28Vpp)
{
    SystemBlock &block = unitBlock(master);
    const uint16_t bit = uint16_t(1u << row);
    // Row 3 gives bit 8: a word of 5 becomes 13 when set and 5 again when cleared.
    block.sensitivity
        = at28Vpp ? uint16_t(block.sensitivity | bit) : uint16_t(block.sensitivity & ~bit);
}

int sensitivityInputNumber(bool master, int row)
{
    return row + 1 + (master ? 0 : unitChannelCount);
}
