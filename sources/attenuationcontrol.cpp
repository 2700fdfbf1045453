/*
 * Keeps a slider and a number field in step with systemBlock.mainSourceLevel, which is the only
 * copy of the level. The slider works in attenuation and the field in level, so values are
 * converted on the way to and from the slider. build must run first, as the other methods use the
 * widgets it stores.
 */
#include "sources/attenuationcontrol.h"

#include "device/globaldata.h"
#include "sources/model/levelrules.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"

void AttenuationControl::build(PixmapSlider *slider, NumSpin *field, const QString &folder,
    const QString &thumb, int fieldHeight)
{
    mSlider = slider;
    mField = field;
    mSlider->SetGroovePixmaps(folder + "slider_normal", folder + "slider_focus");
    mSlider->SetThumbPixmaps(folder + thumb, folder + thumb);
    mSlider->SetRange(0, fullSourceLevel);
    mField->SetType(SpinAttenuation, false);
    mField->SetOffset(fullSourceLevel);
    mField->SetRange(0, fullSourceLevel);
    mField->setFixedHeight(int(fieldHeight * uiScale));
    // The connection ends with the slider, but the lambda holds this, so the control must outlive
    // both widgets.
    QObject::connect(mSlider, &PixmapSlider::valueChanged, mSlider,
        [this](int position) { sliderMoved(position); });
    QObject::connect(
        mField, &NumSpin::spinValue_Changed, mField, [this](int level) { fieldEdited(level); });
}

void AttenuationControl::setSliderMargins(int left, int top, int right, int bottom)
{
    mSlider->SetMargins(left, top, right, bottom);
}

void AttenuationControl::sliderMoved(int position)
{
    const int level = levelOfAttenuation(position);
    if (level == systemBlock.mainSourceLevel)
        return;
    // Stored before the field is set: if the field reports the change back, fieldEdited finds an
    // equal level and stops.
    systemBlock.mainSourceLevel = quint8(level);
    mField->SetValue(level);
}

void AttenuationControl::fieldEdited(int level)
{
    if (level == systemBlock.mainSourceLevel)
        return;
    systemBlock.mainSourceLevel = quint8(level);
    mSlider->SetValue(attenuationOfLevel(level), false);
}

// Brings both widgets to the stored level after it was changed elsewhere.
void AttenuationControl::show()
{
    mSlider->SetValue(attenuationOfLevel(systemBlock.mainSourceLevel), false);
    mField->SetValue(systemBlock.mainSourceLevel);
}
