/*
 * Recolours the label through its style sheet; each change replaces the whole sheet, so other
 * rules set on the label itself do not survive it.
 */
#include "widgets/numlabel.h"

#include <QMouseEvent>

NumLabel::NumLabel(QWidget *parent)
    : QLabel(parent)
{
}

void NumLabel::SetTextColor(const QString &colour)
{
    mTextColour = colour;
    setStyleSheet(QStringLiteral("color:") + colour);
}

void NumLabel::ShowFocusColor()
{
    SetTextColor(mFocusColour);
}

void NumLabel::ShowNormalColor()
{
    SetTextColor(mNormalColour);
}

void NumLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
