/*
 * Computes focus targets, channel steps and wheel steps from plain numbers. navigationTarget wraps
 * at the ends of the list first, then lets parametricTarget move within the band block, and
 * otherwise goes to the neighbouring field. The caller keeps the WheelAccumulator, which carries a
 * remainder from one turn to the next.
 */
#include "app/navigationrules.h"

#include "device/records.h"

namespace {

constexpr int bandCount = 31;
constexpr int fieldsPerBand = 3;
// Channels of one unit.
constexpr int unitChannels = outputChannelCount / 2;

int wrapped(int i, int count)
{
    // The second modulo lifts a negative remainder: -1 with a count of 5 gives (-1 + 5) % 5 = 4.
    return (i % count + count) % count;
}

// In the parametric band block: from the last band of one row to the first
// band of the next, else three fields on.
int parametricTarget(NavigationMove move, int a, const EqIndices &eq)
{
    const int n = eq.start;
    if (move == NavigationMove::Previous) {
        if (a == n + 1)
            return n + 90;
        if (a == n + 2)
            return n + 91;
        return a - fieldsPerBand;
    }
    // With n = 10, Next goes from 100 to 11 and from 101 to 12; field 20 simply goes to 23.
    if (a == n + 90)
        return n + 1;
    if (a == n + 91)
        return n + 2;
    return a + fieldsPerBand;
}

} // namespace

EqIndices eqIndicesFrom(int n)
{
    EqIndices eq;
    eq.inView = true;
    eq.start = n;
    eq.end = n + bandCount * fieldsPerBand;
    eq.turns[0] = n + 1;
    eq.turns[1] = n + 2;
    eq.turns[2] = n + 90;
    eq.turns[3] = n + 91;
    return eq;
}

int navigationTarget(NavigationMove move, int a, int count, const EqIndices &eq, bool parametric)
{
    if (count <= 0)
        return -1;
    // The block's first field on Previous and its last on Next are left out, so they step to the
    // fields beside the block.
    const bool inBlock = eq.inView && parametric
        && (move == NavigationMove::Previous ? eq.start < a && a < eq.end
                                             : eq.start <= a && a < eq.end - 1);
    if (move == NavigationMove::Previous && a == 0)
        return count - 1;
    if (move != NavigationMove::Previous && a == count - 1)
        return 0;
    if (move != NavigationMove::Advance && inBlock) {
        const int target = parametricTarget(move, a, eq);
        // A list shorter than the block keeps the move inside the list.
        if (target >= 0 && target < count)
            return target;
    }
    return wrapped(a + (move == NavigationMove::Previous ? -1 : 1), count);
}

int nextOutputChannel(int ch, bool cascade)
{
    const int last = cascade ? outputChannelCount - 1 : unitChannels - 1;
    return ch >= 0 && ch < last ? ch + 1 : 0;
}

int wheelSteps(WheelAccumulator &acc, int delta)
{
    if (delta == 0)
        return 0;
    if ((delta > 0) != (acc.pending > 0) && acc.pending != 0)
        acc.pending = 0;
    acc.pending += delta;
    // Division truncates towards zero: turns of 50 and 80 make one step and leave 10 pending.
    const int steps = acc.pending / wheelNotch;
    acc.pending -= steps * wheelNotch;
    return steps;
}
