#include "widgets/theme.h"

#include "device/globaldata.h"
#include "device/identity.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <QWidget>

namespace {

// A picture as asked for: an invalid size stands for "scaled by uiScale".
struct PictureKey
{
    QString path;
    QSize size;
    bool operator==(const PictureKey &other) const
    {
        return path == other.path && size == other.size;
    }
};

uint qHash(const PictureKey &key, uint seed = 0)
{
    return ::qHash(key.path, seed) ^ ::qHash(qMakePair(key.size.width(), key.size.height()), seed);
}

// Pictures already decoded and scaled, all of them at one UI scale. The
// widgets of a page ask for the same few pictures hundreds of times.
struct PictureCache
{
    float scale = 0;
    QHash<PictureKey, QPixmap> pictures;
};

const QSize fileDialogDesignSize(640, 400);

PictureCache &pictureCache()
{
    static PictureCache cache;
    return cache;
}

QPixmap decodeScaled(const PictureKey &key)
{
    // Read past Qt's own pixmap cache: this cache is the one that holds them.
    QImageReader reader(key.path);
    const QPixmap source = QPixmap::fromImageReader(&reader);
    if (source.isNull())
        return source;
    if (key.size.isValid())
        return source.scaled(key.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return source.scaled(int(source.width() * uiScale), int(source.height() * uiScale),
        Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap cachedPicture(const PictureKey &key)
{
    PictureCache &cache = pictureCache();
    if (cache.scale != uiScale) {
        cache.pictures.clear();
        cache.scale = uiScale;
    }
    const auto found = cache.pictures.constFind(key);
    if (found != cache.pictures.constEnd())
        return *found;
    const QPixmap picture = decodeScaled(key);
    cache.pictures.insert(key, picture);
    return picture;
}

} // namespace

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

QPixmap scaledPixmap(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    return cachedPicture({ path, QSize() });
}

QPixmap loadScaledTo(const QString &path, const QSize &size)
{
    if (path.isEmpty())
        return QPixmap();
    return cachedPicture({ path, size });
}

void forgetSkinPictures()
{
    pictureCache().pictures.clear();
    QPixmapCache::clear();
}

bool dirExists(const QString &path)
{
    return QDir(path).exists();
}

void applyStyleSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QSize fileDialogSize()
{
    return fileDialogDesignSize * uiScale;
}

void scaleMaximumSize(QWidget *w)
{
    const float s = uiScale;
    if (w->maximumWidth() < QWIDGETSIZE_MAX)
        w->setMaximumWidth(int(w->maximumWidth() * s));
    if (w->maximumHeight() < QWIDGETSIZE_MAX)
        w->setMaximumHeight(int(w->maximumHeight() * s));
}

void scaleChildGeometry(QWidget *root)
{
    const float s = uiScale;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        w->resize(int(w->width() * s), int(w->height() * s));
        w->move(int(w->x() * s), int(w->y() * s));
    }
}

namespace {

// Set on a widget whose design geometry has been scaled, and on one whose
// size was set in screen pixels.
const char *const designScaledProperty = "tonalyxDesignScaled";
const char *const sizeScaledProperty = "tonalyxSizeScaled";

// True the first time only.
bool markDesignScaled(QWidget *w)
{
    if (w->property(designScaledProperty).toBool())
        return false;
    w->setProperty(designScaledProperty, true);
    return true;
}

void scaleDesignSize(QWidget *w, const QSize &design)
{
    const float s = uiScale;
    // The maximum first: the larger size must not be held to the design one.
    scaleMaximumSize(w);
    const QSize minimum = w->minimumSize();
    if (!minimum.isNull())
        w->setMinimumSize(int(minimum.width() * s), int(minimum.height() * s));
    w->resize(int(design.width() * s), int(design.height() * s));
}

} // namespace

void scaleDesignGeometry(QWidget *w)
{
    if (!markDesignScaled(w))
        return;
    if (!w->property(sizeScaledProperty).toBool())
        scaleDesignSize(w, w->size());
    const float s = uiScale;
    w->move(int(w->x() * s), int(w->y() * s));
}

void fixScaledSize(QWidget *w, const QSize &size)
{
    w->setFixedSize(size);
    w->setProperty(sizeScaledProperty, true);
}

void scaleDialogLayout(QWidget *dialog)
{
    // Taken first: the children's new sizes may make a layout ask for more.
    const QSize design = dialog->size();
    for (QWidget *w : dialog->findChildren<QWidget *>())
        scaleDesignGeometry(w);
    if (markDesignScaled(dialog))
        scaleDesignSize(dialog, design);
}
