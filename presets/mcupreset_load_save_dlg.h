#pragma once
// The preset panel of the home page. The panel is blank until its six slot
// buttons, scene selector and online presets are built; it keeps which slot
// is the current one, the selection its buttons will show.

#include <QDialog>

class MCUPreset_Load_Save_Dlg : public QDialog
{
    Q_OBJECT
public:
    explicit MCUPreset_Load_Save_Dlg(QWidget *parent = nullptr);

    void retranslateUi() { }
    void UpdateButtonLayout() { }
    void UpdatePresetNames() { }
    // Selects the slot with the 0-based index; any index outside the six
    // slots selects none.
    void SetCurrentPreset(int index);
    // The selected slot, -1 for none.
    int currentPreset() const { return mCurrentPreset; }

private:
    int mCurrentPreset = -1;
};
