/*
 * Runs the whole application against an emulated device and calls back once its read-all is over.
 * The hooks in StartOptions carry the sequence: the emulated backend becomes active before the
 * window exists, a timer then waits for the communication thread, and the end of the last unit's
 * read starts the settling time. The hooks capture locals by reference, so these must outlive
 * runTonalyx.
 */
#include "readallrun.h"

#include "app/startup.h"
#include "app/tqm620.h"
#include "device/datacommunication.h"
#include "device/outputindex.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "privaterunfolders.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Time the pages get after the last read to refresh and paint.
constexpr int settleMs = 1000;
constexpr int pollMs = 5;

} // namespace

int runAfterReadAll(int argc, char **argv, const ReadAllRun &run)
{
    const PrivateRunFolders folders;
    EmulatedDevice device;
    EmulatedHidBackend backend;
    StartOptions options;
    options.splashMs = 0;
    options.autoLinkDelayMs = 0;
    options.beforeWindow = [&] {
        backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), &device);
        setActiveHidBackend(&backend);
        device.setCascadeLinked(run.cascade);
        if (run.beforeWindow)
            run.beforeWindow();
    };
    bool settled = false;
    options.afterShow = [&](TQM620 *window) {
        auto *poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [&, window, poll] {
            DataCommunication *link = window->communicationThread();
            if (!link)
                return;
            poll->stop();
            const Unit lastUnit = run.cascade ? Unit::Cascaded : Unit::First;
            QObject::connect(
                link, &DataCommunication::reDataOver, window, [&, window, lastUnit](Unit unit) {
                    // With a cascaded unit the report for the first unit is passed over, as more
                    // reading is still to come.
                    if (unit != lastUnit)
                        return;
                    QTimer::singleShot(settleMs, window, [&, window] {
                        settled = true;
                        run.settled(window);
                    });
                });
        });
        poll->start(pollMs);
    };
    runTonalyx(argc, argv, options);
    // The backend is a local object, so it must stop being the active one before it is destroyed.
    setActiveHidBackend(nullptr);
    return settled ? 0 : 1;
}

void endReadAllRun(TQM620 *window)
{
    window->shutdown();
    QCoreApplication::exit(0);
}
