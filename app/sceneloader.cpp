#include "app/sceneloader.h"

#include "app/tqm620.h"
#include "device/channeldefaults.h"
#include "device/datacommunication.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/presetslots.h"
#include "presets/model/scenefiles.h"
#include "tuning/eqform.h"
#include "widgets/showmessage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Status replies leave sources, volume and mute alone around a scene load.
constexpr int sceneHoldMs = 800;

// The texts are the window's: each is marked where it is used, so that
// lupdate finds it in the window's context.
QString trShell(const char *text)
{
    return QCoreApplication::translate("TQM620", text);
}

// Reads the scene into the data model with the detector held off; on
// success the device is sent everything. The effect name and the links are
// reset only once the file has loaded, so a refused file changes nothing.
bool applyScene(TQM620 *window, const QString &path)
{
    presetOpPending = 1;
    window->lockRealtimeUpdates(sceneHoldMs);
    if (!PresetFileInfo().load(path, false)) {
        presetOpPending = 0;
        return false;
    }
    if (DataCommunication *thread = window->communicationThread())
        thread->resetEffectName(true);
    if (eqFormInstance)
        eqFormInstance->ResetChannelLinks();
    downloadAllRequest = 1;
    window->lockRealtimeUpdates(sceneHoldMs);
    return true;
}

void showScene(TQM620 *window, const QString &name)
{
    // The file brings the slot that was current when it was saved; the scene
    // is what is in use now. The shadow too, so the bulk download carries it.
    systemBlock.currentPreset = 0;
    systemShadow.currentPreset = 0;
    // A title longer than the field is cut, not refused: the effect is
    // named after the scene either way.
    writeGbkField(currentImage.header.effectName, effectNameFieldBytes,
        truncateGbk(name, effectNameTextBytes));
    window->SLOT_Show_CurEffName();
    window->refreshAllPages(false);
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
    if (!applyScene(window, path))
        return;
    showScene(window, effectNamesCn[scene->effectName]);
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
    if (!applyScene(window, path)) {
        showMessage(trShell(QT_TRANSLATE_NOOP("TQM620", "场景文件错误")), MessageTips, ButtonsNone,
            noticeCloseMs);
        return;
    }
    showScene(window, name);
    systemBlock.onlinePresetId = quint16(presetId);
    cascadeSystemBlock.onlinePresetId = quint16(presetId);
    if (path.contains(QLatin1String(".jsah")))
        setStoredZonePreset(0);
}
