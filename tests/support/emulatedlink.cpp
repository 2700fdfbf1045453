/*
 * Runs a communication session against an in-process device. The constructor resets the state and
 * installs the backend, start opens the device and launches the session, and stop takes both down;
 * stop does nothing without a session, so the destructor can call it either way.
 */
#include "emulatedlink.h"

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "teststate.h"

#include <QSignalSpy>

const QString EmulatedLink::devicePath = QStringLiteral("/dev/emulated-hidraw0");

EmulatedLink::EmulatedLink()
{
    resetTestState();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(devicePath), &device);
    setActiveHidBackend(&backend);
    releaseDeviceClaim();
}

EmulatedLink::~EmulatedLink()
{
    stop();
    setActiveHidBackend(nullptr);
}

bool EmulatedLink::start(int reportWaitMs, int transactionLimitMs, int pauseMs)
{
    if (!openFreeDevice())
        return false;
    deviceSession = 1;
    link = new DataCommunication;
    link->reportWaitMs = reportWaitMs;
    link->transactionLimitMs = transactionLimitMs;
    link->pauseMs = pauseMs;
    return link->startLink();
}

void EmulatedLink::stop()
{
    if (!link)
        return;
    link->stop();
    closeDevice();
    // The device is already closed here while the thread may still be finishing; the object is
    // deleted only after the thread has ended.
    link->wait();
    delete link;
    link = nullptr;
}

bool EmulatedLink::waitForRead(Unit unit, int timeoutMs)
{
    QSignalSpy spy(link, &DataCommunication::reDataOver);
    // Only the first signal counts: one for the other unit gives false, not a longer wait.
    return spy.wait(timeoutMs) && spy.first().first().value<Unit>() == unit;
}

bool EmulatedLink::linkCascade(int timeoutMs)
{
    QSignalSpy linked(link, &DataCommunication::sig_linkCasMac);
    device.setCascadeLinked(true);
    if (!linked.wait(timeoutMs))
        return false;
    link->requestVersion(Unit::Cascaded);
    if (!waitForRead(Unit::Cascaded, timeoutMs))
        return false;
    cascadePresent = 1;
    return true;
}
