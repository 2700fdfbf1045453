// Tonalyx against the emulated amplifier: the whole application, started as
// the real one, with the emulated device listed as the only HID device. For
// end-to-end runs and screenshots; never installed.
//
//   tonalyx-emulated [--no-splash] [--cascade] [--screenshot FILE [--after MS] [--report] [--stay]]
//   [--open about|options|mixer] [--zones 1|2]
//
// --open shows the About box, drops the options menu down or turns to the
// mixer page a second before the screenshot. --zones starts the device with
// one listening zone or two.
//
// --report prints the link state, voltage, effect label, window size and
// pixel ratio when the screenshot is taken, and the device's open handles at
// the end; after the screenshot the application is closed by its close
// button, unless --stay keeps it running.

#include "app/aboutdlg.h"
#include "app/optionsmenubtn.h"
#include "app/startup.h"
#include "app/tqm620.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"

#include "device/globaldata.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    const QString shotFile = shot >= 0 ? args.value(shot + 1) : QString();
    const int after = args.indexOf(QStringLiteral("--after"));
    const int shotDelayMs = after >= 0 ? args.value(after + 1).toInt() : 4000;
    const bool report = args.contains(QStringLiteral("--report"));
    const bool stay = args.contains(QStringLiteral("--stay"));
    const int open = args.indexOf(QStringLiteral("--open"));
    const QString opened = open >= 0 ? args.value(open + 1) : QString();
    const int zones = args.indexOf(QStringLiteral("--zones"));

    EmulatedDevice device;
    EmulatedHidBackend backend;
    StartOptions options;
    if (args.contains(QStringLiteral("--no-splash")))
        options.splashMs = 0;
    options.beforeWindow = [&] {
        backend.addDevice(EmulatedHidBackend::amplifierInfo(EmulatedLink::devicePath), &device);
        setActiveHidBackend(&backend);
        if (args.contains(QStringLiteral("--cascade")))
            device.setCascadeLinked(true);
        if (zones >= 0) {
            const quint8 multiZone = args.value(zones + 1) == QLatin1String("2") ? 1 : 0;
            device.editUnit(1, [multiZone](EmulatedUnit &u) { u.system.multiZoneOn = multiZone; });
        }
    };
    if (!shotFile.isEmpty()) {
        options.afterShow = [&](TQM620 *window) {
            QTimer::singleShot(qMax(0, shotDelayMs - 1000), window, [window, opened] {
                if (opened == QLatin1String("about")) {
                    auto *box = new AboutDlg(window);
                    box->setAttribute(Qt::WA_DeleteOnClose);
                    box->show();
                } else if (opened == QLatin1String("options")) {
                    auto *button = window->findChild<OptionsMenuBtn *>("QB_Option_Menu");
                    button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
                } else if (opened == QLatin1String("mixer")) {
                    window->findChild<QPushButton *>("QBtn_mixer_gui")->click();
                }
            });
            QTimer::singleShot(shotDelayMs, window, [window, shotFile, report, stay] {
                // The whole screen where the platform has one, else the window.
                QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
                if (picture.isNull())
                    picture = window->grab();
                picture.save(shotFile);
                if (report) {
                    QTextStream out(stdout);
                    out.setCodec("UTF-8");
                    out << "linked " << deviceSession << "\n"
                        << "voltage " << window->findChild<QLabel *>("voltage_text")->text() << "\n"
                        << "effect " << window->findChild<QLabel *>("QLabel_CurEffName")->text()
                        << "\n"
                        << "window " << window->width() << "x" << window->height() << "\n"
                        << "pixel ratio " << window->devicePixelRatioF() << "\n";
                }
                // Leave as the user does: the close button's fade, then the shutdown.
                if (!stay)
                    QMetaObject::invokeMethod(window, "on_btnMenu_Close_clicked");
            });
        };
    }
    const int code = runTonalyx(argc, argv, options);
    if (report)
        QTextStream(stdout) << "open handles " << device.openHandles() << "\n";
    setActiveHidBackend(nullptr);
    return code;
}
