#pragma once
// What the About box shows of the device: its serial text and the model
// line.

#include <QByteArray>
#include <QString>

// The serial field's text: up to the first zero byte, decoded as UTF-8,
// trimmed.
QString serialText(const QByteArray &field);
// The model, followed by " (S/N: serial)" when the serial holds the model's
// first four characters.
QString aboutModelLine(const QString &model, const QString &serial);
