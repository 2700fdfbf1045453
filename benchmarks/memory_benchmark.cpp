// Resident memory of the linked application: the whole application with
// every page built so far, started as the real one against the emulated
// device, measured once the read-all of the device (and of the cascaded
// unit with --cascade) has been shown.
//
//   memory_benchmark [--cascade]      (the platform comes from QT_QPA_PLATFORM)

#include "app/startup.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "privaterunfolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <cstring>

namespace {

// A line of /proc/self/status such as "VmRSS:   61234 kB", in kB.
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Time the pages get after the last read to refresh and paint.
constexpr int settleMs = 1000;

} // namespace

int main(int argc, char **argv)
{
    const bool cascade = argc > 1 && std::strcmp(argv[1], "--cascade") == 0;
    const PrivateRunFolders folders;
    EmulatedDevice device;
    EmulatedHidBackend backend;
    StartOptions options;
    options.splashMs = 0;
    options.autoLinkDelayMs = 0;
    options.beforeWindow = [&] {
        backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), &device);
        setActiveHidBackend(&backend);
        device.setCascadeLinked(cascade);
    };
    int exitCode = 1;
    options.afterShow = [&](TQM620 *window) {
        auto *poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [&, window, poll] {
            DataCommunication *link = window->communicationThread();
            if (!link)
                return;
            poll->stop();
            const int lastUnit = cascade ? 2 : 1;
            QObject::connect(
                link, &DataCommunication::reDataOver, window, [&, window, lastUnit](int unit) {
                    if (unit != lastUnit)
                        return;
                    QTimer::singleShot(settleMs, window, [&, window] {
                        QTextStream(stdout)
                            << (cascade ? "cascaded" : "linked") << " after read-all: VmRSS "
                            << statusKb("VmRSS:") / 1024.0 << " MB, VmHWM "
                            << statusKb("VmHWM:") / 1024.0 << " MB\n";
                        exitCode = 0;
                        window->shutdown();
                        QCoreApplication::exit(0);
                    });
                });
        });
        poll->start(5);
    };
    runTonalyx(argc, argv, options);
    setActiveHidBackend(nullptr);
    return exitCode;
}
