#include "windowfixture.h"

#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "emulatedlink.h"
#include "teststate.h"

#include <QSignalSpy>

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
