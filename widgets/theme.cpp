#include "widgets/theme.h"

#include "device/globaldata.h"
#include "device/identity.h"

#include <QDir>
#include <QWidget>

QString themeRoot = QStringLiteral(":/Theme/");
QString themePublicDir;
QString themeOutputDir;
QList<QStringList> skinList = {
    { QStringLiteral("0"), QStringLiteral("Default"), QString::fromUtf8("默认皮肤"),
        QStringLiteral(":/Theme/Default/ThumbPic") },
    { QStringLiteral("1"), QLatin1String(makerShortNameText), QLatin1String(makerShortNameText),
        QStringLiteral(":/Theme/KV/ThumbPic") },
};

const QString bandTextColour = QStringLiteral("#576878");
const QString bandActiveColour = QStringLiteral("#399efc");
const QString bandDisabledColour = QStringLiteral("#374a5e");

namespace {

const QSize fileDialogDesignSize(640, 400);

} // namespace

QPixmap scaledPixmap(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    QPixmap source(path);
    if (source.isNull())
        return source;
    return source.scaled(int(source.width() * uiScale), int(source.height() * uiScale),
        Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool dirExists(const QString &path)
{
    return QDir(path).exists();
}

QSize fileDialogSize()
{
    return fileDialogDesignSize * uiScale;
}

void scaleDesignGeometry(QWidget *w)
{
    // The maximum first: the larger size must not be held to the design one.
    const float s = uiScale;
    if (w->maximumWidth() < QWIDGETSIZE_MAX)
        w->setMaximumWidth(int(w->maximumWidth() * s));
    if (w->maximumHeight() < QWIDGETSIZE_MAX)
        w->setMaximumHeight(int(w->maximumHeight() * s));
    w->resize(int(w->width() * s), int(w->height() * s));
    w->move(int(w->x() * s), int(w->y() * s));
}
