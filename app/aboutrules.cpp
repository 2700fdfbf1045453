/*
 * Decides how the serial is cut from its field and when it joins the model.
 */
#include "app/aboutrules.h"

namespace {
constexpr int modelPrefixLength = 4;
}

QString serialText(const QByteArray &field)
{
    const int end = field.indexOf('\0');
    return QString::fromUtf8(end < 0 ? field : field.left(end)).trimmed();
}

QString aboutModelLine(const QString &model, const QString &serial)
{
    const QString prefix = model.left(modelPrefixLength);
    // The prefix needs its own test: contains() is true for an empty string.
    if (serial.isEmpty() || prefix.isEmpty() || !serial.contains(prefix))
        return model;
    return model + QStringLiteral(" (S/N: ") + serial + QLatin1Char(')');
}
