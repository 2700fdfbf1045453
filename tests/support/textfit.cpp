#include "textfit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace {

// The room a label leaves for its text.
QRect labelRoom(const QLabel *label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

// The room a push button's style leaves for its text, padding and border
// of the style sheet included.
QRect buttonRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QString shownText(const QLabel *label)
{
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QString describe(const QWidget *w, const QString &text, const QSize &needed, const QRect &room)
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(w->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

} // namespace

QStringList textsThatDoNotFit(const QWidget *root)
{
    QStringList failures;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || !w->isVisible())
            continue;
        QString text;
        QRect room;
        int flags = Qt::TextShowMnemonic;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            text = shownText(label);
            room = labelRoom(label);
            if (label->wordWrap())
                flags |= Qt::TextWordWrap;
        } else if (const auto *button = qobject_cast<const QPushButton *>(w)) {
            text = button->text();
            room = buttonRoom(button);
        } else {
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(w->font());
        const QRect bounds = (flags & Qt::TextWordWrap)
            ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, text)
            : metrics.boundingRect(QRect(), flags, text);
        const bool oneLine = !text.contains(QLatin1Char('\n'));
        const QSize needed(
            oneLine ? metrics.horizontalAdvance(text) : bounds.width(), bounds.height());
        const bool tooWide = !(flags & Qt::TextWordWrap) && needed.width() > room.width();
        if (tooWide || needed.height() > room.height())
            failures << describe(w, text, needed, room);
    }
    return failures;
}
