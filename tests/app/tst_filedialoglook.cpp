// Qt's own file dialog (the one shown where the desktop offers none) is
// readable under the skin: every text it shows stands out from the ground
// it is drawn on, no list is left native white, and it opens at the UI
// scale.

#include "app/skin.h"
#include "device/globaldata.h"
#include "slowmachine.h"
#include "testmain.h"
#include "widgets/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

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

} // namespace

class TestFileDialogLook : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void readable_data();
    void readable();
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

TONALYX_TEST_MAIN(TestFileDialogLook)
#include "tst_filedialoglook.moc"
