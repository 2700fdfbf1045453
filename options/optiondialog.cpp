#include "options/optiondialog.h"

#include "device/globaldata.h"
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
    const float s = uiScale;
    const QSize design = size();
    for (QWidget *w : findChildren<QWidget *>())
        scaleDesignGeometry(w);
    resize(int(design.width() * s), int(design.height() * s));
}
