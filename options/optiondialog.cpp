#include "options/optiondialog.h"

#include "device/globaldata.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

constexpr int dragBandHeight = 25;

} // namespace

OptionDialog::OptionDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
}

void OptionDialog::scaleLayout()
{
    const float s = uiScale;
    const QSize design = size();
    for (QWidget *w : findChildren<QWidget *>()) {
        w->resize(int(w->width() * s), int(w->height() * s));
        w->move(int(w->x() * s), int(w->y() * s));
    }
    resize(int(design.width() * s), int(design.height() * s));
}

void OptionDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton
        && qRound(event->localPos().y()) < int(dragBandHeight * uiScale)) {
        // Wayland places windows itself: the compositor moves it on request.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle()
            && windowHandle()->startSystemMove()) {
            event->accept();
            return;
        }
        dragging = true;
        dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void OptionDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void OptionDialog::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}
