#pragma once
// The USB HID transport: finding the device, the claim between instances of
// the application, opening and closing. All functions run in the GUI thread.

#include "device/lockedhiddevice.h"

#include <QString>
#include <memory>

constexpr quint16 deviceVendorId = 0x0483;
constexpr quint16 deviceProductId = 0x5750;
constexpr quint16 deviceReleaseNumber = 0x0200;

// The open device; null when none is open. A communication thread keeps its
// own reference for as long as it transfers, so the device closes only after
// the last transfer.
extern std::shared_ptr<LockedHidDevice> deviceHandle;
extern int upgradeDeviceIndex;

// Reads and discards the input reports waiting on the device, at most
// maxDrainedReports (a device that never stops sending is not waited out);
// returns how many. Done to a freshly opened device, as a purge, and before
// every frame, so that no answer to an earlier one is taken for its own.
constexpr int maxDrainedReports = 256;
int drainInput(HidDevice &device);

void enumerateHidDevices();
bool isDevicePathFree(const QString &path);
void claimDevice();
void releaseDeviceClaim();
void resetDeviceClaim();
bool selectFreeDevice();
bool openCurrentDevice();
bool openFreeDevice();
bool closeDevice();
// Why the last open failed although a device was there to open: the lock
// folders tried, each with the system's reason. Empty after a successful
// open, or when no free device was found.
QString lastOpenError();
// The device node the last link attempt found but was not allowed to open
// (without the udev rule it belongs to root, and the rule may lag behind the
// node's arrival); empty when there was none. Each open is one attempt: the
// caller retries from its event loop.
QString lastDeniedDevice();
bool reopenDevice();
