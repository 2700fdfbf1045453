/*
 * Looks widgets up by what identifies their channel, the text on a strip or the number in a car
 * button, and gives null when nothing matches.
 */
#include "delaystrips.h"

#include "delay/singledelayform.h"
#include "widgets/mutebutton.h"
#include "widgets/mypushbutton.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// The header colour of a selected strip.
const QColor selectedHeader("#1f3c58");

} // namespace

SingleDelayForm *stripOf(const QWidget *page, int ch)
{
    // Channels count from 0 but labels from 1: channel 0 is found as "CH-1".
    const QString label = QStringLiteral("CH-%1").arg(ch + 1);
    for (SingleDelayForm *strip : page->findChildren<SingleDelayForm *>()) {
        if (strip->findChild<QLabel *>("label_CH_Number")->text() == label)
            return strip;
    }
    return nullptr;
}

bool looksSelected(SingleDelayForm *strip)
{
    // Renders the strip and takes one pixel near its top left corner for the header.
    return QColor(strip->grab().toImage().pixel(2, 2)) == selectedHeader;
}

MuteButton *carButtonOf(const QWidget *page, int ch)
{
    for (MuteButton *b : page->findChildren<MuteButton *>()) {
        if (b->mChannel == ch)
            return b;
    }
    return nullptr;
}

bool isMutedOnStrip(const QWidget *page, int ch)
{
    // The page must have a strip for ch.
    return stripOf(page, ch)->findChild<myPushButton *>("QBtn_Mute")->IsSelected();
}
