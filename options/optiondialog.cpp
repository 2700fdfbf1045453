/*
 * Gives derived dialogs their window flags and drag band; they call scaleLayout themselves once
 * their form is built.
 */
#include "options/optiondialog.h"

#include "widgets/dialogwindow.h"
#include "widgets/theme.h"

OptionDialog::OptionDialog(QWidget *parent, int dragBandHeight, bool scaledDragBand)
    : QDialog(parent)
{
    setWindowFlags(dialogWindowFlags);
    new DragBand(this, dragBandHeight, scaledDragBand);
}

void OptionDialog::scaleLayout()
{
    scaleDialogLayout(this);
}
