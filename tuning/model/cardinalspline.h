#pragma once
// The points of a cardinal spline through a list of points: each span is a
// cubic Hermite curve whose tangents are tension times the chord of the
// neighbouring points, sampled at steps + 1 points per span.

#include <QPointF>
#include <QVector>

QVector<QPointF> cardinalSplinePoints(
    const QVector<QPointF> &points, bool closed, double tension, int steps);
