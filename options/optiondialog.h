#pragma once
// The frame shared by the device option dialogs: frameless and dragged by a
// top band (25 design pixels scaled with the dialog unless a dialog asks for
// another), with the layout scaled once after the form is built where the
// dialog scales.

#include "widgets/dragband.h"

#include <QDialog>

class OptionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OptionDialog(QWidget *parent = nullptr, int dragBandHeight = dialogDragBandHeight,
        bool scaledDragBand = true);

protected:
    // Every descendant's design geometry times uiScale, then the dialog's
    // own size (the form's design size), each once; sizes the dialog fixes
    // before are design pixels too.
    void scaleLayout();
};
