#pragma once
// The reset dialog's check boxes as the flag bytes of the parameter resets
// (presets/model/parameterresets), one byte per group in the dialog's order.

#include "presets/model/parameterresets.h"

#include <QByteArray>
#include <QVector>

// One byte per box, 1 checked and 0 unchecked.
QByteArray resetFlagsOf(const QVector<bool> &checked);
