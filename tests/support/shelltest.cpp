/*
 * Sets up the application's global state for window tests and offers helpers that keep the event
 * loop running while a test waits. MessageCatcher polls from a timer, so it can close a message
 * box whose own event loop blocks the test.
 */
#include "shelltest.h"

#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/skin.h"
#include "device/globaldata.h"
#include "runtimefolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

void prepareShellTest()
{
    // Otherwise closing a test's last window would ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt takes a runtime folder only when it is private; the device claim lives there.
    makeRuntimeFolder();
    QDir().mkpath(QDir::homePath());
    uiLanguage = LanguageChinese;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void showInLanguageAtScale(int language, float scale)
{
    uiScale = scale;
    setSkinStyle(0);
    uiLanguage = language;
    SetLanguage::instance()->ChangeLanguage(language);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    // Asked once more, so a condition met during the last wait still counts.
    return done();
}

QString fieldText(const char *field)
{
    // The bound of 16 covers a full field, which has no zero byte to stop at.
    return QString::fromLatin1(field, int(qstrnlen(field, 16)));
}

MessageCatcher::MessageCatcher()
{
    connect(&poll, &QTimer::timeout, this, [this] {
        QWidget *w = QApplication::activeModalWidget();
        auto *label = w ? w->findChild<QLabel *>(QStringLiteral("QMSG_content")) : nullptr;
        // A modal window without this label is left open.
        if (label) {
            texts << label->text();
            w->close();
        }
    });
    poll.start(5);
}
