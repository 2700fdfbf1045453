// Tonalyx against the emulated amplifier, showing one view of the presets
// for a screenshot; for scripts/screenshots.sh, never installed.
//
//   presets-shots [--cascade] [--zones] [--widest] --view VIEW --screenshot FILE
//   [--after MS]
//
// VIEW: filemenu (the top bar's file menu open), namedialog (the preset
// name dialog of slot 2), panel (the preset panel over the home page),
// message (the question of a slot click), filesave and fileopen (the file
// dialog of saving and of loading a scene file, in the folder the settings
// remember). --widest: as tonalyx-emulated's. The application is linked
// first; after the screenshot it closes.

#include "app/startup.h"
#include "app/tqm620.h"
#include "device/globaldata.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "presets/mcupreset_load_save_dlg.h"
#include "presets/presetfilebtn.h"
#include "presets/savedlg.h"
#include "widestdata.h"
#include "widgets/mypushbutton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstring>

namespace {

constexpr int viewOpenMs = 600;

void grabScreen(QWidget *window, const QString &file)
{
    QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
    if (picture.isNull())
        picture = window->grab();
    picture.save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString view = args.value(args.indexOf(QStringLiteral("--view")) + 1);
    const QString shotFile = args.value(args.indexOf(QStringLiteral("--screenshot")) + 1);
    const int after = args.indexOf(QStringLiteral("--after"));
    const int delayMs = after >= 0 ? args.value(after + 1).toInt() : 5000;

    EmulatedDevice device;
    if (args.contains(QStringLiteral("--widest"))) {
        for (int unit : { 1, 2 })
            device.editUnit(unit, [unit](EmulatedUnit &u) { fillWidestValues(u, unit); });
    }
    device.editUnit(0, [](EmulatedUnit &u) {
        std::strcpy(u.presets[0].name, "Club");
        std::strcpy(u.presets[2].name, "Stage 7CH");
    });
    EmulatedHidBackend backend;
    StartOptions options;
    options.splashMs = 0;
    options.beforeWindow = [&] {
        backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), &device);
        setActiveHidBackend(&backend);
        if (args.contains(QStringLiteral("--cascade")))
            device.setCascadeLinked(true);
    };
    options.afterShow = [&](TQM620 *window) {
        QTimer::singleShot(delayMs, window, [=] {
            systemBlock.multiZoneOn = args.contains(QStringLiteral("--zones")) ? 1 : 0;
            // The panel sits where the home page keeps it.
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("mainTabWidget"));
            auto *panel = new MCUPreset_Load_Save_Dlg(tabs->widget(TQM620::PageHome));
            panel->setGeometry(int(20 * uiScale), int(300 * uiScale), int(1149 * uiScale),
                int((systemBlock.multiZoneOn ? 180 : 229) * uiScale));
            panel->retranslateUi();
            panel->UpdateButtonLayout();
            panel->UpdatePresetNames();
            panel->show();
            if (view == QLatin1String("filemenu"))
                QMetaObject::invokeMethod(
                    window->findChild<PresetFileBtn *>(), "popupmenu", Qt::QueuedConnection);
            if (view == QLatin1String("namedialog")) {
                QTimer::singleShot(0, window, [window] {
                    SaveDlg dialog(window);
                    dialog.setSlot(2);
                    dialog.exec();
                });
            }
            const QMap<QString, const char *> fileFlows { { QStringLiteral("filesave"),
                                                              "OnSaveSiglePreset" },
                { QStringLiteral("fileopen"), "OnOpenSiglePreset" } };
            if (fileFlows.contains(view))
                QMetaObject::invokeMethod(window->findChild<PresetFileBtn *>(),
                    fileFlows.value(view), Qt::QueuedConnection);
            if (view == QLatin1String("message"))
                QTimer::singleShot(0, panel, [panel] { panel->presetButtons().at(1)->click(); });
            QTimer::singleShot(viewOpenMs, window, [=] {
                grabScreen(window, shotFile);
                QApplication::exit(0);
            });
        });
    };
    const int code = runTonalyx(argc, argv, options);
    setActiveHidBackend(nullptr);
    return code;
}
