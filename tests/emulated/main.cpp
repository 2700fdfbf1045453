// Tonalyx against the emulated amplifier: the whole application, started as
// the real one, with the emulated device listed as the only HID device. For
// end-to-end runs and screenshots; never installed.
//
//   tonalyx-emulated [--no-splash] [--cascade] [--page N] [--screenshot FILE [--after MS]
//   [--report] [--stay]]
//   [--open about|options|amp|zone|noise|delayoff|reset|sensitivity|sensitivity2|lock|unlock|
//   upgrade|upgradeprogress|nopermission|factory|tweeter|slot|password]
//   [--zones 1|2] [--seed-mix] [--widest] [--second-unit]
//
// --page opens page N (0 home, 1 EQ, 2 delay, 3 mixer) by its navigation
// button once the window shows.
// --open drops the options menu down or shows one of the device option
// dialogs (sensitivity2: on the second unit; unlock: the password dialog of
// locked data; upgrade: the firmware update dialog with a path;
// upgradeprogress: the upgrade progress with a percentage; nopermission: the
// message of a device this user may not open) a second before the
// screenshot; about, factory, tweeter, slot and password run what their
// control runs, modally: the About box, the factory reset's and the tweeter
// protection's questions of the options menu, the question of the second
// preset slot's click, the password dialog of the encrypt button.
// --zones starts the device with one listening zone or two.
// --seed-mix gives both units mix levels of every kind (0, 100, between, and
// above 100 as a reply may carry) and bridges the last pair of the first unit,
// so that the mixer page shows every look of its cells.
// --widest gives both units the widest values their fields show (see
// widestdata.h) over the emulator's own non-default data.
// --second-unit switches the pages to the cascaded unit's view a second
// before the screenshot, as its top-bar button does (with --cascade; alone
// there is no second unit to show).
//
// The delays count from the first status after the read of the device, so
// that a slow machine does not take the picture of a window still linking.
//
// --report prints the link state, voltage, effect label, window size and
// pixel ratio when the screenshot is taken, and the device's open handles at
// the end; after the screenshot the application is closed by its close
// button, unless --stay keeps it running.

#include "app/devicelink.h"
#include "app/optionsmenubtn.h"
#include "app/qmsgbox.h"
#include "app/reportmessages.h"
#include "app/startup.h"
#include "app/tqm620.h"
#include "emulateddevice.h"
#include "emulatedhidbackend.h"
#include "emulatedlink.h"
#include "options/advdlg.h"
#include "options/ampdialog.h"
#include "options/delayoffdlg.h"
#include "options/encrypwd_dlg.h"
#include "options/resetdialog.h"
#include "options/sensitivitydialog.h"
#include "options/upgradedlg.h"
#include "options/upgradeprocessdlg.h"
#include "options/zonedlg.h"
#include "presenceforwarding.h"
#include "widestdata.h"
#include "widgets/ch_map_button.h"
#include "widgets/freelinkbutton.h"
#include "widgets/mypushbutton.h"
#include "windowcontrols.h"

#include "device/globaldata.h"
#include "device/sessionstate.h"
#include "device/upgradeimages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <QVector>
#include <functional>

namespace {

template <class Button> Button *firstShown(const QWidget *window)
{
    for (Button *b : window->findChildren<Button *>())
        if (b->isVisible())
            return b;
    return nullptr;
}

// The option dialog or message --open names, made as its menu entry or the
// window makes it: a dialog of the main window.
QDialog *optionDialog(const QString &name, QWidget *window)
{
    const QMap<QString, std::function<QDialog *()>> makers {
        { QStringLiteral("amp"), [window] { return new AMPDialog(window); } },
        { QStringLiteral("zone"), [window] { return new ZoneDlg(window); } },
        { QStringLiteral("noise"), [window] { return new AdvDlg(window); } },
        { QStringLiteral("delayoff"), [window] { return new DelayOFFDlg(window); } },
        { QStringLiteral("reset"), [window] { return new ResetDialog(window); } },
        { QStringLiteral("sensitivity"), [window] { return new SensitivityDialog(window); } },
        { QStringLiteral("sensitivity2"),
            [window] {
                sensitivityMasterMode = 0;
                return new SensitivityDialog(window);
            } },
        { QStringLiteral("lock"), [window] { return new EncryPwd_Dlg(window); } },
        { QStringLiteral("unlock"),
            [window] {
                dataLocked = 1;
                return new EncryPwd_Dlg(window);
            } },
        { QStringLiteral("upgrade"),
            [window] {
                firmwareFilePath = QStringLiteral("/home/installer/firmware/amplifier_v3.2.bin");
                return new UpgradeDlg(window);
            } },
        { QStringLiteral("upgradeprogress"),
            [window] {
                // A bundle of 1371 replies, 480 of them received.
                upgradePacketCount = 1371;
                auto *progress = new UpgradeProcessDlg(window);
                for (int reply : { 1, 2, 480 })
                    progress->SetHexPercent(reply);
                return progress;
            } },
        { QStringLiteral("nopermission"),
            [window] {
                const ReportMessage m
                    = reportMessage(DeviceLink::Report::AccessDenied, EmulatedLink::devicePath);
                return new QMsgBox(window, m.text, m.kind, m.buttons, m.autoCloseMs);
            } },
    };
    const auto maker = makers.value(name);
    return maker ? maker() : nullptr;
}

// What the control --open names runs, as the user's click runs it (modal
// windows in their own event loop); empty for other names.
std::function<void()> controlAction(const QString &name, TQM620 *window)
{
    const QMap<QString, WindowControl> controls {
        { QStringLiteral("about"), WindowControl::About },
        { QStringLiteral("factory"), WindowControl::FactoryReset },
        { QStringLiteral("tweeter"), WindowControl::TweeterProtection },
        { QStringLiteral("slot"), WindowControl::PresetSlot },
        { QStringLiteral("password"), WindowControl::Password },
    };
    const auto found = controls.constFind(name);
    if (found == controls.cend())
        return {};
    const WindowControl control = *found;
    return [window, control] { runWindowControl(window, control); };
}

// Runs each action its delay after the device's first status following
// the read of the first unit.
class AfterLink : public QObject
{
public:
    explicit AfterLink(TQM620 *window)
        : QObject(window)
    {
        connect(window->deviceLink(), &DeviceLink::dataRead, this, [this](Unit unit) {
            if (unit == Unit::First)
                mRead = true;
        });
        connect(window->deviceLink(), &DeviceLink::statusChanged, this, [this] {
            if (!mRead || mStarted)
                return;
            mStarted = true;
            for (const auto &a : qAsConst(mActions))
                QTimer::singleShot(a.first, parent(), a.second);
        });
    }
    void at(int ms, const std::function<void()> &action) { mActions.append({ ms, action }); }

private:
    QVector<QPair<int, std::function<void()>>> mActions;
    bool mRead = false;
    bool mStarted = false;
};

// Levels that step through the whole byte range across channels and inputs;
// a prime stride keeps neighbouring cells apart.
void seedMixLevels(EmulatedDevice &device)
{
    constexpr int levelStride = 37;
    constexpr int levelSpan = 121; // up to 120: some above the shown maximum
    for (int unit = 1; unit <= 2; ++unit) {
        device.editUnit(unit, [unit](EmulatedUnit &u) {
            for (int ch = 0; ch < 12; ++ch) {
                for (int i = 0; i < mixInputCount; ++i)
                    u.outputs[ch].mix[i]
                        = quint8(((unit * 12 + ch) * mixInputCount + i) * levelStride % levelSpan);
            }
            if (unit == 1)
                u.system.loadMode = Load2OhmPse;
        });
    }
}

} // namespace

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
    const bool seedMix = args.contains(QStringLiteral("--seed-mix"));
    const bool secondUnit = args.contains(QStringLiteral("--second-unit"));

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
        if (args.contains(QStringLiteral("--widest"))) {
            for (int unit : { 1, 2 })
                device.editUnit(unit, [unit](EmulatedUnit &u) { fillWidestValues(u, unit); });
        }
        if (zones >= 0) {
            const quint8 multiZone = args.value(zones + 1) == QLatin1String("2") ? 1 : 0;
            device.editUnit(1, [multiZone](EmulatedUnit &u) { u.system.multiZoneOn = multiZone; });
        }
        if (seedMix)
            seedMixLevels(device);
    };
    const int page = args.indexOf(QStringLiteral("--page"));
    const int pageIndex = page >= 0 ? args.value(page + 1).toInt() : 0;
    options.afterShow = [&](TQM620 *window) {
        // The device's restarts during a firmware update reach the window as
        // the system's notifications of a real device would.
        forwardPresence(device, window->deviceMonitor());
        const char *const navButtons[TQM620::PageCount]
            = { "QBtn_home_gui", "QBtn_eq_gui", "QBtn_delay_gui", "QBtn_mixer_gui" };
        if (pageIndex > TQM620::PageHome && pageIndex < TQM620::PageCount)
            window->findChild<QPushButton *>(navButtons[pageIndex])->click();
        if (shotFile.isEmpty())
            return;
        auto *afterLink = new AfterLink(window);
        afterLink->at(qMax(0, shotDelayMs - 1000), [window, opened, secondUnit] {
            auto *unitButton = window->findChild<QPushButton *>("QBtn_MAC2");
            if (secondUnit && unitButton->isVisible())
                unitButton->click();
            if (opened == QLatin1String("options")) {
                OptionsMenuBtn *button = optionsMenu(window);
                button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
            } else if (opened == QLatin1String("rolemenu")) {
                // A shown channel's role menu, where its button opens it.
                auto *button = firstShown<CH_Map_Button>(window);
                button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
            } else if (opened == QLatin1String("linkmenu")) {
                auto *button = firstShown<FreeLinkButton>(window);
                button->menu()->popup(button->mapToGlobal(QPoint(button->width(), 0)));
            } else if (const auto action = controlAction(opened, window)) {
                // From the event loop: the modal window runs one of its own.
                QTimer::singleShot(0, window, action);
            } else if (QDialog *dialog = optionDialog(opened, window)) {
                // Modal, as its menu entry runs it: the window's own keys
                // (its field navigator takes Tab) then stay with the dialog.
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->setWindowModality(Qt::ApplicationModal);
                dialog->show();
                dialog->move(window->geometry().center() - dialog->rect().center());
            }
        });
        afterLink->at(shotDelayMs, [window, shotFile, report, stay] {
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
                    << "effect " << window->findChild<QLabel *>("QLabel_CurEffName")->text() << "\n"
                    << "window " << window->width() << "x" << window->height() << "\n"
                    << "pixel ratio " << window->devicePixelRatioF() << "\n";
            }
            // Leave as the user does: the close button's fade, then the shutdown.
            if (!stay)
                QMetaObject::invokeMethod(window, "on_btnMenu_Close_clicked");
        });
    };
    const int code = runTonalyx(argc, argv, options);
    device.setPresenceListener({});
    if (report)
        QTextStream(stdout) << "open handles " << device.openHandles() << "\n";
    setActiveHidBackend(nullptr);
    return code;
}
