#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

bool isPunctuation(QChar c)
{
    static const QString marks = QStringLiteral(".,;:!?)。、，．：；！？）");
    return marks.contains(c);
}

// What is wrong with the spacing of a text: a doubled space, a space before
// punctuation, or "USB" spelled another way; empty when nothing is.
QString spacingFault(const QString &text)
{
    for (int i = 1; i < text.size(); ++i) {
        if (isSpace(text[i - 1]) && isSpace(text[i]))
            return QStringLiteral("doubled space");
        if (isSpace(text[i - 1]) && isPunctuation(text[i]))
            return QStringLiteral("space before punctuation");
    }
    static const QRegularExpression usb(
        QStringLiteral("\\busb\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = usb.match(text);
    if (m.hasMatch() && m.captured() != QLatin1String("USB"))
        return QStringLiteral("USB spelled otherwise");
    return QString();
}

// Every translation of a catalogue in the source tree; none when the file
// cannot be read as one.
QStringList translations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name() == QLatin1String("translation"))
            texts << xml.readElementText();
    }
    return xml.hasError() ? QStringList() : texts;
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void spacingRule_data();
    void spacingRule();
    void catalogueSpacing_data();
    void catalogueSpacing();
    void noRoleIsOneWord_data();
    void noRoleIsOneWord();
    void linkLabel_data();
    void linkLabel();
};

void TestTexts::spacingRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    QTest::newRow("doubled space") << "save your data  to prevent"
                                   << "doubled space";
    QTest::newRow("space before full stop") << "data loss ."
                                            << "space before punctuation";
    QTest::newRow("space before colon") << "error :"
                                        << "space before punctuation";
    QTest::newRow("wide space before mark")
        << QString::fromUtf8("データ　。") << "space before punctuation";
    QTest::newRow("lower-case usb") << "Usb disconnected"
                                    << "USB spelled otherwise";
    QTest::newRow("leading and trailing") << " Master "
                                          << "";
    QTest::newRow("space after colon") << "Pos data error: "
                                       << "";
    QTest::newRow("USB inside Japanese") << QString::fromUtf8("USB接続") << "";
}

void TestTexts::spacingRule()
{
    QFETCH(QString, text);
    QTEST(spacingFault(text), "fault");
}

void TestTexts::catalogueSpacing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("English") << QFINDTESTDATA("../../resources/Language/QT_English.ts");
    QTest::newRow("Japanese") << QFINDTESTDATA("../../resources/Language/QT_Japanese.ts");
}

void TestTexts::catalogueSpacing()
{
    QFETCH(QString, path);
    const QStringList texts = translations(path);
    QVERIFY2(texts.size() > 1, qPrintable("no catalogue at " + path));
    QStringList faults;
    for (const QString &text : texts) {
        const QString fault = spacingFault(text);
        if (!fault.isEmpty())
            faults << QStringLiteral("\"%1\": %2").arg(text, fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestTexts::noRoleIsOneWord_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QStringLiteral(":/Language/QT_English.qm");
    QTest::newRow("Japanese") << QStringLiteral(":/Language/QT_Japanese.qm");
}

// The role the menu offers and the role the button then shows are one word.
void TestTexts::noRoleIsOneWord()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    const QString menu = QCoreApplication::translate("CH_Map_Button", "空");
    const QString button = QCoreApplication::translate("TQM620", "空");
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(menu != QString::fromUtf8("空"));
    QCOMPARE(button, menu);
}

void TestTexts::linkLabel_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("label");
    QTest::newRow("Chinese") << QString() << QString::fromUtf8("联调 1");
    QTest::newRow("English") << QStringLiteral(":/Language/QT_English.qm") << "Link 1";
    QTest::newRow("Japanese") << QStringLiteral(":/Language/QT_Japanese.qm")
                              << QString::fromUtf8("リンク 1");
}

// The group number stands apart from the word in every language.
void TestTexts::linkLabel()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    const QString label = QCoreApplication::translate("FreeLinkButton", "联调 ") + '1';
    QCoreApplication::removeTranslator(&translator);
    QTEST(label, "label");
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
