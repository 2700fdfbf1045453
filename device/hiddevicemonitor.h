#pragma once
// Reports HID devices coming and going, from a libudev monitor on the
// "hidraw" subsystem. The paths are the device nodes, the same paths the
// transport opens.

#include <QObject>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

class HidDeviceMonitor : public QObject
{
    Q_OBJECT
public:
    explicit HidDeviceMonitor(QObject *parent = nullptr);
    ~HidDeviceMonitor() override;

    // False when udev could not be reached; then nothing is ever reported.
    bool isActive() const { return notifier != nullptr; }

signals:
    void deviceArrived(const QString &path);
    void deviceRemoved(const QString &path);

private:
    void readEvents();

    udev *context = nullptr;
    udev_monitor *monitor = nullptr;
    QSocketNotifier *notifier = nullptr;
};
