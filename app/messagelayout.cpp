#include "app/messagelayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <iterator>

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

// The text positions at which its lines break when it is laid out as plain
// text in this font at this width, as a word-wrapping label lays it out:
// the first character of each line after the first of a paragraph.
QList<int> wrappedLineStarts(const QString &text, const QFont &font, int width)
{
    // A label's own document: no margin, its font, word wrap.
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setPlainText(text);
    doc.setTextWidth(width);
    doc.documentLayout()->documentSize();
    QList<int> starts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 1; i < layout->lineCount(); ++i)
            starts << block.position() + layout->lineAt(i).textStart();
    }
    return starts;
}

bool keepsWords(const QString &text, const QFont &font, int width)
{
    const QList<int> starts = wrappedLineStarts(text, font, width);
    return std::none_of(
        starts.begin(), starts.end(), [&text](int at) { return breaksInsideWord(text, at); });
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

int wordKeepingWidth(const QString &text, const QFont &font, int width, int minimum, int maximum)
{
    for (int step = 0; width - step >= minimum || width + step <= maximum; ++step) {
        if (width - step >= minimum && keepsWords(text, font, width - step))
            return width - step;
        if (step > 0 && width + step <= maximum && keepsWords(text, font, width + step))
            return width + step;
    }
    return width;
}
