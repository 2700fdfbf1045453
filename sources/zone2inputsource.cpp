#include "sources/zone2inputsource.h"

Zone2InputSource::Zone2InputSource(QWidget *parent)
    : QDialog(parent)
{
    // A panel inside its page, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
}
