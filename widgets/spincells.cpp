#include "widgets/spincells.h"

#include "widgets/numspin.h"

SpinCells *SpinCells::ofEditor(const NumSpin *spin)
{
    // A null spin, or one whose parent is no grid, ends as null.
    auto *cells = spin ? qobject_cast<SpinCells *>(spin->parentWidget()) : nullptr;
    return cells && cells->cellEditor() == spin ? cells : nullptr;
}
