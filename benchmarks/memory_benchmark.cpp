// Resident memory of the linked application: the whole application with
// every page built so far, started as the real one against the emulated
// device, measured once the read-all of the device (and of the cascaded
// unit with --cascade) has been shown.
//
//   memory_benchmark [--cascade]      (the platform comes from QT_QPA_PLATFORM)

#include "readallrun.h"

#include <QFile>
#include <QTextStream>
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

} // namespace

int main(int argc, char **argv)
{
    ReadAllRun run;
    run.cascade = argc > 1 && std::strcmp(argv[1], "--cascade") == 0;
    run.settled = [&run](TQM620 *window) {
        QTextStream(stdout) << (run.cascade ? "cascaded" : "linked") << " after read-all: VmRSS "
                            << statusKb("VmRSS:") / 1024.0 << " MB, VmHWM "
                            << statusKb("VmHWM:") / 1024.0 << " MB\n";
        endReadAllRun(window);
    };
    return runAfterReadAll(argc, argv, run);
}
