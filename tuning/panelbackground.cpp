/*
 * Fills a widget with a rounded dark panel through its own QPainter, so call it only inside that
 * widget's paintEvent.
 */
#include "tuning/panelbackground.h"

#include <QPainter>
#include <QWidget>

namespace {

const QColor panelFill("#171d24");
constexpr int panelRadius = 3;

} // namespace

void paintPanelBackground(QWidget *panel)
{
    QPainter p(panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(panelFill);
    p.drawRoundedRect(panel->rect(), panelRadius, panelRadius);
}
