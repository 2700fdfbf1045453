// Qt's own file dialog (the one shown where the desktop offers none) is
// readable under the skin: every text it shows stands out from the ground
// it is drawn on, no list is left native white, and it opens at the UI
// scale, its places list too, as the application opens it.

#include "app/skin.h"
#include "device/globaldata.h"
#include "modalanswerer.h"
#include "options/upgradedlg.h"
#include "presets/presetfilebtn.h"
#include "slowmachine.h"
#include "testmain.h"
#include "upgradebundle.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVector>
#include <QtTest>
#include <functional>

namespace {

// Contrast ratio of two colours (1 to 21) from their relative luminance.
double luminance(const QColor &c)
{
    const auto channel
        = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Readable text on its ground, as for body text.
constexpr double leastContrast = 4.5;
// A list drawn in the skin's dark panels, not the native white.
constexpr double brightestGround = 0.2;

struct Roles
{
    QPalette::ColorRole text;
    QPalette::ColorRole ground;
};

// The palette roles a widget draws its text and its ground with; false for
// a widget that shows no text of its own.
bool textRoles(const QWidget *w, Roles *roles)
{
    if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QLineEdit *>(w))
        *roles = { QPalette::Text, QPalette::Base };
    else if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w))
        *roles = { QPalette::ButtonText, QPalette::Button };
    else if (qobject_cast<const QLabel *>(w))
        *roles = { QPalette::WindowText, QPalette::Window };
    else
        return false;
    return true;
}

// A label draws no ground of its own: its text lies on its window's.
QColor groundOf(const QWidget *w, QPalette::ColorRole role)
{
    if (qobject_cast<const QLabel *>(w))
        return w->window()->palette().color(QPalette::Window);
    return w->palette().color(role);
}

// A user opened a file dialog at scale and kept a folder among its places:
// Qt keeps the places, and the places list's width, for every later dialog.
void keepPlaces(const QString &folder, float scale = 1.0f)
{
    uiScale = scale;
    setSkinStyle(0);
    QFileDialog first;
    first.setOption(QFileDialog::DontUseNativeDialog);
    first.setSidebarUrls({ QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(folder) });
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first, slowMachineLimitMs));
}

// Opens the file dialog of site (the scene file of the file menu or the
// firmware file of the update) as the application does, hands it to check
// once shown and cancels it; false when none opened.
bool checkFileDialogOf(const QString &site, const std::function<void(QFileDialog *)> &check)
{
    bool checked = false;
    answerNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (dialog && QTest::qWaitForWindowExposed(dialog, slowMachineLimitMs)) {
            check(dialog);
            checked = true;
        }
        w->close();
    });
    if (site == QLatin1String("scene file")) {
        PresetFileBtn button;
        button.OnOpenSiglePreset();
    } else {
        UpgradeDlg upgrade;
        upgrade.findChild<QPushButton *>(QStringLiteral("m_bBrowse"))->click();
    }
    return checked;
}

// Forgets what Qt keeps of the file dialogs used before.
void forgetFileDialogs()
{
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog"));
}

// Files of the kind a site's dialog lists (its filter's), with ordinary
// names and a few kilobytes each.
void makeFilesOf(const QString &site, const QString &folder)
{
    const QString suffix
        = site == QLatin1String("scene file") ? QStringLiteral(".jssh") : QStringLiteral(".bin");
    for (const char *name : { "Club", "Stage 7CH Front", "Winter tuning" })
        writeTestFile(
            folder + QLatin1Char('/') + QLatin1String(name) + suffix, QByteArray(1500, 'x'));
}

// The size the places list draws an entry's icon at.
QSize drawnIconSize(const QListView *places, const QModelIndex &entry)
{
    const int row = places->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, places);
    const QSize rowSize = places->iconSize().isValid() ? places->iconSize() : QSize(row, row);
    return entry.data(Qt::DecorationRole).value<QIcon>().actualSize(rowSize);
}

} // namespace

class TestFileDialogLook : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void readable_data();
    void readable();
    void placesListFitsItsEntries_data();
    void placesListFitsItsEntries();
    void placesListLeavesTheFilesRoom();
    void fileListShowsItsColumnsWhole_data();
    void fileListShowsItsColumnsWhole();
    void leavesOtherProgramsQtsColumns();
};

void TestFileDialogLook::cleanup()
{
    uiScale = 1.0f;
    setSkinStyle(0);
}

void TestFileDialogLook::readable_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("mode");
    for (float scale : { 1.0f, 1.85f }) {
        const QByteArray s = QByteArray::number(scale);
        QTest::newRow("save " + s) << scale << int(QFileDialog::AcceptSave);
        QTest::newRow("open " + s) << scale << int(QFileDialog::AcceptOpen);
    }
}

void TestFileDialogLook::readable()
{
    QFETCH(float, scale);
    QFETCH(int, mode);
    uiScale = scale;
    setSkinStyle(0);
    QTemporaryDir folder;
    for (const char *name : { "Club.jssh", "Stage 7CH Front.jssh" }) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Save"), folder.path(), "Config Files (*.jssh)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
    dialog.resize(fileDialogSize());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, slowMachineLimitMs));
    QCOMPARE(dialog.size(), QSize(int(640 * scale + 0.5f), int(400 * scale + 0.5f)));

    QStringList failures;
    int lists = 0;
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        Roles roles;
        // Disabled parts may look disabled; the others must be read.
        if (!w->isVisible() || !w->isEnabled() || !textRoles(w, &roles))
            continue;
        const QColor text = w->palette().color(roles.text);
        const QColor ground = groundOf(w, roles.ground);
        if (contrast(text, ground) < leastContrast)
            failures << QStringLiteral("%1 %2: %3 on %4")
                            .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                text.name(), ground.name());
        if (qobject_cast<const QAbstractItemView *>(w)) {
            ++lists;
            if (luminance(ground) > brightestGround)
                failures << QStringLiteral("%1: ground %2").arg(w->objectName(), ground.name());
        }
    }
    QVERIFY(lists > 0);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestFileDialogLook::placesListFitsItsEntries_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("computerIcon"); // the width of its icon as drawn
    for (const char *site : { "scene file", "firmware file" }) {
        const QByteArray s(site);
        // Its one picture is 16 pixels: at 1.0 as it is, else times the
        // scale, within the rows' 24 pixels of the offscreen screen's 96 dpi.
        QTest::newRow(s + " 1.0") << QString::fromLatin1(site) << 1.0f << 16;
        QTest::newRow(s + " 1.45") << QString::fromLatin1(site) << 1.45f << 23;
        QTest::newRow(s + " 1.85") << QString::fromLatin1(site) << 1.85f << 24;
    }
}

// Every entry of the places list shows whole: its icon and its whole text
// fit the entry's width, also when the list was narrower at 1.0; an icon
// with no picture of the rows' size is scaled with the UI.
void TestFileDialogLook::placesListFitsItsEntries()
{
    QFETCH(QString, site);
    QFETCH(float, scale);
    QFETCH(int, computerIcon);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("installer-workshop"));
    QVERIFY(QDir().mkpath(folder));
    keepPlaces(folder);
    uiScale = scale;
    setSkinStyle(0);
    QStringList cut;
    QSize computer;
    QVERIFY(checkFileDialogOf(site, [&](QFileDialog *dialog) {
        const auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        const QAbstractItemModel *model = places->model();
        computer = drawnIconSize(places, model->index(0, 0));
        for (int i = 0; i < model->rowCount(); ++i) {
            const QModelIndex entry = model->index(i, 0);
            const QString text = entry.data().toString();
            const int needs = drawnIconSize(places, entry).width()
                + places->fontMetrics().horizontalAdvance(text);
            // What the list shows of the entry; it scrolls to the rest.
            const int shown
                = places->visualRect(entry).intersected(places->viewport()->rect()).width();
            if (needs > shown)
                cut << QStringLiteral("%1: %2 of %3").arg(text).arg(needs).arg(shown);
        }
    }));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(computer, QSize(computerIcon, computerIcon));
}

// However long a folder's name, the places list takes at most a quarter of
// the dialog: the files beside it stay in view.
void TestFileDialogLook::placesListLeavesTheFilesRoom()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(80, QLatin1Char('w')));
    QVERIFY(QDir().mkpath(folder));
    keepPlaces(folder);
    int places = 0;
    QVERIFY(checkFileDialogOf(QStringLiteral("scene file"), [&](QFileDialog *dialog) {
        places = dialog->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes().constFirst();
    }));
    QCOMPARE(places, 640 / 4);
}

void TestFileDialogLook::fileListShowsItsColumnsWhole_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("firstUse"); // the scale of a use before, 0 for none
    QTest::addColumn<bool>("longPlace"); // a folder of a long name kept among the places
    for (const char *site : { "scene file", "firmware file" }) {
        const QByteArray s(site);
        const QString name = QString::fromLatin1(site);
        QTest::newRow(s + " 1.0") << name << 1.0f << 0.0f << false;
        QTest::newRow(s + " 1.45") << name << 1.45f << 0.0f << false;
        QTest::newRow(s + " 1.85") << name << 1.85f << 0.0f << false;
        QTest::newRow(s + " 1.0 after 1.85") << name << 1.0f << 1.85f << false;
        QTest::newRow(s + " 1.45 after 1.0") << name << 1.45f << 1.0f << false;
        QTest::newRow(s + " 1.85 after 1.0") << name << 1.85f << 1.0f << false;
        QTest::newRow(s + " 1.0 beside a long place") << name << 1.0f << 1.0f << true;
        QTest::newRow(s + " 1.85 beside a long place") << name << 1.85f << 1.0f << true;
    }
}

// The file list shows every header and each file's name, size, type and
// date whole, with no scroll bar under it, at the scale in use, also when
// the dialog was last used at another scale (Qt keeps its columns' widths)
// and when the places list holds a long name.
void TestFileDialogLook::fileListShowsItsColumnsWhole()
{
    QFETCH(QString, site);
    QFETCH(float, scale);
    QFETCH(float, firstUse);
    QFETCH(bool, longPlace);
    QTemporaryDir folder, places;
    makeFilesOf(site, folder.path());
    forgetFileDialogs();
    if (longPlace) {
        const QString place = places.filePath(QString(80, QLatin1Char('w')));
        QVERIFY(QDir().mkpath(place));
        keepPlaces(place, firstUse);
    } else if (firstUse > 0) {
        uiScale = firstUse;
        setSkinStyle(0);
        QVERIFY(checkFileDialogOf(
            site, [&](QFileDialog *dialog) { dialog->setDirectory(folder.path()); }));
    }
    uiScale = scale;
    setSkinStyle(0);
    QStringList cut;
    bool scrolls = true;
    QVERIFY(checkFileDialogOf(site, [&](QFileDialog *dialog) {
        dialog->setDirectory(folder.path());
        auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        const QAbstractItemModel *model = files->model();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(files->rootIndex()), 3, slowMachineLimitMs);
        QCoreApplication::processEvents();
        const QHeaderView *header = files->header();
        const QRect shown = files->viewport()->rect();
        for (int column = 0; column < header->count(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const int left = header->sectionViewportPosition(column);
            const int width = qMin(header->sectionSize(column), header->width() - left);
            if (left < 0 || width < header->sectionSizeHint(column))
                cut << QStringLiteral("header %1: %2 of %3")
                           .arg(title)
                           .arg(width)
                           .arg(header->sectionSizeHint(column));
            for (int row = 0; row < 3; ++row) {
                const QModelIndex cell = model->index(row, column, files->rootIndex());
                const int needs = files->sizeHintForIndex(cell).width();
                const int has = files->visualRect(cell).intersected(shown).width();
                if (needs > has)
                    cut << QStringLiteral("%1 %2: %3 of %4")
                               .arg(title, cell.data().toString())
                               .arg(has)
                               .arg(needs);
            }
        }
        scrolls = files->horizontalScrollBar()->isVisible();
    }));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QVERIFY(!scrolls);
}

// How a file dialog of Qt's, as any program opens it, sizes its columns.
struct ColumnModes
{
    QVector<int> modes;
    bool stretchLast = false;
};

ColumnModes qtsColumnModes()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QHeaderView *header = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->header();
    ColumnModes columns;
    for (int i = 0; i < header->count(); ++i)
        columns.modes << int(header->sectionResizeMode(i));
    columns.stretchLast = header->stretchLastSection();
    return columns;
}

// Qt keeps the file list's header for the file dialogs of every program: after
// the application's own, another program's columns are sized as Qt sizes them.
void TestFileDialogLook::leavesOtherProgramsQtsColumns()
{
    forgetFileDialogs();
    const ColumnModes before = qtsColumnModes();
    QVERIFY(checkFileDialogOf(QStringLiteral("scene file"), [](QFileDialog *) {}));
    const ColumnModes after = qtsColumnModes();
    QCOMPARE(after.modes, before.modes);
    QCOMPARE(after.stretchLast, before.stretchLast);
}

TONALYX_TEST_MAIN(TestFileDialogLook)
#include "tst_filedialoglook.moc"
