#include "options/optiondialog.h"

#include "device/globaldata.h"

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
    for (QWidget *w : findChildren<QWidget *>()) {
        w->resize(int(w->width() * s), int(w->height() * s));
        w->move(int(w->x() * s), int(w->y() * s));
    }
    resize(int(design.width() * s), int(design.height() * s));
}
