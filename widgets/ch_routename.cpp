/*
 * Draws an output channel's plate from cached values. SetChannel derives the name and power texts,
 * SetSelected switches the name's colour, and paintEvent centres both texts to the right of the
 * icon. The power line's font and rectangle also depend on the channel number, so powerRect
 * measures powerFont before it places the line.
 */
#include "widgets/ch_routename.h"

#include "device/globaldata.h"
#include "widgets/buttonrules.h"
#include "widgets/channelrules.h"
#include "widgets/theme.h"

#include <QFontMetrics>
#include <QPainter>

CH_RouteName::CH_RouteName(QWidget *parent)
    : QWidget(parent)
    , mIcon(scaledPixmap(themeOutputDir + QStringLiteral("CH_ico")))
{
}

void CH_RouteName::SetChannel(int ch)
{
    mChannel = ch;
    mName = channelName(ch);
    mPowerText = channelPowerText(ch);
}

void CH_RouteName::SetSelected(bool selected)
{
    mHighlighted = selected;
    update();
}

QFont CH_RouteName::powerFont() const
{
    QFont font;
    font.setWeight(QFont::Normal);
    // QFont needs a pixel size above zero, so a size that rounds to 0 at a very small uiScale
    // becomes 1.
    font.setPixelSize(qMax(1, channelPowerFontSize(mChannel, uiScale)));
    return font;
}

QRect CH_RouteName::powerRect() const
{
    return channelPowerRect(
        mChannel, size(), mIcon.width(), uiScale, QFontMetrics(powerFont()).height());
}

void CH_RouteName::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, nearest(2 * uiScale), mIcon);
    QFont font = powerFont();
    p.setFont(font);
    p.setPen(QColor("#7a8693"));
    p.drawText(powerRect(), Qt::AlignCenter, mPowerText);
    font.setWeight(75);
    font.setPixelSize(qMax(1, nearest(12 * uiScale)));
    p.setFont(font);
    p.setPen(QColor(mHighlighted ? "#3ca5ff" : "#bac6da"));
    p.drawText(channelNameRect(size(), mIcon.width()), Qt::AlignCenter, mName);
}
