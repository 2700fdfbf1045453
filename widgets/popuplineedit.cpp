#include "widgets/popuplineedit.h"

PopupLineEdit::PopupLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PopupLineEdit::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

// No word selection on the face.
void PopupLineEdit::mouseDoubleClickEvent(QMouseEvent *) { }
