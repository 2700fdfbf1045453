#pragma once
// The emulated device's comings and goings reach a device monitor, queued to
// the GUI thread, as the system's notifications of a real device would.

#include <functional>

class EmulatedDevice;
class HidDeviceMonitor;

// Replaces the device's presence listener. seen, when given, runs just before
// each notification reaches the monitor; nothing runs once the monitor is gone.
void forwardPresence(
    EmulatedDevice &device, HidDeviceMonitor *monitor, std::function<void(bool present)> seen = {});
