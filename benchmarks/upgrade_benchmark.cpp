// Duration of a whole firmware upgrade with all three images against the
// emulated device answering at once, with the transport's own pacing, set
// against its floor: the connect burst plus the wait after each restart
// command (upgrade commands follow each other without a pause).
//
//   upgrade_benchmark [runs]

#include "app/devicelink.h"
#include "device/globaldata.h"
#include "device/hidtransport.h"
#include "device/sessionstate.h"
#include "device/upgradeimages.h"
#include "device/upgradeplan.h"
#include "emulatedlink.h"
#include "emulatedupgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

struct Run
{
    bool ok = false;
    double ms = 0;
    int replies = 0;
    int restarts = 0;
};

Run upgradeOnce(const UpgradeJob &job)
{
    EmulatedLink emulated;
    EmulatedRestart restart;
    restart.comeBackMs = 1000; // well inside the transport's wait after a restart
    emulated.device.setRestart(restart);
    DeviceLink link;
    upgradePanImage = job.panImage;
    upgradeDspImage = job.dspImage;
    upgradeMcuImage = job.mcuImage;
    upgradeConnectBurst = 1;
    upgradeMcuStep = job.mcuStep;
    upgradeDevicePaths = QStringList { EmulatedLink::devicePath };
    upgradeDeviceIndex = 0;
    bool done = false;
    bool failed = false;
    QObject::connect(&link, &DeviceLink::upgradeFinished, [&] { done = true; });
    QObject::connect(&link, &DeviceLink::reported, [&] { failed = true; });
    Run run;
    QObject::connect(&link, &DeviceLink::upgradeProgress, [&](int n) { run.replies = n; });
    QElapsedTimer t;
    t.start();
    link.startUpgrade();
    const bool ended = QTest::qWaitFor([&] { return done || failed; }, 120000);
    run.ms = t.nsecsElapsed() / 1e6;
    run.ok = ended && done && !failed;
    run.restarts = emulated.device.upgradeReceived().restarts;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    setEmulatedUpgradeConstants();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1;

    UpgradeJob job;
    job.panImage = upgradeTestImage(16 * 1024, 1);
    job.dspImage = upgradeTestImage(0x3FFFB, 2);
    job.mcuImage = upgradeTestImage(64 * 1024, 3);
    job.mcuStep = 1;
    const int replies = upgradeReplyCount(job);
    const int restartCommands = 3; // two before the PAN image, one before the DSP image
    double floorMs = 0;
    {
        const DeviceLink pacing; // the transport's own waits, as the application uses them
        floorMs
            = pacing.upgradeConnectBurstMs + restartCommands * double(pacing.upgradeRestartWaitMs);
    }

    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Run run = upgradeOnce(job);
        if (!run.ok || run.replies != replies) {
            std::printf("upgrade failed after %d of %d replies\n", run.replies, replies);
            return 1;
        }
        times << run.ms;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("whole upgrade (PAN 16 KiB, DSP 256 KiB, MCU 64 KiB: %d replies): median %.0f ms "
                "over %d runs; floor %.0f ms; median/floor %.4f\n",
        replies, median, int(times.size()), floorMs, median / floorMs);
    return 0;
}
