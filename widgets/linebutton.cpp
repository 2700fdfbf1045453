/*
 * Paints a label over the base button's own drawing, in the colour picked from the selected and
 * hovered flags, either framed in a box or beside a dot. SetSelected and the enter and leave
 * events change those flags and ask for a repaint. The other setters only store their values,
 * which show at the next paint.
 */
#include "widgets/linebutton.h"

#include "device/globaldata.h"
#include "widgets/buttonrules.h"

#include <QPainter>

LineButton::LineButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
}

void LineButton::SetTextColors(const QColor &normal, const QColor &hover, const QColor &selected)
{
    mColours[0] = normal;
    mColours[1] = hover;
    mColours[2] = selected;
    mColours[3] = selected;
}

void LineButton::SetTextIndent(int value)
{
    // Scaled once, here: a later change of uiScale does not reach a stored indent, whereas the
    // font size is scaled at each paint.
    mIndent = int(value * uiScale);
}

void LineButton::SetSelected(bool selected)
{
    if (selected == mSelected)
        return;
    mSelected = selected;
    update();
}

void LineButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    QFont font;
    // Qt rejects pixel sizes of zero or below, hence the lower limit of 1.
    font.setPixelSize(qMax(1, int(mFontPixelSize * uiScale)));
    p.setFont(font);
    const QString shown = mText.isEmpty() ? text() : mText;
    const QColor &c = mColours[lineColour(mSelected, mHovered)];
    p.setPen(c);
    if (mBoxStyle) {
        const QRect box = lineBoxRect(size(), mIndent);
        p.setBrush(mBoxFill);
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, shown);
        return;
    }
    const QRect textRect(QPoint(mIndent, 0), QPoint(width(), height() - 1));
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor("#000"));
    p.setBrush(c);
    p.drawEllipse(lineDotRect(height(), uiScale));
}

void LineButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        mHovered = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void LineButton::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    QPushButton::leaveEvent(event);
}
