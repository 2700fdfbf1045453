/*
 * Switches the whole application to a skin. The id picks a folder from skinList, the folder's
 * style sheet is scaled by uiScale and set on the application, and the folder globals are then
 * pointed at the same skin.
 */
#include "app/skin.h"

#include "device/globaldata.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

int skinId = 0;

QString scaleStyleSheetPixels(const QString &text, float scale)
{
    if (scale == 1.0f)
        return text;
    static const QRegularExpression pixels(QStringLiteral("\\d+px"));
    QString out = text;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch m = pixels.match(out, from);
        if (!m.hasMatch())
            break;
        const int p = m.capturedStart();
        const int digits = m.capturedLength() - 2;
        const double scaled = out.mid(p, digits).toDouble() * double(scale);
        const QString replacement = QString::number(std::llround(scaled));
        out.replace(p, digits, replacement);
        if (p + replacement.size() >= out.size() - 1)
            break;
        // The search resumes behind the number just written, so no size is scaled twice: at 1.5,
        // "12px" becomes "18px" and the next search starts at its "x".
        from = p + replacement.size() + 1;
    }
    return out;
}

void setSkinStyle(int id)
{
    QString folder;
    bool found = false;
    for (const QStringList &entry : qAsConst(skinList)) {
        if (entry.size() > 1 && entry.at(0).toInt() == id) {
            folder = entry.at(1);
            found = true;
        }
    }
    if (!found)
        return;
    QFile sheet(QStringLiteral(":/Theme/%1/MainStyle.qss").arg(folder));
    // A sheet that cannot be opened leaves the previous one in force, while the folders below
    // still change.
    if (sheet.open(QIODevice::ReadOnly)) {
        QByteArray bytes = sheet.readAll();
        // Text from the first zero byte on never reaches the style sheet parser.
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        qApp->setStyleSheet(scaleStyleSheetPixels(QString::fromUtf8(bytes), uiScale));
    }
    themeRoot = QStringLiteral(":/Theme/%1/").arg(folder);
    themePublicDir = themeRoot + QStringLiteral("Public/");
    themeOutputDir = themeRoot + QStringLiteral("Output/");
    forgetSkinPictures();
}
