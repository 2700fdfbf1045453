#include "emulatedlink.h"

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"

#include <QSignalSpy>

const QString EmulatedLink::devicePath = QStringLiteral("/dev/emulated-hidraw0");

void resetDataModel()
{
    for (DataImage &slot : userPresets)
        slot = DataImage {};
    for (DataImage &slot : cascadePresets)
        slot = DataImage {};
    systemShadow = SystemBlock {};
    cascadePresent = 0;
    cascadeLinkState[0] = cascadeLinkState[1] = 0;
    presetOpPending = downloadOutputsRequest = downloadAllRequest = 0;
    storePresetRequest = recallPresetRequest = readPresetsRequest = 0;
    factoryResetRequest = effectNameRequest = outputsEdited = 0;
    deletedPresetSlot = 0;
    presetSlot = 0;
    deviceSession = 0;
    usbLinked = 0;
    mcuVersion.clear();
    initGlobalData();
}

EmulatedLink::EmulatedLink()
{
    resetDataModel();
    backend.addDevice(EmulatedHidBackend::amplifierInfo(devicePath), &device);
    setActiveHidBackend(&backend);
    currentDevicePath.clear();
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
    link->wait();
    delete link;
    link = nullptr;
}

bool EmulatedLink::waitForRead(int unit, int timeoutMs)
{
    QSignalSpy spy(link, &DataCommunication::reDataOver);
    return spy.wait(timeoutMs) && spy.first().first().toInt() == unit;
}
