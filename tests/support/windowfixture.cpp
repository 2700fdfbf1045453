#include "windowfixture.h"

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "emulatedlink.h"
#include "runtimefolder.h"
#include "teststate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

void prepareShellTest()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt takes a runtime folder only when it is private; the device claim lives there.
    makeRuntimeFolder();
    QDir().mkpath(QDir::homePath());
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
}

void WindowFixture::setUp()
{
    // A test whose init failed skips its cleanup: its window and device go
    // here, before the thread of that window can reach a replaced device.
    tearDown();
    resetTestState();
    device = std::make_unique<EmulatedDevice>();
    backend.clear();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), device.get());
    setActiveHidBackend(&backend);
    currentDevicePath.clear();
    releaseDeviceClaim();
    window = new TQM620;
}

void WindowFixture::tearDown()
{
    delete window;
    window = nullptr;
    setActiveHidBackend(nullptr);
    device.reset();
}

bool WindowFixture::link(int timeoutMs)
{
    window->SLOT_AutoConnectUSB();
    if (!window->communicationThread())
        return false;
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    return read.wait(timeoutMs);
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done();
}

QString fieldText(const char *field)
{
    return QString::fromLatin1(field, int(qstrnlen(field, 16)));
}

MessageCatcher::MessageCatcher()
{
    connect(&poll, &QTimer::timeout, this, [this] {
        QWidget *w = QApplication::activeModalWidget();
        auto *label = w ? w->findChild<QLabel *>(QStringLiteral("QMSG_content")) : nullptr;
        if (label) {
            texts << label->text();
            w->close();
        }
    });
    poll.start(5);
}
