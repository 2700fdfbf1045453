/*
 * Puts the application's main window in front of an emulated device. The constructor resets the
 * data model, installs the backend and drops the old path and claim before it creates the window,
 * and link then starts the connection and waits for a read to end.
 */
#include "emulatedwindow.h"

#include "app/qmsgbox.h"
#include "app/skin.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidbackend.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "emulatedlink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

void EmulatedWindow::prepareApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    uiLanguage = 2;
    setSkinStyle(0);
    installApplicationMessageBox();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QDir().mkpath(runtime);
        // Access for the owner alone is what the XDG base directory specification demands of this
        // folder.
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

EmulatedWindow::EmulatedWindow()
{
    resetDataModel();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), &device);
    setActiveHidBackend(&backend);
    currentDevicePath.clear();
    releaseDeviceClaim();
    window = new TQM620;
    window->show();
}

EmulatedWindow::~EmulatedWindow()
{
    // The window goes first, while the backend is still installed and the device still exists.
    delete window;
    setActiveHidBackend(nullptr);
}

bool EmulatedWindow::link(int timeoutMs)
{
    window->SLOT_AutoConnectUSB();
    if (!window->communicationThread())
        return false;
    QSignalSpy read(window->communicationThread(), &DataCommunication::reDataOver);
    return read.wait(timeoutMs);
}
