#include "testmain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The folders of the program's own code.
const char *const codeFolders[]
    = { "device", "widgets", "app", "tuning", "delay", "sources", "presets", "options", "home" };

QString contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The names of the logging categories the code defines ("tonalyx.link").
QStringList definedLoggingCategories()
{
    const QRegularExpression definition(
        QStringLiteral(R"(Q_LOGGING_CATEGORY\s*\(\s*\w+\s*,\s*"([^"]+)\")"));
    QSet<QString> names;
    for (const char *folder : codeFolders) {
        QDirIterator it(QStringLiteral(TONALYX_SOURCE_DIR "/") + folder,
            { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            auto matches = definition.globalMatch(contentsOf(it.next()));
            while (matches.hasNext())
                names.insert(matches.next().captured(1));
        }
    }
    QStringList sorted = names.values();
    sorted.sort();
    return sorted;
}

// The words of an array of scripts/setup.sh ("NAME=(a b c)"), sorted.
QStringList setupArray(const QString &name)
{
    const QRegularExpression array(
        QRegularExpression::escape(name) + QStringLiteral(R"(=\(([^)]*)\))"));
    QStringList words
        = array.match(contentsOf(QStringLiteral(TONALYX_SOURCE_DIR "/scripts/setup.sh")))
              .captured(1)
              .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// The names in backquotes of the README's list item that starts with label,
// after the label, sorted.
QStringList readmeItemNames(const QString &label)
{
    const QString text = contentsOf(QStringLiteral(TONALYX_SOURCE_DIR "/README.md"));
    const QString start = QStringLiteral("\n- ") + label + QLatin1Char(':');
    const int from = text.indexOf(start);
    if (from < 0)
        return {};
    const int to = text.indexOf(QRegularExpression(QStringLiteral("\n(- |\n)")), from + 1);
    const QString item = text.mid(from + start.size(), to < 0 ? -1 : to - from - start.size());
    QStringList names;
    auto quoted = QRegularExpression(QStringLiteral("`([^`]+)`")).globalMatch(item);
    while (quoted.hasNext())
        names << quoted.next().captured(1);
    names.sort();
    return names;
}

} // namespace

class TestDocumentation : public QObject
{
    Q_OBJECT
private slots:
    void namesEveryLoggingCategory_data();
    void namesEveryLoggingCategory();
    void listsThePackagesTheScriptsInstall_data();
    void listsThePackagesTheScriptsInstall();
};

void TestDocumentation::namesEveryLoggingCategory_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("manual page") << QStringLiteral(
        TONALYX_SOURCE_DIR "/packaging/linux/tonalyx.1.in");
    QTest::newRow("README") << QStringLiteral(TONALYX_SOURCE_DIR "/README.md");
}

// QT_LOGGING_RULES takes the categories by name: the manual page and the
// README name every one the code defines, with the variable.
void TestDocumentation::namesEveryLoggingCategory()
{
    QFETCH(QString, path);
    const QString text = contentsOf(path);
    QVERIFY2(!text.isEmpty(), qPrintable(path));
    QVERIFY(text.contains(QLatin1String("QT_LOGGING_RULES")));
    const QStringList categories = definedLoggingCategories();
    QVERIFY(!categories.isEmpty());
    for (const QString &category : categories)
        QVERIFY2(text.contains(category), qPrintable(category));
}

void TestDocumentation::listsThePackagesTheScriptsInstall_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<QString>("label");
    QTest::newRow("needed") << "TONALYX_RUN_PACKAGES"
                            << "needed by both";
    QTest::newRow("needed by the tests") << "TONALYX_TEST_PACKAGES"
                                         << "needed by `test.sh` as well";
    QTest::newRow("optional")
        << "TONALYX_OPTIONAL_PACKAGES"
        << "optional, `test.sh` goes on without them and says what it skipped";
}

// The README says which packages the scripts install, needed or optional,
// as the scripts sort them: all of them and no other.
void TestDocumentation::listsThePackagesTheScriptsInstall()
{
    QFETCH(QString, array);
    QFETCH(QString, label);
    const QStringList installed = setupArray(array);
    QVERIFY2(!installed.isEmpty(), qPrintable(array));
    QCOMPARE(readmeItemNames(label), installed);
}

TONALYX_TEST_GUILESS_MAIN(TestDocumentation)
#include "tst_documentation.moc"
