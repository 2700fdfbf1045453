#include "presets/presetfilebtn.h"

PresetFileBtn::PresetFileBtn(QWidget *parent)
    : QPushButton(parent)
{
    setEnabled(false);
}
