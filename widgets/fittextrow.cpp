/*
 * Keeps a row of number fields at one text size by taking the minimum of their fitting sizes and
 * then applying it to each.
 */
#include "widgets/fittextrow.h"

#include "widgets/numspin.h"

#include <algorithm>

FitTextRow::FitTextRow(QObject *parent)
    : QObject(parent)
{
}

void FitTextRow::add(NumSpin *spin)
{
    mSpins.append(spin);
    // The pointer is just compared, not dereferenced, as the field is already being destroyed.
    connect(spin, &QObject::destroyed, this, [this, spin] { mSpins.removeOne(spin); });
    spin->SetFitRow(this);
    refit();
}

void FitTextRow::refit()
{
    if (mSpins.isEmpty())
        return;
    // The minimum must be complete before any field is changed.
    int px = mSpins.first()->fittingPixelSize();
    for (const NumSpin *spin : qAsConst(mSpins))
        px = std::min(px, spin->fittingPixelSize());
    mPixelSize = px;
    // A field that has the size already keeps its style sheet.
    for (NumSpin *spin : qAsConst(mSpins))
        spin->SetTextPixelSize(px);
}
