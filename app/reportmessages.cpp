/*
 * Turns a report of the device link into the contents of a message box. A constant table holds the
 * untranslated texts, and the lookup translates the matching row's text, fills in the detail and
 * returns it with the row's kind, buttons and closing time. Nothing is shown here.
 */
#include "app/reportmessages.h"

#include <QCoreApplication>

namespace {

struct ReportText
{
    DeviceLink::Report report;
    const char *text;
    MessageKind kind;
    MessageButtons buttons;
    // 0 leaves the box open until the user closes it; the rows with ButtonsNone give a time, so
    // that their box goes away unaided.
    int autoCloseMs;
    const char *command; // shown as is in place of %2, never translated
};

// What gives this user access to the device after an install from source;
// the package installs the rule itself.
const char udevRuleInstallCommand[] = "sudo cp packaging/linux/69-tonalyx.rules /etc/udev/rules.d/"
                                      " && sudo udevadm control --reload-rules"
                                      " && sudo udevadm trigger";

// The texts keep the window's context in the catalogues.
// clang-format off
const ReportText reportTexts[] = {
    { DeviceLink::Report::NoDevice,      QT_TRANSLATE_NOOP("TQM620", "未连接设备"),
      MessageTips,          ButtonsNone, 2000, nullptr },
    { DeviceLink::Report::ClaimFailed,
      QT_TRANSLATE_NOOP("TQM620", "无法占用设备：没有可存放设备锁的文件夹（%1）"),
      MessageConnectFailed, ButtonsOk,   0, nullptr },
    { DeviceLink::Report::AccessDenied,
      QT_TRANSLATE_NOOP("TQM620", "无法打开设备：没有访问权限（%1）。"
                                  "安装包会安装允许访问的udev规则；从源码安装时，请在源码文件夹中运行：\n%2"),
      MessageConnectFailed, ButtonsOk,   0, udevRuleInstallCommand },
    { DeviceLink::Report::Disconnected,  QT_TRANSLATE_NOOP("TQM620", "USB连接已断开"),
      MessageLinkLost,      ButtonsNone, 2200, nullptr },
    { DeviceLink::Report::PresetNotSaved,
      QT_TRANSLATE_NOOP("TQM620", "USB连接已断开，预置%1未保存"),
      MessageLinkLost,      ButtonsOk,   0, nullptr },
    { DeviceLink::Report::FirmwareRefused,
      QT_TRANSLATE_NOOP("TQM620", "该设备的固件（%1）不是本软件可以调试的固件"),
      MessageConnectFailed, ButtonsOk,   0, nullptr },
    { DeviceLink::Report::UpgradeFailed, QT_TRANSLATE_NOOP("TQM620", "固件更新失败"),
      MessageUpgradeFailed, ButtonsOk,   0, nullptr },
};
// clang-format on

} // namespace

ReportMessage reportMessage(DeviceLink::Report report, const QString &detail)
{
    for (const ReportText &m : reportTexts) {
        if (m.report != report)
            continue;
        QString text = QCoreApplication::translate("TQM620", m.text);
        // One call fills both places, so a %2 that happens to stand in the detail stays as it is;
        // two chained calls would put the command there too.
        if (m.command)
            text = text.arg(detail, QLatin1String(m.command));
        else if (text.contains(QLatin1String("%1")))
            text = text.arg(detail);
        return { text, m.kind, m.buttons, m.autoCloseMs };
    }
    // A report without a row gives a null text and a closing time of 0.
    return {};
}
