#pragma once
// The middle of a benchmark's runs: the figure one slow run (another
// program's burst, a page fault) does not move.

#include <QVector>
#include <algorithm>

inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
