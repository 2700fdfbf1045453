#pragma once
// The file menu button of the main window's top bar. Its menu of preset
// files is not built yet: the button stays disabled, and the operations the
// main window calls have no actions to act on.

#include <QPushButton>

class PresetFileBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit PresetFileBtn(QWidget *parent = nullptr);

    void SetActionsEnabled(bool enabled) { Q_UNUSED(enabled) }
    void retranslateUi() { }

signals:
    void updateEffName();
};
