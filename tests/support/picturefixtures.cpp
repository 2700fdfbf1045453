/*
 * Writes solid pictures to disk, scans images for a colour within a small tolerance, and sends a
 * widget a synthetic enter event.
 */
#include "picturefixtures.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

QString writeSolidPicture(
    const QString &folder, const QString &stem, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + stem;
    image.save(path + QStringLiteral(".png"));
    // The path goes back without ".png", the form in which skin pictures are named.
    return path;
}

bool nearColour(const QColor &a, const QColor &b)
{
    // Each channel may differ by 2: 128 matches 126 but not 125. Alpha is not compared.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2
        && qAbs(a.blue() - b.blue()) <= 2;
}

bool hasPixel(const QImage &image, const QColor &colour, const QRect &area)
{
    // Clipping keeps pixelColor() inside the image; an area wholly outside it leaves nothing to
    // scan and gives false.
    const QRect r = area.isNull() ? image.rect() : area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (nearColour(image.pixelColor(x, y), colour))
                return true;
        }
    }
    return false;
}

void sendEnter(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}
