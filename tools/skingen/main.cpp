// Draws the skin pictures of the application from text tables.
//
// Every *.skin file of a skin folder holds one picture a line:
//     stem  width  height  shape  [key=value ...]
// e.g. "Public/logo 180 40 text text=Tonalyx color=#3ca1ff". Values with
// spaces are written with %20. The stem's state suffix (_Normal, _Focus,
// _Sel, _Sel_Focus, _Disable, in any letter case) picks the state colours of
// a "button" or "combo". The tool
// writes <out>/<skin>/<stem>.png and <out>/skins.qrc, which lists them under
// the resource prefix /Theme. The shape "anim" (file=, frames=, delay=) turns
// an SVG round its centre, frames steps a full turn, and writes <stem>.gif,
// the animation format that QMovie plays.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>
#include <functional>

namespace {

using Options = QHash<QString, QString>;

// The look of one button state. The colours are fallbacks: the keys fill, border and color of a
// table line take precedence over them.
struct StateColours
{
    const char *suffix;
    const char *fill;
    const char *border;
    const char *text;
};

// Longest suffixes first so that "_Sel_Focus" is not read as "_Focus".
const StateColours stateColours[] = {
    { "_Sel_Focus", "#4eaaff", "#cbd3db", "#ffffff" },
    { "_Disable", "#1a2028", "#2c3a46", "#55626e" },
    { "_Focus", "#2e3b4a", "#3ca1ff", "#ffffff" },
    { "_Sel", "#3ca1ff", "#3ca1ff", "#ffffff" },
    { "_Normal", "#25303c", "#496376", "#cbd3db" },
};

// The first entry whose suffix ends the stem wins, whatever the letter case. The result refers to
// the static table, so callers may keep the reference.
const StateColours &coloursOf(const QString &stem)
{
    for (const StateColours &s : stateColours) {
        if (stem.endsWith(QLatin1String(s.suffix), Qt::CaseInsensitive))
            return s;
    }
    // Index 4 is the "_Normal" entry, used for stems without a state suffix. The number must
    // follow if the table is reordered or extended.
    return stateColours[4];
}

QColor option(const Options &o, const QString &key, const char *fallback)
{
    return QColor(o.value(key, QLatin1String(fallback)));
}

// Insets by half a pixel so that a pen one pixel wide runs along pixel centres. For 180 x 40 this
// is 179 x 39 from (0.5, 0.5), and the outline fills the outermost pixels instead of being cut in
// half.
QRectF inner(const QImage &img)
{
    return QRectF(0.5, 0.5, img.width() - 1.0, img.height() - 1.0);
}

void drawText(QPainter &p, const QImage &img, const Options &o, const QColor &colour)
{
    const QString text = o.value("text");
    if (text.isEmpty())
        return;
    QFont font("Noto Sans CJK SC");
    // Without a size key the text is half as high as the picture but at least 8 pixels: 20 for a
    // height of 40, 8 for a height of 12.
    font.setPixelSize(o.value("size", QString::number(qMax(8, img.height() / 2))).toInt());
    // A bare flag: its presence counts, whatever value it has.
    font.setBold(o.contains("bold"));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, img.width(), img.height()), Qt::AlignCenter, text);
}

// The unnamed stem is there because all painters share one signature, which lets the painters
// table hold them.
void drawPanel(QPainter &p, const QImage &img, const Options &o, const QString &)
{
    const qreal r = o.value("radius", "3").toDouble();
    p.setPen(option(o, "border", "#496376"));
    p.setBrush(option(o, "fill", "#171d23"));
    p.drawRoundedRect(inner(img), r, r);
    drawText(p, img, o, option(o, "color", "#cbd3db"));
}

void drawButton(QPainter &p, const QImage &img, const Options &o, const QString &stem)
{
    const StateColours &s = coloursOf(stem);
    const qreal r = o.value("radius", "3").toDouble();
    p.setPen(QColor(o.value("border", s.border)));
    p.setBrush(QColor(o.value("fill", s.fill)));
    p.drawRoundedRect(inner(img), r, r);
    drawText(p, img, o, QColor(o.value("color", s.text)));
}

// A combo box face: a button with a small down arrow in its right-hand
// 11 pixels, where the box opens its list.
void drawCombo(QPainter &p, const QImage &img, const Options &o, const QString &stem)
{
    drawButton(p, img, o, stem);
    // The arrow's centre lies 6.5 pixels from the right edge and the arrow is 6 wide, so in a box
    // 100 wide it spans 90.5 to 96.5.
    const qreal w = img.width(), h = img.height(), cx = w - 6.5, cy = h / 2;
    QPolygonF tri;
    tri << QPointF(cx - 3, cy - 1.5) << QPointF(cx + 3, cy - 1.5) << QPointF(cx, cy + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(o.value("color", coloursOf(stem).text)));
    p.drawPolygon(tri);
}

void drawSolid(QPainter &p, const QImage &img, const Options &o, const QString &)
{
    p.fillRect(img.rect(), option(o, "fill", "#12171b"));
    drawText(p, img, o, option(o, "color", "#cbd3db"));
}

void drawLamp(QPainter &p, const QImage &img, const Options &o, const QString &)
{
    p.setPen(option(o, "border", "#496376"));
    p.setBrush(option(o, "fill", "#3ca1ff"));
    p.drawEllipse(inner(img));
}

void drawArrow(QPainter &p, const QImage &img, const Options &o, const QString &stem)
{
    // The flag "frame" puts a button face, with its state colours, under the arrow.
    if (o.contains("frame"))
        drawButton(p, img, o, stem);
    const qreal w = img.width(), h = img.height();
    // The margin is 28% of the shorter side: in a 20 x 20 picture the triangle reaches from 5.6 to
    // 14.4.
    const qreal m = qMin(w, h) * 0.28;
    QPolygonF tri;
    // Any value other than up, left or right, a misspelt one included, draws a down arrow.
    const QString dir = o.value("dir", "down");
    if (dir == "up")
        tri << QPointF(w / 2, m) << QPointF(w - m, h - m) << QPointF(m, h - m);
    else if (dir == "left")
        tri << QPointF(m, h / 2) << QPointF(w - m, m) << QPointF(w - m, h - m);
    else if (dir == "right")
        tri << QPointF(w - m, h / 2) << QPointF(m, m) << QPointF(m, h - m);
    else
        tri << QPointF(w / 2, h - m) << QPointF(m, m) << QPointF(w - m, m);
    // Needed after drawButton(), whose border pen would otherwise outline the triangle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(o.value("color", coloursOf(stem).text)));
    p.drawPolygon(tri);
}

void drawTextShape(QPainter &p, const QImage &img, const Options &o, const QString &)
{
    drawText(p, img, o, option(o, "color", "#cbd3db"));
}

// Folder of the skin being drawn, against which file= is resolved. main() sets it before it draws
// the lines of a skin, as the painters' signature has no place for it.
QString svgFolder;

void drawSvg(QPainter &p, const QImage &img, const Options &o, const QString &)
{
    QSvgRenderer svg(svgFolder + "/" + o.value("file"));
    svg.render(&p, QRectF(0, 0, img.width(), img.height()));
}

// A GIF of a fixed palette (a 6 x 6 x 6 colour cube, index 255 transparent)
// whose LZW codes stay 9 bits wide by a clear code every 250 codes: not
// compressed, which does not matter for a picture of a few hundred pixels.
QByteArray gifOf(const QList<QImage> &frames, int delayMs)
{
    // The frames must not be empty and must share the size of the first one, whose width and
    // height are written for all. drawAnimation() ensures both.
    QByteArray g("GIF89a");
    // GIF stores 16-bit numbers with the low byte first.
    const auto u16 = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const int w = frames.first().width(), h = frames.first().height();
    u16(w);
    u16(h);
    g.append(char(0xF7)).append('\0').append('\0');
    for (int i = 0; i < 256; ++i) {
        // An index is red * 36 + green * 6 + blue with levels 0 to 5, and a level is worth 51.
        // Index 100 has the levels 2, 4, 4 and so the colour 102, 204, 204. The entries from 216
        // on are black filler.
        const bool cube = i < 216;
        g.append(char(cube ? i / 36 * 51 : 0)).append(char(cube ? i / 6 % 6 * 51 : 0));
        g.append(char(cube ? i % 6 * 51 : 0));
    }
    // The length is given because the block contains zero bytes, at which a plain C string would
    // end.
    g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    // Rounds a channel to the nearest of the six levels: 25 gives 0, 26 gives 1 and 255 gives 5.
    // It must match the cube written above.
    const auto level = [](int c) { return (c * 5 + 127) / 255; };
    for (const QImage &frame : frames) {
        // In this format colours are not multiplied by alpha, so an edge pixel that counts as
        // opaque keeps its full colour.
        const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
        g.append("\x21\xF9\x04", 3);
        // Without the clearing, the previous turn would show through the transparent pixels of the
        // next.
        g.append(char(2 << 2 | 1)); // clear to the background, index 255 transparent
        // GIF counts in hundredths of a second: 100 ms becomes 10, and a remainder below 10 ms is
        // lost.
        u16(delayMs / 10);
        g.append(char(255)).append('\0');
        g.append(char(0x2C));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        // The 8 is the LZW code size of the pixels. It makes codes start at 9 bits, with 256 as
        // the clear code and 257 as the end code.
        g.append('\0').append(char(8));
        QByteArray codes;
        quint32 bits = 0;
        int bitCount = 0;
        // Packs 9-bit codes into bytes, lowest bits first. At most 7 bits wait between calls, so
        // bits never holds more than 16.
        const auto put = [&](int code) {
            bits |= quint32(code) << bitCount;
            for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8)
                codes.append(char(bits & 0xFF));
        };
        put(256);
        int sinceClear = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = img.pixel(x, y);
                // A decoder adds about one table entry a code from 258 on and would change to
                // 10-bit codes at 512. Clearing after 250 codes keeps it below that. The count
                // restarts at 1 for the pixel put right after.
                if (sinceClear++ == 250) {
                    put(256);
                    sinceClear = 1;
                }
                // GIF has no partial transparency, so a pixel less than half opaque becomes the
                // transparent index.
                put(qAlpha(p) < 128 ? 255
                                    : level(qRed(p)) * 36 + level(qGreen(p)) * 6 + level(qBlue(p)));
            }
        }
        put(257);
        // Writes out the last bits that do not fill a byte.
        if (bitCount > 0)
            codes.append(char(bits & 0xFF));
        // Image data goes in blocks of up to 255 bytes, each led by its length: 600 bytes make
        // blocks of 255, 255 and 90. The zero after the loop ends the sequence.
        for (int i = 0; i < codes.size(); i += 255) {
            g.append(char(qMin(255, codes.size() - i)));
            g.append(codes.mid(i, 255));
        }
        g.append('\0');
    }
    g.append(char(0x3B));
    return g;
}

QByteArray drawAnimation(int w, int h, const Options &o)
{
    QSvgRenderer svg(svgFolder + "/" + o.value("file"));
    // At least one frame, also when the value is no number and toInt() gives 0. The division below
    // and gifOf() rely on it.
    const int count = qMax(1, o.value("frames", "8").toInt());
    QList<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the centre, turns, and moves back, so the picture turns about its
        // middle. With 8 frames the steps are 45 degrees and the last frame stands at 315, so the
        // loop repeats no position.
        p.translate(w / 2.0, h / 2.0);
        p.rotate(360.0 * i / count);
        p.translate(-w / 2.0, -h / 2.0);
        svg.render(&p, QRectF(0, 0, w, h));
        frames << img;
    }
    return gifOf(frames, o.value("delay", "100").toInt());
}

using Painter = std::function<void(QPainter &, const QImage &, const Options &, const QString &)>;
// The shapes a table line may name, apart from "anim", which drawLine() handles itself because it
// makes several frames and another file type.
const QHash<QString, Painter> painters = {
    { "panel", drawPanel },
    { "button", drawButton },
    { "combo", drawCombo },
    { "solid", drawSolid },
    { "lamp", drawLamp },
    { "arrow", drawArrow },
    { "text", drawTextShape },
    { "svg", drawSvg },
};

// Draws one table line and adds the picture's name to written. On false, error holds the reason,
// to which main() adds the table and line number.
bool drawLine(const QString &line, const QString &outSkin, QStringList &written, QString &error)
{
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.size() < 4) {
        error = "needs stem, width, height and shape";
        return false;
    }
    const QString stem = words[0];
    const int w = words[1].toInt(), h = words[2].toInt();
    const bool animated = words[3] == "anim";
    // toInt() gives 0 for a word that is no number, so this catches that too. It also ensures that
    // the painter looked up below exists.
    if (w <= 0 || h <= 0 || !(animated || painters.contains(words[3]))) {
        error = "bad size or unknown shape " + words[3];
        return false;
    }
    Options o;
    for (int i = 4; i < words.size(); ++i) {
        const int eq = words[i].indexOf('=');
        // A word without "=" becomes a flag with no value, such as bold. Only the first "="
        // divides, so a value may contain more, and a repeated key keeps its last value.
        // text=Link%201 gives the text "Link 1".
        o.insert(eq < 0 ? words[i] : words[i].left(eq),
            eq < 0 ? QString() : words[i].mid(eq + 1).replace("%20", " "));
    }
    const QString name = stem + (animated ? ".gif" : ".png");
    const QString file = outSkin + "/" + name;
    // The stem may contain folders, as in "Public/logo". A failure here shows when the picture is
    // saved.
    QDir().mkpath(QFileInfo(file).absolutePath());
    bool saved = false;
    if (animated) {
        QFile gif(file);
        saved = gif.open(QIODevice::WriteOnly) && gif.write(drawAnimation(w, h, o)) > 0;
    } else {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and several shapes leave part of the picture
        // uncovered.
        img.fill(Qt::transparent);
        {
            // The block ends the painter before the image is saved.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            painters.value(words[3])(p, img, o, stem);
        }
        saved = img.save(file);
    }
    if (!saved) {
        error = "cannot write " + file;
        return false;
    }
    written << name;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs a QGuiApplication for its fonts.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: skingen <Theme source folder> <output folder>\n";
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    QString qrc = "<RCC>\n  <qresource prefix=\"/Theme\">\n";
    // Sorted by name, as the tables below are, so the resource list comes out in the same order on
    // each run.
    for (const QString &skin : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir skinDir(source.filePath(skin));
        svgFolder = skinDir.absolutePath();
        QStringList written;
        for (const QString &table : skinDir.entryList({ "*.skin" }, QDir::Files, QDir::Name)) {
            QFile f(skinDir.filePath(table));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                return 1;
            int number = 0;
            QTextStream in(&f);
            in.setCodec("UTF-8");
            while (!in.atEnd()) {
                // Counts blank and comment lines too, so the number in a message is that of the
                // line in the table.
                ++number;
                const QString line = in.readLine().trimmed();
                if (line.isEmpty() || line.startsWith('#'))
                    continue;
                QString error;
                if (!drawLine(line, out + "/" + skin, written, error)) {
                    QTextStream(stderr) << table << ":" << number << ": " << error << "\n";
                    return 1;
                }
            }
        }
        // Two lines may name the same picture: the later one overwrites the file, and the resource
        // list needs one entry for it.
        written.removeDuplicates();
        for (const QString &name : written)
            qrc += QString("    <file alias=\"%1/%2\">%3/%1/%2</file>\n").arg(skin, name, out);
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile q(out + "/skins.qrc");
    if (!q.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    q.write(qrc.toUtf8());
    return 0;
}
