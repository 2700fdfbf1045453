#include "sources/inputsourceaudio.h"

InputSourceAudio::InputSourceAudio(QWidget *parent)
    : QDialog(parent)
{
    // A panel inside its page, not a window of its own.
    setWindowFlags(Qt::FramelessWindowHint);
}
