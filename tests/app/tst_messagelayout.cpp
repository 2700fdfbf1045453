// The message box's text layout rules: which line breaks split a word, and
// the width nearest the design at which none does.

#include "app/messagelayout.h"
#include "testmain.h"
#include "textfit.h"

#include <QFont>
#include <QtTest>

namespace {

const QString command = QStringLiteral("sudo cp packaging/linux/69-tonalyx.rules "
                                       "/etc/udev/rules.d/ && sudo udevadm control "
                                       "--reload-rules && sudo udevadm trigger");

// The message box's font at 1.0 and at 1.85.
constexpr int designPx = 12;
constexpr int largestPx = 22;

QFont messageFont(int px)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(px);
    return font;
}

// The first line break of the text at width that splits a word, or -1.
int brokenWordAt(const QString &text, const QFont &font, int width)
{
    for (int at : wrappedLineStarts(text, font, width))
        if (breaksInsideWord(text, at))
            return at;
    return -1;
}

} // namespace

class TestMessageLayout : public QObject
{
    Q_OBJECT
private slots:
    void breaksInsideWord_data();
    void breaksInsideWord();
    void nearestWordKeepingWidth_data();
    void nearestWordKeepingWidth();
};

void TestMessageLayout::breaksInsideWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("inside");
    QTest::newRow("after a space") << "sudo cp" << 5 << false;
    QTest::newRow("before a space") << "sudo cp" << 4 << false;
    QTest::newRow("after a slash") << "/etc/udev" << 5 << true;
    QTest::newRow("after a hyphen") << "--reload-rules" << 9 << true;
    QTest::newRow("between two hyphens") << "--reload" << 1 << true;
    QTest::newRow("after a dot") << "69-tonalyx.rules" << 11 << true;
    QTest::newRow("between letters") << "udevadm" << 3 << true;
    QTest::newRow("before an ideograph") << QString::fromUtf8("udev规则") << 4 << false;
    QTest::newRow("after a full-width colon") << QString::fromUtf8("运行：sudo") << 3 << false;
    QTest::newRow("after kana") << QString::fromUtf8("ルールudev") << 3 << false;
    QTest::newRow("after a full-width bracket")
        << QString::fromUtf8("（/dev/hidraw3）") << 1 << false;
    QTest::newRow("at the start") << "udev" << 0 << false;
    QTest::newRow("at the end") << "udev" << 4 << false;
}

void TestMessageLayout::breaksInsideWord()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(bool, inside);
    QCOMPARE(::breaksInsideWord(text, at), inside);
}

void TestMessageLayout::nearestWordKeepingWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("kept"); // whether a width of the range keeps every word
    const QString prose = QStringLiteral(
        "The device cannot be opened: no permission to access it (/dev/hidraw3). After an "
        "install from source, run this in the source folder:\n");
    QTest::newRow("one line") << "udevadm trigger" << designPx << 271 << true;
    QTest::newRow("wide text") << QString::fromUtf8(
        "无法打开设备：没有访问权限。安装包会安装允许访问的规则；"
        "从源码安装时，请在源码文件夹中运行：")
                               << designPx << 100 << true;
    QTest::newRow("the command") << command << designPx << 271 << true;
    QTest::newRow("the command, narrow") << command << designPx << 150 << true;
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
    const int minimum = width * 4 / 5;
    const int maximum = width * 2;
    const int result = wordKeepingWidth(text, font, width, minimum, maximum);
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

TONALYX_TEST_MAIN(TestMessageLayout)
#include "tst_messagelayout.moc"
