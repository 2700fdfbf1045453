// The message box's text layout rules: which line breaks split a word or a
// command, the width nearest the design at which none does, and how tall the
// text's lines are at that width.

#include "app/messagelayout.h"
#include "testmain.h"
#include "textfit.h"

#include <QFont>
#include <QLabel>
#include <QtTest>

namespace {

const QString command = QStringLiteral("sudo cp packaging/linux/69-tonalyx.rules "
                                       "/etc/udev/rules.d/ && sudo udevadm control "
                                       "--reload-rules && sudo udevadm trigger");
// The prose that leads to it.
const QString prose = QStringLiteral(
    "The device cannot be opened: no permission to access it (/dev/hidraw3). After an "
    "install from source, run this in the source folder:\n");

// The message box's font at 1.0 and at 1.85.
constexpr int designPx = 12;
constexpr int largestPx = 22;

QFont messageFont(int px, const QString &family = QStringLiteral("Noto Sans CJK SC"))
{
    QFont font(family);
    font.setPixelSize(px);
    return font;
}

// The first line break of the text at width that splits a word or a
// command, or -1.
int brokenWordAt(const QString &text, const QFont &font, int width)
{
    for (int at : wrappedLineStarts(text, font, width))
        if (breaksInsideWord(text, at) || breaksInsideCommand(text, at))
            return at;
    return -1;
}

} // namespace

class TestMessageLayout : public QObject
{
    Q_OBJECT
private slots:
    void breaksInside_data();
    void breaksInside();
    void nearestWordKeepingWidth_data();
    void nearestWordKeepingWidth();
    void heightAsTheLabelShowsIt_data();
    void heightAsTheLabelShowsIt();
};

void TestMessageLayout::breaksInside_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("command");
    QTest::newRow("after a space") << "sudo cp" << 5 << false << true;
    QTest::newRow("before a space") << "sudo cp" << 4 << false << true;
    QTest::newRow("after a slash") << "/etc/udev" << 5 << true << false;
    QTest::newRow("after a hyphen") << "--reload-rules" << 9 << true << false;
    QTest::newRow("between two hyphens") << "--reload" << 1 << true << false;
    QTest::newRow("after a dot") << "69-tonalyx.rules" << 11 << true << false;
    QTest::newRow("between letters") << "udevadm" << 3 << true << false;
    QTest::newRow("before an ideograph") << QString::fromUtf8("udev规则") << 4 << false << false;
    QTest::newRow("after a full-width colon")
        << QString::fromUtf8("运行：sudo") << 3 << false << false;
    QTest::newRow("after kana") << QString::fromUtf8("ルールudev") << 3 << false << false;
    QTest::newRow("after a full-width bracket")
        << QString::fromUtf8("（/dev/hidraw3）") << 1 << false << false;
    QTest::newRow("at the start") << "udev" << 0 << false << false;
    QTest::newRow("at the end") << "udev" << 4 << false << false;
    const QString chain = QStringLiteral("sudo cp a.rules /etc/ && sudo udevadm trigger");
    QTest::newRow("after sudo") << chain << 5 << false << true;
    QTest::newRow("between the command's arguments") << chain << 8 << false << true;
    QTest::newRow("in a word of the command") << chain << 17 << true << true;
    QTest::newRow("before the chain") << chain << 22 << false << false;
    QTest::newRow("after the chain") << chain << 25 << false << false;
    QTest::newRow("after the chained sudo") << chain << 30 << false << true;
    QTest::newRow("in the last command") << chain << 38 << false << true;
    QTest::newRow("prose before the command") << "run this:\nsudo cp a" << 4 << false << false;
    QTest::newRow("the line after a command") << "sudo cp a\nrun this" << 14 << false << false;
    QTest::newRow("a command without sudo") << "cp a.rules /etc/" << 3 << false << false;
    QTest::newRow("a word starting with sudo") << "sudoers file" << 8 << false << false;
}

void TestMessageLayout::breaksInside()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(bool, word);
    QFETCH(bool, command);
    QCOMPARE(breaksInsideWord(text, at), word);
    QCOMPARE(breaksInsideCommand(text, at), command);
}

void TestMessageLayout::nearestWordKeepingWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("kept"); // whether a width of the range keeps every word
    QTest::newRow("one line") << "udevadm trigger" << designPx << 271 << true;
    QTest::newRow("wide text") << QString::fromUtf8(
        "无法打开设备：没有访问权限。安装包会安装允许访问的规则；"
        "从源码安装时，请在源码文件夹中运行：")
                               << designPx << 100 << true;
    QTest::newRow("the command") << command << designPx << 271 << true;
    // Its first command is wider than three times this width.
    QTest::newRow("the command, narrow") << command << designPx << 100 << false;
    QTest::newRow("prose and the command") << prose + command << designPx << 271 << true;
    QTest::newRow("prose and the command at 1.85") << prose + command << largestPx << 501 << true;
    QTest::newRow("a word longer than the widest")
        << QString(command).remove(' ') << designPx << 100 << false;
}

// The width returned keeps every word whole and lies in the range; every
// width of the range nearer to the one asked for splits a word. Without
// such a width the one asked for stays.
void TestMessageLayout::nearestWordKeepingWidth()
{
    QFETCH(QString, text);
    QFETCH(int, px);
    QFETCH(int, width);
    QFETCH(bool, kept);
    const QFont font = messageFont(px);
    // The range the message box allows.
    const int minimum = width * 4 / 5;
    const int maximum = width * 3;
    const int result = wordKeepingSize(text, font, width, minimum, maximum).width();
    if (!kept) {
        QCOMPARE(result, width);
        for (int w = minimum; w <= maximum; ++w)
            QVERIFY2(brokenWordAt(text, font, w) >= 0, qPrintable(QString::number(w)));
        return;
    }
    QVERIFY(result >= minimum && result <= maximum);
    QCOMPARE(brokenWordAt(text, font, result), -1);
    const int distance = qAbs(result - width);
    for (int w = qMax(minimum, width - distance); w <= qMin(maximum, width + distance); ++w) {
        if (w == result || (qAbs(w - width) == distance && w > result))
            continue;
        QVERIFY2(brokenWordAt(text, font, w) >= 0, qPrintable(QString::number(w)));
    }
}

void TestMessageLayout::heightAsTheLabelShowsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("width");
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    // Its Chinese letters come from another font, taller than its own.
    const QString latin = QStringLiteral("DejaVu Sans");
    const QString wide = QString::fromUtf8("无法打开设备：没有访问权限（/dev/hidraw3）。"
                                           "安装包会安装允许访问的udev规则；从源码安装时，"
                                           "请在源码文件夹中运行：\n");
    const QString kana = QString::fromUtf8("デバイスを開けません：アクセス権限がありません。"
                                           "ソースフォルダーで次を実行してください：\n");
    QTest::newRow("one line") << "udevadm trigger" << cjk << designPx << 271;
    QTest::newRow("prose and the command") << prose + command << cjk << designPx << 271;
    QTest::newRow("prose and the command at 1.85") << prose + command << cjk << largestPx << 501;
    QTest::newRow("wide text and the command") << wide + command << cjk << designPx << 271;
    QTest::newRow("kana and the command at 1.85") << kana + command << cjk << largestPx << 501;
    QTest::newRow("lines of two fonts") << wide + command << latin << designPx << 271;
    QTest::newRow("lines of two fonts at 1.85") << kana + command << latin << largestPx << 501;
    QTest::newRow("a line of two fonts among lines of one") << QString::fromUtf8(
        "The device cannot be opened: no permission to access this 设备 "
        "(/dev/hidraw3). After an install from source, run this in the "
        "source folder:") << latin << designPx << 271;
    QTest::newRow("empty lines") << "a\n\n\nb\n" << cjk << designPx << 271;
    QTest::newRow("a word wider than the line")
        << QString(command).remove(' ') << latin << designPx << 100;
}

// The height returned is the one the message box's label, selectable and so
// laid out in a text document, takes for the text at the width returned.
void TestMessageLayout::heightAsTheLabelShowsIt()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, px);
    QFETCH(int, width);
    const QFont font = messageFont(px, family);
    const QSize size = wordKeepingSize(text, font, width, width * 4 / 5, width * 3);
    QLabel label(text);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignCenter);
    label.setWordWrap(true);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label.setFont(font);
    QCOMPARE(size.height(), label.heightForWidth(size.width()));
}

TONALYX_TEST_MAIN(TestMessageLayout)
#include "tst_messagelayout.moc"
