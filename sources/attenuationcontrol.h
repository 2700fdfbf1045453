#pragma once
// The main-source attenuation of a source panel: its slider shows the
// attenuation 100 - level, its field holds the level and shows the
// attenuation in per cent. Edits carry no edit hold: status replies do not
// report the level.

#include <QString>

class NumSpin;
class PixmapSlider;

class AttenuationControl
{
public:
    // Sets up the pair with the slider pictures of folder and takes the
    // edits of both controls.
    void build(PixmapSlider *slider, NumSpin *field, const QString &folder, const QString &thumb,
        int fieldHeight);
    void setSliderMargins(int left, int top, int right, int bottom);

    void show();

private:
    void sliderMoved(int position);
    void fieldEdited(int level);

    PixmapSlider *mSlider = nullptr;
    NumSpin *mField = nullptr;
};
