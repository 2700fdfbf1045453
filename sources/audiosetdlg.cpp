#include "sources/audiosetdlg.h"

AudioSetDlg::AudioSetDlg(QWidget *parent)
    : QDialog(parent)
{
    // A panel inside its page, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
}
