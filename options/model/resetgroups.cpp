/*
 * Appends one byte per box: checked, unchecked, checked gives 1, 0, 1.
 */
#include "options/model/resetgroups.h"

QByteArray resetFlagsOf(const QVector<bool> &checked)
{
    QByteArray flags;
    for (bool on : checked)
        flags.append(char(on ? 1 : 0));
    return flags;
}
