#include "app/messagelayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <iterator>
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

// A paragraph of the text in pieces, laid out once.
struct Paragraph
{
    int start = 0; // in the whole text
    std::vector<Piece> pieces;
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
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(0);
    layout.endLayout();
    const QFontMetricsF metrics(font);
    Paragraph p;
    p.start = start;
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
            x += metrics.horizontalAdvance(text.at(at));
    }
    return p;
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

// Whether Qt's word wrap, laying the paragraphs out at width as its line
// layout does, starts a line at a piece that splits a word or a command: a
// piece joins a line while the line up to the piece's end, with the
// overhang of its last letter, stays within the width; Qt looks at that
// overhang only where the font's largest could reach past the width. The
// first piece of a line stays on it whatever its width.
bool splitsKeptText(const std::vector<Paragraph> &paragraphs, qreal largestOverhang, int width)
{
    for (const Paragraph &p : paragraphs) {
        qreal lineStart = 0;
        for (std::size_t k = 1; k < p.pieces.size(); ++k) {
            const Piece &piece = p.pieces[k];
            const qreal lineWidth = piece.x + piece.advance - lineStart;
            const qreal overhang = lineWidth + largestOverhang > width ? piece.overhang : 0;
            if (lineWidth + overhang > width) {
                if (piece.splitsText)
                    return true;
                lineStart = piece.x;
            }
        }
    }
    return false;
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
    const int lineStart = text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
    const QStringList before
        = text.mid(lineStart, at - lineStart).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto last = std::find_if(before.rbegin(), before.rend(),
        [](const QString &word) { return word == commandStart || word == commandChain; });
    if (last == before.rend() || *last != commandStart)
        return false;
    const int lineEnd = text.indexOf(QLatin1Char('\n'), at);
    const QString after = text.mid(at, lineEnd < 0 ? -1 : lineEnd - at).trimmed();
    return !after.isEmpty() && !after.startsWith(commandChain);
}

int wordKeepingWidth(const QString &text, const QFont &font, int width, int minimum, int maximum)
{
    std::vector<Paragraph> paragraphs = measuredParagraphs(text, font);
    for (Paragraph &p : paragraphs) {
        for (Piece &piece : p.pieces) {
            const int at = p.start + piece.start;
            piece.splitsText = breaksInsideWord(text, at) || breaksInsideCommand(text, at);
        }
    }
    const qreal largestOverhang = -qMin(qreal(0), inQtUnits(QFontMetricsF(font).minRightBearing()));
    const auto keepsWords = [&](int w) { return !splitsKeptText(paragraphs, largestOverhang, w); };
    for (int step = 0; width - step >= minimum || width + step <= maximum; ++step) {
        if (width - step >= minimum && keepsWords(width - step))
            return width - step;
        if (step > 0 && width + step <= maximum && keepsWords(width + step))
            return width + step;
    }
    return width;
}
