#include "app/messagelayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct CodeRange
{
    char16_t first;
    char16_t last;
};

// East Asian wide and full-width characters, between which a line may
// break: CJK radicals and punctuation, kana, Hangul, the ideographs and the
// full-width forms.
constexpr CodeRange wideRanges[] = {
    { 0x1100, 0x115F },
    { 0x2E80, 0xA4CF },
    { 0xAC00, 0xD7A3 },
    { 0xF900, 0xFAFF },
    { 0xFE30, 0xFE4F },
    { 0xFF00, 0xFF60 },
    { 0xFFE0, 0xFFE6 },
};

bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return std::any_of(std::begin(wideRanges), std::end(wideRanges),
        [u](const CodeRange &r) { return u >= r.first && u <= r.last; });
}

// A command run with sudo, and what chains the next one to it.
const QLatin1String commandStart("sudo");
const QLatin1String commandChain("&&");

// A piece of a paragraph that Qt's word wrap keeps on one line: from where
// a line may start to where the next may, its trailing spaces left out.
struct Piece
{
    int start = 0; // in the paragraph
    qreal x = 0; // where it starts along the paragraph's unbroken line
    qreal advance = 0; // to the end of its last letter
    qreal overhang = 0; // how far that letter's ink reaches past it
    bool splitsText = false; // a line starting here splits a word or a command
};

// A paragraph of the text in pieces. Its layout stays open once its text is
// shaped, so that its lines at the width chosen are laid out from the same
// glyphs: a new layout shapes the whole text again.
struct Paragraph
{
    int start = 0; // in the whole text
    std::vector<Piece> pieces;
    std::unique_ptr<QTextLayout> layout;
};

// Spaces end a piece; a no-break space belongs to its word.
bool isBreakableSpace(QChar c)
{
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

// The paragraph's pieces as Qt's wrap cuts it at no width, one on each
// line: the advance of each line's letters, then its trailing spaces.
Paragraph measuredParagraph(const QString &text, int start, const QFont &font)
{
    Paragraph p;
    p.start = start;
    p.layout = std::make_unique<QTextLayout>(text, font);
    QTextLayout &layout = *p.layout;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(0);
    const QFontMetricsF metrics(font);
    // Nearly every piece ends in a space: measured once.
    const QChar space = QLatin1Char(' ');
    const qreal spaceAdvance = metrics.horizontalAdvance(space);
    qreal x = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int from = line.textStart();
        const int to = from + line.textLength();
        int end = to;
        while (end > from && isBreakableSpace(text.at(end - 1)))
            --end;
        if (end > from) {
            Piece piece;
            // Spaces before the first word stay with it.
            piece.start = p.pieces.empty() ? 0 : from;
            piece.x = p.pieces.empty() ? 0 : x;
            piece.advance = x - piece.x + line.horizontalAdvance();
            piece.overhang = qMax(qreal(0), -metrics.rightBearing(text.at(end - 1)));
            p.pieces.push_back(piece);
            x += line.horizontalAdvance();
        }
        for (int at = end; at < to; ++at)
            x += text.at(at) == space ? spaceAdvance : metrics.horizontalAdvance(text.at(at));
    }
    layout.clearLayout();
    return p;
}

// The height of the paragraph's lines at width as a label's text document
// stacks them: each line starts below the one before by that line's
// ascent, descent and leading in whole pixels, and the last ends with its
// own height. The paragraph's layout closes.
qreal stackedHeight(QTextLayout &layout, int width)
{
    qreal top = 0;
    qreal bottom = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setLeadingIncluded(true);
        bottom = top + line.height();
        top += std::ceil(line.ascent() + line.descent() + line.leading());
    }
    layout.endLayout();
    return bottom;
}

std::vector<Paragraph> measuredParagraphs(const QString &text, const QFont &font)
{
    std::vector<Paragraph> paragraphs;
    int start = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        paragraphs.push_back(measuredParagraph(paragraph, start, font));
        start += paragraph.size() + 1;
    }
    return paragraphs;
}

// Qt measures in 64ths of a pixel.
qreal inQtUnits(qreal x)
{
    return std::round(x * 64) / 64;
}

// What Qt's word wrap does to a paragraph at a width, as its line layout
// does it: a piece joins a line while the line up to the piece's end, with
// the overhang of its last letter, stays within the width; Qt looks at that
// overhang only where the font's largest could reach past the width, so a
// piece joins from the line's width with the smaller of the two. The first
// piece of a line stays on it whatever its width.
struct Wrap
{
    bool splitsText = false; // a line starts at a piece that splits a word or a command
    // The wrap breaks the same lines, as far as it was followed, at every
    // width from the widest a joining piece needed to below the narrowest a
    // piece left for the next line needed.
    qreal sameFrom = -std::numeric_limits<qreal>::infinity();
    qreal sameBelow = std::numeric_limits<qreal>::infinity();
};

Wrap paragraphWrap(const Paragraph &p, qreal largestOverhang, int width)
{
    Wrap wrap;
    qreal lineStart = 0;
    for (std::size_t k = 1; k < p.pieces.size(); ++k) {
        const Piece &piece = p.pieces[k];
        const qreal joinsFrom
            = piece.x + piece.advance - lineStart + qMin(largestOverhang, piece.overhang);
        if (joinsFrom <= width) {
            wrap.sameFrom = qMax(wrap.sameFrom, joinsFrom);
            continue;
        }
        wrap.sameBelow = qMin(wrap.sameBelow, joinsFrom);
        if (piece.splitsText) {
            wrap.splitsText = true;
            return wrap;
        }
        lineStart = piece.x;
    }
    return wrap;
}

// The paragraphs wrap each on its own: the wrap of the first found that
// splits a text, beginning with the one that split a text at the width
// tried before, which the search meets again at the widths nearby.
Wrap textWrap(const std::vector<Paragraph> &paragraphs, qreal largestOverhang, int width,
    std::size_t &splitting)
{
    Wrap wrap = paragraphWrap(paragraphs[splitting], largestOverhang, width);
    for (std::size_t i = 0; i < paragraphs.size() && !wrap.splitsText; ++i) {
        if (i == splitting)
            continue;
        wrap = paragraphWrap(paragraphs[i], largestOverhang, width);
        if (wrap.splitsText)
            splitting = i;
    }
    return wrap;
}

// The width nearest to width that keeps the words, the narrower of two as
// near, width when there is none. Between the widths at which a piece
// joins or leaves a line the wrap stays the same, so the search steps from
// one of them to the next rather than pixel by pixel.
int nearestKeepingWidth(const std::vector<Paragraph> &paragraphs, qreal largestOverhang, int width,
    int minimum, int maximum)
{
    std::size_t splitting = 0;
    std::optional<int> narrower;
    for (int w = width; w >= minimum && !narrower;) {
        const Wrap wrap = textWrap(paragraphs, largestOverhang, w, splitting);
        if (!wrap.splitsText)
            narrower = w;
        else
            w = wrap.sameFrom < minimum ? minimum - 1 : int(std::ceil(wrap.sameFrom)) - 1;
    }
    // A wider width counts only when it is nearer.
    const int reach = narrower ? width - *narrower : maximum - width + 1;
    for (int w = width + 1; w <= maximum && w - width < reach;) {
        const Wrap wrap = textWrap(paragraphs, largestOverhang, w, splitting);
        if (!wrap.splitsText)
            return w;
        w = wrap.sameBelow > maximum ? maximum + 1 : int(std::ceil(wrap.sameBelow));
    }
    return narrower.value_or(width);
}

} // namespace

bool breaksInsideWord(const QString &text, int at)
{
    if (at <= 0 || at >= text.size())
        return false;
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    return !before.isSpace() && !after.isSpace() && !isWide(before) && !isWide(after);
}

bool breaksInsideCommand(const QString &text, int at)
{
    if (at <= 0 || at >= text.size())
        return false;
    // Read in place: the wrap asks this before every piece of a text.
    const QStringView view(text);
    const int lineStart = text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    bool inCommand = false;
    for (int from = lineStart; from < at;) {
        int end = text.indexOf(QLatin1Char(' '), from);
        if (end < 0 || end > at)
            end = at;
        const QStringView word = view.mid(from, end - from);
        if (word == commandStart || word == commandChain)
            inCommand = word == commandStart;
        from = end + 1;
    }
    if (!inCommand)
        return false;
    int lineEnd = text.indexOf(QLatin1Char('\n'), at);
    if (lineEnd < 0)
        lineEnd = text.size();
    int next = at;
    while (next < lineEnd && text.at(next).isSpace())
        ++next;
    return next < lineEnd && !view.mid(next, lineEnd - next).startsWith(commandChain);
}

QSize wordKeepingSize(const QString &text, const QFont &font, int width, int minimum, int maximum)
{
    std::vector<Paragraph> paragraphs = measuredParagraphs(text, font);
    for (Paragraph &p : paragraphs) {
        // A paragraph without a sudo runs no command.
        const bool command = p.layout->text().contains(commandStart);
        for (Piece &piece : p.pieces) {
            const int at = p.start + piece.start;
            piece.splitsText
                = breaksInsideWord(text, at) || (command && breaksInsideCommand(text, at));
        }
    }
    const qreal largestOverhang = -qMin(qreal(0), inQtUnits(QFontMetricsF(font).minRightBearing()));
    const int kept = nearestKeepingWidth(paragraphs, largestOverhang, width, minimum, maximum);
    qreal height = 0;
    for (Paragraph &p : paragraphs)
        height += stackedHeight(*p.layout, kept);
    return QSize(kept, int(std::ceil(height)));
}
