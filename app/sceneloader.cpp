#include "app/sceneloader.h"

#include "app/tqm620.h"
#include "device/globaldata.h"
#include "presets/model/presetfileapply.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scenefiles.h"
#include "tuning/eqform.h"
#include "widgets/showmessage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Status replies leave sources, volume and mute alone after a scene change,
// as after every change of them.
constexpr int sceneHoldMs = 800;

// The texts are the window's: each is marked where it is used, so that
// lupdate finds it in the window's context.
QString trShell(const char *text)
{
    return QCoreApplication::translate("TQM620", text);
}

// Applies the scene's file as the file menu applies one, under the scene's
// name, then ends the channel links and shows the new data.
bool applyScene(
    TQM620 *window, const QString &path, const QString &name, std::optional<quint16> onlinePresetId)
{
    PresetFileInfo record;
    const AllPresetsApply how { name, sceneHoldMs, sceneHoldMs, onlinePresetId };
    if (!applyAllPresetsFile(
            record, path, how, [window](int ms) { window->lockRealtimeUpdates(ms); }))
        return false;
    if (eqFormInstance)
        eqFormInstance->ResetChannelLinks();
    window->SLOT_Show_CurEffName();
    window->refreshAllPages(false);
    return true;
}

} // namespace

void loadFactoryDefault(TQM620 *window, int type)
{
    if (!deviceSession) {
        showMessage(trShell(QT_TRANSLATE_NOOP("TQM620", "未连接设备")), MessageTips, ButtonsNone,
            noticeCloseMs);
        return;
    }
    const BuiltInScene *scene = builtInScene(type);
    if (!scene)
        return;
    QString why;
    QString path = extractFactoryDefaultFile(type);
    if (path.isEmpty())
        path = extractFactoryDefaultFile(type, &why);
    if (path.isEmpty()) {
        showMessage(
            trShell(QT_TRANSLATE_NOOP("TQM620", "内置场景无法复制到文档文件夹：%1")).arg(why),
            MessageError, ButtonsOk, 0);
        return;
    }
    applyScene(window, path, effectNamesCn[scene->effectName], std::nullopt);
}

void loadSceneFile(TQM620 *window, const QString &name, const QString &path, int presetId)
{
    if (!deviceSession) {
        showMessage(trShell(QT_TRANSLATE_NOOP("TQM620", "未连接设备")), MessageTips, ButtonsNone,
            noticeCloseMs);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        showMessage(trShell(QT_TRANSLATE_NOOP("TQM620", "场景文件不存在")), MessageTips,
            ButtonsNone, noticeCloseMs);
        return;
    }
    if (!applyScene(window, path, name, quint16(presetId)))
        showMessage(trShell(QT_TRANSLATE_NOOP("TQM620", "场景文件错误")), MessageTips, ButtonsNone,
            noticeCloseMs);
}
