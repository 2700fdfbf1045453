/*
 * Checks the packaged desktop entry against the constants the program is built with, and the
 * application icon against an icon theme made for the test. The entry tests parse the file anew on
 * each run, so they share no state and can run in any order. desktopEntryId ties both halves
 * together: it names the entry file, the entry's Icon value and the picture looked up in the
 * theme. The theme test changes Qt's process-wide icon settings and puts them back when it ends.
 */
#include "app/startup.h"
#include "device/identity.h"
#include "testmain.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The keys of the desktop entry's main group.
QHash<QString, QString> desktopEntry()
{
    QHash<QString, QString> keys;
    QFile file(QStringLiteral(TONALYX_PACKAGING_DIR "/") + desktopEntryId + ".desktop");
    // An unreadable file gives an empty hash, so the callers fail on empty values instead of on
    // the open.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group header switches the flag, so a Name in a later group cannot overwrite the
        // main one. Only the first '=' splits a line: "A=b=c" gives key "A" and value "b=c".
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.contains('='))
            keys.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return keys;
}

QList<int> widths(const QIcon &icon)
{
    QList<int> w;
    for (const QSize &size : icon.availableSizes())
        w << size.width();
    // Sorted so that a comparison does not depend on the order in which the icon lists its sizes.
    std::sort(w.begin(), w.end());
    return w;
}

} // namespace

class TestDesktopEntry : public QObject
{
    Q_OBJECT
private slots:
    void entryNamesTheProgramIconAndWindowClass();
    void entryIsTranslated_data();
    void entryIsTranslated();
    void builtInIconHasTheHicolorSizes();
    void iconComesFromTheInstalledTheme_data();
    void iconComesFromTheInstalledTheme();
};

// The desktop finds the entry of a window by its X11 class, which is the
// application name the start-up sets, and shows the icon of the entry's name.
void TestDesktopEntry::entryNamesTheProgramIconAndWindowClass()
{
    const QHash<QString, QString> entry = desktopEntry();
    QCOMPARE(entry.value("Exec"), QStringLiteral("tonalyx"));
    QCOMPARE(entry.value("Icon"), desktopEntryId);
    QCOMPARE(entry.value("StartupWMClass"), modelName);
}

void TestDesktopEntry::entryIsTranslated_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("locale");
    // Four keys in two languages give eight rows, such as "Name[ja]", spelled like the entry's own
    // keys.
    for (const char *key : { "Name", "GenericName", "Comment", "Keywords" }) {
        for (const char *locale : { "zh_CN", "ja" })
            QTest::addRow("%s[%s]", key, locale) << key << locale;
    }
}

// Every text a desktop shows or searches is there in the program's other two
// languages, and is not the English one copied.
void TestDesktopEntry::entryIsTranslated()
{
    QFETCH(QString, key);
    QFETCH(QString, locale);
    const QHash<QString, QString> entry = desktopEntry();
    const QString translated = entry.value(QStringLiteral("%1[%2]").arg(key, locale));
    // A missing key also reads as empty, so this must pass before the comparison with the
    // untranslated text means anything.
    QVERIFY2(!translated.isEmpty(), qPrintable(key));
    QVERIFY2(translated != entry.value(key), qPrintable(translated));
}

void TestDesktopEntry::builtInIconHasTheHicolorSizes()
{
    QCOMPARE(widths(builtInApplicationIcon()), (QList<int> { 16, 22, 24, 32, 48, 64, 128, 256 }));
}

void TestDesktopEntry::iconComesFromTheInstalledTheme_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed") << true;
    QTest::newRow("not installed") << false;
}

void TestDesktopEntry::iconComesFromTheInstalledTheme()
{
    QFETCH(bool, installed);
    QTemporaryDir icons;
    QVERIFY(icons.isValid());
    const QString theme = icons.filePath("hicolor");
    QVERIFY(QDir().mkpath(theme + "/48x48/apps"));
    QFile index(theme + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n");
    // Closing flushes the index to disk before Qt looks the theme up.
    index.close();
    // Without the picture the theme is still valid but lacks the icon, which makes applicationIcon
    // fall back.
    if (installed) {
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(theme + "/48x48/apps/" + desktopEntryId + ".png"));
    }
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    // A theme icon follows the current theme: everything is looked at
    // before the test's theme goes.
    const auto restore = qScopeGuard([&] {
        // Runs on a failed check too, since those return early, and before the temporary folder is
        // deleted.
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });
    // Replaces the whole list, so an icon installed on the machine cannot be found.
    QIcon::setThemeSearchPaths({ icons.path() });
    QIcon::setThemeName("hicolor");
    const QIcon icon = applicationIcon();
    QCOMPARE(icon.name(), installed ? desktopEntryId : QString());
    const QImage shown = icon.pixmap(48, 48).toImage();
    QVERIFY(!shown.isNull());
    // The centre pixel is red only if the theme's picture was drawn; the fallback must show
    // another colour there.
    QCOMPARE(shown.pixelColor(24, 24) == QColor(Qt::red), installed);
}

TONALYX_TEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
