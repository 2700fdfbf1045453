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

} // namespace

class TestDocumentation : public QObject
{
    Q_OBJECT
private slots:
    void namesEveryLoggingCategory_data();
    void namesEveryLoggingCategory();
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

TONALYX_TEST_GUILESS_MAIN(TestDocumentation)
#include "tst_documentation.moc"
