#pragma once
// Where the skin pictures live, the skins on offer, the colours of the EQ
// band controls, the helpers that load a picture at the UI scale and the
// size Qt's own file dialog opens with.

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

extern QString themeRoot;
extern QString themePublicDir;
extern QString themeOutputDir;
extern QList<QStringList> skinList;

extern const QString bandTextColour;
extern const QString bandActiveColour;
extern const QString bandDisabledColour;

// A skin picture scaled by uiScale, keeping its aspect ratio; null when the
// path is empty or cannot be loaded.
QPixmap scaledPixmap(const QString &path);
// A skin picture scaled to a size, keeping its aspect ratio; null when it
// does not load.
QPixmap loadScaledTo(const QString &path, const QSize &size);
// Both loaders decode and scale a picture once and hand out shared copies
// afterwards, for as long as uiScale stays and until this is called: a new
// skin forgets them all (and the pictures of the style sheets) so that it
// shows at once.
void forgetSkinPictures();
bool dirExists(const QString &path);

// Gives the widget this style sheet of its own unless it has it already:
// every new sheet restyles the widget and its children, which a refresh that
// changes nothing must not pay for.
void applyStyleSheet(QWidget *widget, const QString &sheet);

// Qt's own file dialog keeps its design size whatever the font: it opens
// at this size, the design size times uiScale, so that its lists and paths
// grow with their text.
QSize fileDialogSize();

// Multiplies the maximum width and height a form sets by uiScale (a title's
// height limit must grow with its text); no maximum stays none.
void scaleMaximumSize(QWidget *w);
// Multiplies a child's design geometry by uiScale: its size, its place and
// any minimum and maximum its form or its dialog set (a title's height limit
// must grow with its text, a fixed size stays fixed). Once per widget: a
// widget scaled before is left as it is, so no size is ever scaled twice.
void scaleDesignGeometry(QWidget *w);
// Fixes a widget's size in screen pixels, already times uiScale (a skin
// picture's size): the design scaling moves the widget but never scales
// this size again.
void fixScaledSize(QWidget *w, const QSize &size);
// Scales a dialog built at its design size: every descendant as
// scaleDesignGeometry does, then the dialog's own size and limits; its
// place stays the window system's. Sizes a dialog fixes in code are design
// pixels as well, set before this.
void scaleDialogLayout(QWidget *dialog);
// Multiplies the size and place of every widget under root by uiScale, as
// the main window does once for all it holds (widgets placed by hand, such
// as the car picture's labels, have no layout to do it for them).
void scaleChildGeometry(QWidget *root);
