#include "options/optiondialog.h"

#include "widgets/theme.h"

OptionDialog::OptionDialog(QWidget *parent, int dragBandHeight, bool scaledDragBand)
    : QDialog(parent)
{
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    new DragBand(this, dragBandHeight, scaledDragBand);
}

void OptionDialog::scaleLayout()
{
    scaleDialogLayout(this);
}
