/*
 * Paints a percentage bar from two skin pictures, using its own value and maximum, and sends the
 * percentage text whenever it paints.
 */
#include "widgets/radiusprogressbar.h"

#include "widgets/gaugerules.h"
#include "widgets/theme.h"

#include <QPainter>

RadiusProgressBar::RadiusProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setMinimum(0);
    setMaximum(mMaximum);
}

void RadiusProgressBar::SetMaximum(int maximum)
{
    mMaximum = maximum;
    setMaximum(maximum);
}

void RadiusProgressBar::SetValue(int value)
{
    // The base class's value stays untouched, so QProgressBar::value() and valueChanged do not
    // follow.
    mValue = value;
    update();
}

void RadiusProgressBar::paintEvent(QPaintEvent *)
{
    const QString text = radiusPercentText(mValue, mMaximum);
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(themeRoot + QStringLiteral("Processbar/radius_back")));
    const QPixmap front(themeRoot + QStringLiteral("Processbar/radius_front"));
    // A value above the maximum fills the bar and no more.
    const int fill = qMin(width(), radiusFillWidth(width(), mValue, mMaximum));
    if (fill > 0 && !front.isNull()) {
        // The front is scaled to the bar; only its left part is shown.
        const QPixmap scaled = front.scaled(size());
        p.drawPixmap(QRect(0, 0, fill, height()), scaled, QRect(0, 0, fill, height()));
    }
    // Sent on every repaint, so a connected slot should not repaint this bar.
    emit showCurPos(text);
}
