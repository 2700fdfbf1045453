/*
 * Paints the rounded panel background; its brush stays set too, so later shapes are filled unless
 * the caller changes it.
 */
#include "sources/embeddedpanel.h"

#include <QPainter>
#include <QWidget>

namespace {
const QColor panelColour(0x17, 0x1d, 0x24);
constexpr int cornerRadius = 10;
} // namespace

void paintPanelBackground(QPainter &painter, const QWidget *panel)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(panelColour);
    painter.drawRoundedRect(panel->rect(), cornerRadius, cornerRadius, Qt::AbsoluteSize);
}
