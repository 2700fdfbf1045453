/*
 * Converts between slider values and pixels along one axis, x or y by orientation, with functions
 * that keep no state. A value passes through sliderDrawnValue and sliderPos to become a thumb
 * centre, from which the rectangles are built. On the way back sliderValueAt yields a drawn value,
 * so a vertical slider needs sliderDrawnValue once more.
 */
#include "widgets/sliderrules.h"

#include <cmath>

namespace {

// The thumb's halves are integer halves, truncating, here and below.
int axisStart(const SliderGeometry &g)
{
    return g.vertical ? g.top + g.thumb.height() / 2 : g.left + g.thumb.width() / 2;
}

int axisEnd(const SliderGeometry &g)
{
    return g.vertical ? g.groove.height() - g.bottom - g.thumb.height() / 2
                      : g.groove.width() - g.right - g.thumb.width() / 2;
}

} // namespace

int sliderTravel(const SliderGeometry &g)
{
    return g.vertical ? g.groove.height() - g.top - g.bottom - g.thumb.height()
                      : g.groove.width() - g.left - g.right - g.thumb.width();
}

bool sliderMaps(const SliderGeometry &g)
{
    // Guards both divisions below: by the range in sliderPos and by the travel in sliderValueAt.
    return sliderTravel(g) > 0 && g.maximum > g.minimum;
}

int sliderDrawnValue(const SliderGeometry &g, int value)
{
    // Its own inverse: in a range of 0 to 100, 30 becomes 70 and 70 becomes 30.
    return g.vertical ? g.maximum + g.minimum - value : value;
}

int sliderPos(const SliderGeometry &g, int drawn)
{
    if (!sliderMaps(g))
        return axisStart(g);
    const double share = double(drawn - g.minimum) / (g.maximum - g.minimum);
    // With a groove of 200, a thumb of 20, no margins and a range of 0 to 100, 25 lands at 10 +
    // 0.25 * 180 = 55.
    return int(std::lround(axisStart(g) + share * sliderTravel(g)));
}

int sliderValueAt(const SliderGeometry &g, int pos)
{
    if (!sliderMaps(g))
        return g.minimum;
    const double share = double(pos - axisStart(g)) / sliderTravel(g);
    return int(std::lround(g.minimum + share * (g.maximum - g.minimum)));
}

int sliderLimit(const SliderGeometry &g, int pos)
{
    return qMax(axisStart(g), qMin(pos, axisEnd(g)));
}

QRect sliderFillRect(const SliderGeometry &g, int centre)
{
    return g.vertical ? QRect(0, 0, g.groove.width(), centre)
                      : QRect(0, 0, centre, g.groove.height());
}

QRect sliderThumbRect(const SliderGeometry &g, int centre)
{
    const QPoint corner = g.vertical ? QPoint(g.left, centre - g.thumb.height() / 2)
                                     : QPoint(centre - g.thumb.width() / 2, g.top);
    return QRect(corner, g.thumb);
}

int sliderClickDirection(const SliderGeometry &g, int pos, int centre)
{
    if (pos == centre || !sliderMaps(g))
        return 0;
    // Widget y grows downward, so a smaller position is nearer the maximum on a vertical slider.
    const bool towardMaximum = g.vertical ? pos < centre : pos > centre;
    return towardMaximum ? 1 : -1;
}
