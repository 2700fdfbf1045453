#include "textfit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include "device/globaldata.h"
#include "widgets/numspin.h"

namespace {

// A line edit keeps this many pixels free either side of its text.
constexpr int lineEditTextMargin = 2;

// The room a label leaves for its text.
QRect labelRoom(const QLabel *label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

// A push button whose style draws a frame keeps its text this many design
// pixels, times the scale, from its edges: the frame's one and three of
// room, as the mixer's role names keep from theirs.
constexpr int framedTextInset = 4;

// The room a push button's style leaves for its text, padding and border
// of the style sheet included; where it draws a frame, no nearer to the
// edges than framedTextInset.
QRect buttonRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    const QRect room
        = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (room == button->rect())
        return room;
    const int inset = qRound(framedTextInset * uiScale);
    return room & button->rect().adjusted(inset, 0, -inset, 0);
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

// Scaled pixels are truncated or rounded, each side once.
constexpr int scaleRounding = 1;
// A layout shares its room after its texts, whose fonts grow by whole
// pixels: a field beside a label may take a few per cent more than the scale.
constexpr double layoutSlack = 1.05;

// The visible widgets of a tree the user presses, types into or drags.
QList<const QWidget *> visibleControls(const QWidget *root)
{
    QList<const QWidget *> controls;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        const bool control = qobject_cast<const QAbstractButton *>(w)
            || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w)
            || qobject_cast<const QAbstractSlider *>(w);
        if (control && w->isVisible() && !w->size().isEmpty())
            controls << w;
    }
    return controls;
}

QRect rectIn(const QWidget *root, const QWidget *w)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

int inkHeight(const QFontMetrics &metrics, const QString &text)
{
    return metrics.tightBoundingRect(text).height();
}

// Whether the letters of one line, placed as the alignment places its line
// box in the room, lie inside the room from top to bottom.
bool inkInside(
    const QFontMetrics &metrics, const QString &text, const QRect &room, Qt::Alignment vertical)
{
    int lineTop = (room.height() - metrics.height()) / 2;
    if (vertical & Qt::AlignTop)
        lineTop = 0;
    else if (vertical & Qt::AlignBottom)
        lineTop = room.height() - metrics.height();
    const QRect ink = metrics.tightBoundingRect(text);
    const int baseline = lineTop + metrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < room.height();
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
        Qt::Alignment vertical = Qt::AlignVCenter; // a push button centres its text
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            text = shownText(label);
            room = labelRoom(label);
            // Without a vertical alignment a label draws its line at the top.
            vertical = label->alignment() & Qt::AlignVertical_Mask;
            if (!vertical)
                vertical = Qt::AlignTop;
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
        const bool oneLine = !text.contains(QLatin1Char('\n')) && !(flags & Qt::TextWordWrap);
        bool fits = true;
        QSize needed;
        if (oneLine) {
            // One line: its ink must lie inside, where the widget places the
            // line (a line box taller than the room is fine while the
            // letters themselves are whole).
            needed = QSize(metrics.horizontalAdvance(text), inkHeight(metrics, text));
            fits = needed.width() <= room.width() && inkInside(metrics, text, room, vertical);
        } else {
            const QRect bounds = (flags & Qt::TextWordWrap)
                ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, text)
                : metrics.boundingRect(QRect(), flags, text);
            needed = bounds.size();
            fits = needed.height() <= room.height()
                && ((flags & Qt::TextWordWrap) || needed.width() <= room.width());
        }
        if (!fits)
            failures << describe(w, text, needed, room);
    }
    return failures;
}

QStringList fieldsThatDoNotFit(const QWidget *root)
{
    QStringList failures;
    for (const NumSpin *spin : root->findChildren<NumSpin *>()) {
        if (!spin->isVisible())
            continue;
        const QLineEdit *edit = spin->findChild<QLineEdit *>();
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
        // Text margins narrow (or, below zero, widen) the room beside it.
        const QMargins text = edit->textMargins();
        const int room
            = edit->contentsRect().width() - 2 * lineEditTextMargin - text.left() - text.right();
        if (needed > room)
            failures << QStringLiteral("%1 \"%2\": needs %3, has %4")
                            .arg(spin->objectName(), edit->text())
                            .arg(needed)
                            .arg(room);
    }
    return failures;
}

ControlLayout controlLayout(const QWidget *root)
{
    const QList<const QWidget *> controls = visibleControls(root);
    ControlLayout layout;
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget *a = controls[i];
        layout.sizes.insert(a->objectName(), a->size());
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect overlap = rectIn(root, a) & rectIn(root, b);
            if (!overlap.isEmpty())
                layout.overlaps.insert(
                    a->objectName() + QStringLiteral(" and ") + b->objectName(), overlap.size());
        }
    }
    return layout;
}

QStringList controlsBeyondDesign(const QWidget *root, const ControlLayout &design, float scale)
{
    const auto beyond = [scale](const QSize &found, const QSize &designed) {
        const auto limit
            = [scale](int d) { return qCeil(d * scale * layoutSlack) + scaleRounding; };
        return found.width() > limit(designed.width()) || found.height() > limit(designed.height());
    };
    const auto line = [scale](const QString &what, const QSize &found, const QSize &designed) {
        return QStringLiteral("%1: %2x%3, design %4x%5 times %6")
            .arg(what)
            .arg(found.width())
            .arg(found.height())
            .arg(designed.width())
            .arg(designed.height())
            .arg(double(scale));
    };
    const ControlLayout found = controlLayout(root);
    QStringList failures;
    for (auto it = found.sizes.cbegin(); it != found.sizes.cend(); ++it) {
        if (!design.sizes.contains(it.key()) || beyond(it.value(), design.sizes.value(it.key())))
            failures << line(it.key(), it.value(), design.sizes.value(it.key()));
    }
    for (auto it = found.overlaps.cbegin(); it != found.overlaps.cend(); ++it) {
        if (!design.overlaps.contains(it.key())
            || beyond(it.value(), design.overlaps.value(it.key())))
            failures << line(QStringLiteral("overlap of ") + it.key(), it.value(),
                design.overlaps.value(it.key()));
    }
    return failures;
}

QVector<float> textFitScales()
{
    return { 1.0f, 1.35f, 1.6f, 1.85f };
}

void addLanguageScaleRows(const std::function<void(QTestData &)> &more)
{
    const std::pair<const char *, int> languages[] = { { "Chinese", LanguageChinese },
        { "English", LanguageEnglish }, { "Japanese", LanguageJapanese } };
    for (float scale : textFitScales()) {
        for (const auto &[name, code] : languages) {
            QTestData &row = QTest::newRow(QByteArray(name) + ' ' + QByteArray::number(scale))
                << code << scale;
            if (more)
                more(row);
        }
    }
}

QList<int> wrappedLineStarts(const QString &text, const QFont &font, int width)
{
    QList<int> starts;
    int paragraphStart = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.textStart() > 0)
                starts << paragraphStart + line.textStart();
        }
        layout.endLayout();
        paragraphStart += paragraph.size() + 1;
    }
    return starts;
}
