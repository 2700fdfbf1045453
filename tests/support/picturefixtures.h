#pragma once
// Fixtures of the widget picture tests: small solid-colour pictures named
// like skin pictures (folder and stem, no extension), and pixel checks on
// grabbed widgets.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

QString writeSolidPicture(
    const QString &folder, const QString &stem, const QSize &size, const QColor &colour);
// Colours equal within the rounding of a half-opacity blend.
bool nearColour(const QColor &a, const QColor &b);
// Whether some pixel of the area (the whole image when empty) has the colour.
bool hasPixel(const QImage &image, const QColor &colour, const QRect &area = QRect());
// The widget as the mouse enters it.
void sendEnter(QWidget *widget);
