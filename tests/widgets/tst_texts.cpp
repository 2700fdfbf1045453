/*
 * Checks the texts of the user interface in two forms: the .ts sources in the tree, parsed as XML,
 * and the .qm resources, loaded through a QTranslator. The two rules, spacingFault() and
 * needsTranslation(), are first tried on hand-written rows and then applied to the real
 * catalogues, so a failing catalogue can be trusted to be the catalogue's doing. The catalogue
 * tests gather their findings in a list, and one run names all offending texts. The resource tests
 * install a translator, look texts up by context and source, and remove it again before comparing,
 * because a failed comparison leaves the function at once.
 */
#include "testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A translation source of the tree.
QString catalogueSource(const char *name)
{
    // TONALYX_LANGUAGE_DIR has to be a string literal, since it is joined to "/" at compile time.
    return QStringLiteral(TONALYX_LANGUAGE_DIR "/") + QLatin1String(name);
}

bool isSpace(QChar c)
{
    // U+3000 is the wide space of East Asian text. Tabs and line breaks are not counted, so a text
    // of several lines is no fault.
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}

bool isPunctuation(QChar c)
{
    // Closing marks only, in their ASCII and wide forms. An opening bracket is absent because a
    // space before it is right.
    static const QString marks = QStringLiteral(".,;:!?)。、，．：；！？）");
    return marks.contains(c);
}

// What is wrong with the spacing of a text: a doubled space, a space before
// punctuation, or "USB" spelled another way; empty when nothing is.
QString spacingFault(const QString &text)
{
    // Looks at pairs of neighbours, so it starts at 1, and a text of no or one character passes.
    // In "data loss ." the pair at 9 and 10, space and full stop, is the fault.
    for (int i = 1; i < text.size(); ++i) {
        // This test comes first, so two spaces before a full stop are reported as a doubled space.
        // An ASCII space next to a wide one counts as doubled too.
        if (isSpace(text[i - 1]) && isSpace(text[i]))
            return QStringLiteral("doubled space");
        if (isSpace(text[i - 1]) && isPunctuation(text[i]))
            return QStringLiteral("space before punctuation");
    }
    // Without the Unicode option \b knows ASCII word characters only. The boundary therefore falls
    // between "USB" and a Japanese character, and the word is found there as well.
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
    // The empty list is the error report: catalogueSpacing() fails on it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader xml(&file);
    // readElementText() stops at the end tag, so the loop goes on with the next element. A child
    // element inside a translation is an error to it and ends the reading.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name() == QLatin1String("translation"))
            texts << xml.readElementText();
    }
    // A file that breaks off in the middle gives nothing rather than the texts read so far, which
    // could pass as a complete catalogue.
    return xml.hasError() ? QStringList() : texts;
}

// Words a translation keeps as the English texts write them: names, units
// and codes.
const QStringList keptWords = {
    // names of sources and filter families
    QStringLiteral("USB AUDIO"),
    QStringLiteral("Bluetooth"),
    QStringLiteral("AUX"),
    QStringLiteral("Butter-W"),
    QStringLiteral("Link-Ril"),
    QStringLiteral("Bessel"),
    // units
    QStringLiteral("dB"),
    QStringLiteral("Hz"),
    QStringLiteral("V"),
    QStringLiteral("vpp"),
    QStringLiteral("cm"),
    // codes: channel, quality factor, equaliser, sides, and the confirm
    // button of the desktop
    QStringLiteral("CH"),
    QStringLiteral("Q"),
    QStringLiteral("EQ"),
    QStringLiteral("L"),
    QStringLiteral("R"),
    QStringLiteral("OK"),
};

// Whether a text has a word left once the kept words, numbers and symbols
// are taken out: a text that must be translated.
bool needsTranslation(QString text)
{
    // The text is a copy and shrinks word by word: "USB AUDIO-R" becomes "-R" and then "-", which
    // needs no translation.
    for (const QString &word : keptWords) {
        // The lookarounds refuse a match next to a letter but allow digits and symbols. "dB" is
        // taken out of "0.5dB" but not out of "dBm", and "L" stays in "Left".
        const QRegularExpression alone(
            QStringLiteral("(?<![A-Za-z])%1(?![A-Za-z])").arg(QRegularExpression::escape(word)));
        text.remove(alone);
    }
    // Only Latin letters count as a word left over, so a text in Japanese script gives false.
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

using Catalogue = QHash<QPair<QString, QString>, QString>;

// The translation of every context and source of a catalogue in the source
// tree; empty when the file cannot be read as one.
Catalogue catalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Catalogue messages;
    // Both carry over from one element to the next: a .ts file names the context before its
    // messages and the source before its translation. They are thus the key of the translation
    // read next.
    QString context, source;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            messages.insert({ context, source }, xml.readElementText());
    }
    // As in translations(), an error anywhere discards the whole result.
    return xml.hasError() ? Catalogue() : messages;
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. The rule tests stand before the catalogue tests that depend on the same rules.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void spacingRule_data();
    void spacingRule();
    void catalogueSpacing_data();
    void catalogueSpacing();
    void translationRule_data();
    void translationRule();
    void japaneseIsNotEnglish();
    void noRoleIsOneWord_data();
    void noRoleIsOneWord();
    void linkLabel_data();
    void linkLabel();
    void translatedTexts_data();
    void translatedTexts();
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
    // Single spaces at the ends are allowed because code appends to some texts, as linkLabel()
    // does with the group number.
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
    QTest::newRow("English") << catalogueSource("QT_English.ts");
    QTest::newRow("Japanese") << catalogueSource("QT_Japanese.ts");
}

void TestTexts::catalogueSpacing()
{
    QFETCH(QString, path);
    const QStringList texts = translations(path);
    // Guards against an empty pass: an unreadable file gives no texts and hence no faults.
    QVERIFY2(texts.size() > 1, qPrintable("no catalogue at " + path));
    QStringList faults;
    for (const QString &text : texts) {
        const QString fault = spacingFault(text);
        if (!fault.isEmpty())
            faults << QStringLiteral("\"%1\": %2").arg(text, fault);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestTexts::translationRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("needed");
    QTest::newRow("role") << "F/L-Tweeter" << true;
    QTest::newRow("spare channel") << "Standby-CH1" << true;
    // Holds the kept word "L", which must not be cut out of a longer word.
    QTest::newRow("a side inside a word") << "Left" << true;
    QTest::newRow("unit inside a word") << "dBm" << true;
    QTest::newRow("word") << "OFF" << true;
    QTest::newRow("channel") << "CH-12" << false;
    QTest::newRow("source and side") << "USB AUDIO-R" << false;
    QTest::newRow("filter family") << "Butter-W" << false;
    QTest::newRow("step") << "0.5dB" << false;
    QTest::newRow("level") << "28vpp" << false;
    QTest::newRow("phase") << QString::fromUtf8("180°") << false;
    // After "EQ" is taken out, only Japanese characters remain, and these do not count as
    // untranslated.
    QTest::newRow("code in Japanese") << QString::fromUtf8("EQをリセット") << false;
}

void TestTexts::translationRule()
{
    QFETCH(QString, text);
    QTEST(needsTranslation(text), "needed");
}

// No Japanese text is the English one, unless all it holds is kept words,
// numbers and symbols.
void TestTexts::japaneseIsNotEnglish()
{
    const Catalogue english = catalogue(catalogueSource("QT_English.ts"));
    const Catalogue japanese = catalogue(catalogueSource("QT_Japanese.ts"));
    // Without these two checks an unreadable catalogue would leave nothing to compare, and the
    // test would pass.
    QVERIFY(english.size() > 1);
    QVERIFY(japanese.size() > 1);
    QStringList left;
    for (auto m = japanese.cbegin(); m != japanese.cend(); ++m) {
        // A key that the English catalogue lacks gives an empty string. It can equal only an empty
        // translation, which needsTranslation() turns down.
        if (m.value() == english.value(m.key()) && needsTranslation(m.value()))
            left << QStringLiteral("%1 \"%2\": \"%3\"")
                        .arg(m.key().first, m.key().second, m.value());
    }
    // A QHash has no fixed order, so the list is sorted to keep the message the same from run to
    // run.
    left.sort();
    QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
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
    // The same source text is looked up in two contexts, which a catalogue translates separately
    // and which can therefore drift apart.
    const QString menu = QCoreApplication::translate("CH_Map_Button", "空");
    const QString button = QCoreApplication::translate("TQM620", "空");
    QCoreApplication::removeTranslator(&translator);
    // translate() returns the source when it finds no translation. Two missing translations would
    // be equal and pass the comparison below.
    QVERIFY(menu != QString::fromUtf8("空"));
    QCOMPARE(button, menu);
}

void TestTexts::linkLabel_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("label");
    // No catalogue means that the source text itself, which is Chinese, is shown.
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
    // The space belongs to the source text and the digit is joined on directly, so a translation
    // that drops its final space gives "Link1".
    const QString label = QCoreApplication::translate("FreeLinkButton", "联调 ") + '1';
    // In the Chinese row nothing was installed, and the call then just returns false.
    QCoreApplication::removeTranslator(&translator);
    QTEST(label, "label");
}

void TestTexts::translatedTexts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    const QString english = QStringLiteral(":/Language/QT_English.qm");
    const QString japanese = QStringLiteral(":/Language/QT_Japanese.qm");
    // Both factory-reset questions read alike.
    const QString reset = QStringLiteral("Are you sure you want to restore the factory settings?");
    // This row and the next share source and expected text and differ in the context, so a change
    // to one of the two translations shows up.
    QTest::newRow("factory reset of the options menu")
        << english << "OptionsMenuBtn" << QString::fromUtf8("确定恢复出厂设置？") << reset;
    QTest::newRow("factory reset after a data error")
        << english << "NumSpin" << QString::fromUtf8("确定恢复出厂设置？") << reset;
    QTest::newRow("all-pass title in English")
        << english << "EQForm" << QString::fromUtf8("全通") << "Allpass";
    QTest::newRow("all-pass title in Japanese")
        << japanese << "EQForm" << QString::fromUtf8("全通") << QString::fromUtf8("オールパス");
}

void TestTexts::translatedTexts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // The temporary byte arrays live until the end of this statement, which keeps both pointers
    // valid during the call.
    const QString text
        = QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData());
    QCoreApplication::removeTranslator(&translator);
    QTEST(text, "text");
}

TONALYX_TEST_MAIN(TestTexts)
#include "tst_texts.moc"
