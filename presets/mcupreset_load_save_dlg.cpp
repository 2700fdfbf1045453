#include "presets/mcupreset_load_save_dlg.h"

namespace {
constexpr int presetSlotCount = 6;
}

MCUPreset_Load_Save_Dlg::MCUPreset_Load_Save_Dlg(QWidget *parent)
    : QDialog(parent)
{
    // A panel inside its page, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
}

void MCUPreset_Load_Save_Dlg::SetCurrentPreset(int index)
{
    mCurrentPreset = index >= 0 && index < presetSlotCount ? index : -1;
}
