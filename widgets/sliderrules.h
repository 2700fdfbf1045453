#pragma once
// Geometry of the pixmap slider: where a value sits along the groove, which
// value a position means, and what a click does. The maximum is drawn at the
// right end of a horizontal slider and at the top of a vertical one.

#include <QRect>

struct SliderGeometry
{
    QSize groove;
    QSize thumb;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int minimum = 0;
    int maximum = 100;
    bool vertical = false;
};

// Length of the thumb centre's path; the slider maps positions only while it
// and the range are positive.
int sliderTravel(const SliderGeometry &g);
bool sliderMaps(const SliderGeometry &g);
// Value drawn for a value: mirrored on a vertical slider.
int sliderDrawnValue(const SliderGeometry &g, int value);
// Axis position of the thumb centre for a drawn value, and back.
int sliderPos(const SliderGeometry &g, int drawn);
int sliderValueAt(const SliderGeometry &g, int pos);
// An axis position limited to the thumb centre's path.
int sliderLimit(const SliderGeometry &g, int pos);
QRect sliderFillRect(const SliderGeometry &g, int centre);
QRect sliderThumbRect(const SliderGeometry &g, int centre);
// Direction of a click at axis position pos (already limited) as seen from
// the thumb centre: +1 toward the maximum, -1 toward the minimum, 0 on it.
int sliderClickDirection(const SliderGeometry &g, int pos, int centre);
