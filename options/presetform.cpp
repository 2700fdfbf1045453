#include "options/presetform.h"

#include "device/globaldata.h"

namespace {
// Contents margins (left, top, right, bottom) in the two zone layouts.
const QMargins multiZoneMargins(20, 5, 20, 4);
const QMargins singleZoneMargins(30, 5, 30, 4);
} // namespace

PresetForm::PresetForm(QWidget *parent)
    : QWidget(parent)
{
    // The skin's style sheet draws the bar's ground.
    setAttribute(Qt::WA_StyledBackground);
}

void PresetForm::UpdateLayout()
{
    setContentsMargins(systemBlock.multiZoneOn != 0 ? multiZoneMargins : singleZoneMargins);
}
