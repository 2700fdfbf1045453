/*
 * Samples a smooth curve through the points, blending each span from its two end points and two
 * tangents. Fewer than two points, or no steps, give an empty list.
 */
#include "tuning/model/cardinalspline.h"

QVector<QPointF> cardinalSplinePoints(
    const QVector<QPointF> &points, bool closed, double tension, int steps)
{
    QVector<QPointF> result;
    const int n = points.size();
    if (n < 2 || steps < 1)
        return result;
    // An open curve repeats its end points, a closed one wraps around.
    QVector<QPointF> p;
    p.reserve(n + 2);
    p.append(closed ? points.last() : points.first());
    p += points;
    p.append(closed ? points.first() : points.last());
    // Joints occur twice, ending one span and starting the next: 3 points at 4 steps give 2 * 5 =
    // 10 results.
    result.reserve((n - 1) * (steps + 1));
    for (int i = 1; i < n; ++i) {
        // The added front point shifts p by one, so p[i] is points[i - 1] and p[i + 2] exists even
        // on the last span.
        const QPointF t1 = tension * (p[i + 1] - p[i - 1]);
        const QPointF t2 = tension * (p[i + 2] - p[i]);
        for (int k = 0; k <= steps; ++k) {
            const double t = double(k) / steps;
            const double t2s = t * t;
            const double t3 = t2s * t;
            const double h1 = 2 * t3 - 3 * t2s + 1;
            const double h2 = -2 * t3 + 3 * t2s;
            const double h3 = t3 - 2 * t2s + t;
            const double h4 = t3 - t2s;
            result.append(h1 * p[i] + h2 * p[i + 1] + h3 * t1 + h4 * t2);
        }
    }
    return result;
}
