#include "app/tqm620.h"

#include "app/framerules.h"
#include "app/homeform.h"
#include "app/loaddisplaydlg.h"
#include "app/qmsgbox.h"
#include "app/setlanguage.h"
#include "app/spinnavigator.h"
#include "delay/delayform.h"
#include "device/channeldefaults.h"
#include "device/datacommunication.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/hiddevicemonitor.h"
#include "device/hidtransport.h"
#include "device/identity.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "widgets/theme.h"
#include "device/roles.h"
#include "sources/mixerform.h"
#include "tuning/eqform.h"
#include "ui_tqm620.h"
#include "widgets/numspin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QMovie>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <cstring>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Wayland does not let a window place itself: the compositor moves and
// resizes it on request.
bool compositorMovesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::Edges qtEdges(int edge)
{
    switch (edge) {
    case EdgeTop:
        return Qt::TopEdge;
    case EdgeBottom:
        return Qt::BottomEdge;
    case EdgeLeft:
        return Qt::LeftEdge;
    case EdgeRight:
        return Qt::RightEdge;
    default:
        return Qt::BottomEdge | Qt::RightEdge;
    }
}

Qt::CursorShape cursorOf(int edge)
{
    switch (edge) {
    case EdgeCorner:
        return Qt::SizeFDiagCursor;
    case EdgeLeft:
    case EdgeRight:
        return Qt::SizeHorCursor;
    case EdgeTop:
    case EdgeBottom:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

TQM620::TQM620(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TQM620)
{
    ui->setupUi(this);

    releaseDeviceClaim();
    loadFirmwareFileSettings();
    retranslateRoleNames();
    connect(SetLanguage::instance(), &SetLanguage::LanguageChaned, this, &TQM620::retranslateAll);
    ui->QB_Option_Menu->UpdateLanguageActions();

    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(modelName);
    setMouseTracking(true);

    normalGeometry = geometry();
    mainWindow = this;
    resizeEdge = EdgeNone;
    monitor = new HidDeviceMonitor(this);
    connect(monitor, &HidDeviceMonitor::deviceArrived, this, &TQM620::onDeviceArrived);
    connect(monitor, &HidDeviceMonitor::deviceRemoved, this, &TQM620::onDeviceRemoved);

    ui->QBtn_MAC1->setChecked(deviceView == 1);
    ui->QBtn_MAC2->setChecked(deviceView != 1);
    ui->voltage_text->setFixedHeight(int(20 * uiScale));
    ui->QB_File_Menu->SetActionsEnabled(false);
    connect(ui->QB_File_Menu, &PresetFileBtn::updateEffName, this, &TQM620::SLOT_Show_CurEffName);
    ui->label_model_name->setText(modelName);
    // The password dialog is not built yet.
    ui->QBtn_Encry->setEnabled(false);

    ui->label_Led->setPixmap(scaledPixmap(themePublicDir + "led_off"));

    navButtons = { ui->QBtn_home_gui, ui->QBtn_eq_gui, ui->QBtn_delay_gui, ui->QBtn_mixer_gui };
    for (QPushButton *b : qAsConst(navButtons)) {
        b->setFixedSize(int(70 * uiScale), int(24 * uiScale));
        connect(b, &QPushButton::clicked, this, &TQM620::Slot_MainGui_switch);
    }

    ui->QLOGO->setPixmap(scaledPixmap(themePublicDir + "logo"));
    ui->btnMenu_Max->SetIcons(themePublicDir + "Main/Main_max_Normal",
        themePublicDir + "Main/Main_max_Focus", themePublicDir + "Main/Main_max_Sel_Normal",
        themePublicDir + "Main/Main_max_Sel_Focus", QString(), QString());

    ui->mainTabWidget->tabBar()->hide();
    ui->mainTabWidget->removeTab(0);
    // The form's retranslation looks the page up: it must not find a deleted one.
    delete ui->placeholderPage;
    ui->placeholderPage = nullptr;
    homeForm = new HomeForm;
    ui->mainTabWidget->insertTab(0, homeForm, QString());
    ui->mainTabWidget->setCurrentIndex(0);
    eqForm = new EQForm;
    ui->mainTabWidget->insertTab(1, eqForm, QString());
    delayForm = new DelayForm;
    ui->mainTabWidget->insertTab(2, delayForm, QString());
    mixerForm = new MixerForm;
    ui->mainTabWidget->insertTab(3, mixerForm, QString());

    connect(ui->QTemp_widget, &USBTempForm::usbClick, this, &TQM620::SLOT_LinkUSB_Func);

    navigator = new SpinNavigator(this);
    qApp->installEventFilter(navigator);
    rebuildSpinNavigation();

    lockLabel = new QLabel(this);
    lockLabel->setObjectName(QStringLiteral("LabelEncryDlg"));
    lockLabel->setText(tr("数据已加密"));
    lockLabel->setAlignment(Qt::AlignCenter);
    lockLabel->raise();
    lockLabel->hide();

    loadDisplay = new LoadDisplayDlg(this);
    loadDisplay->hide();

    editHoldTimer = new QTimer(this);
    editHoldTimer->setSingleShot(true);
    connect(editHoldTimer, &QTimer::timeout, this, [] { realtimeUpdateLock = 0; });
    voltageHoldTimer = new QTimer(this);
    voltageHoldTimer->setSingleShot(true);
    connect(voltageHoldTimer, &QTimer::timeout, this, [this] { voltageHold = false; });
    lampHoldTimer = new QTimer(this);
    lampHoldTimer->setSingleShot(true);
    connect(lampHoldTimer, &QTimer::timeout, this, [this] { lampHold = false; });

    scaleLayout();
    updateCascadeUi();

    cascadeTimer = new QTimer(this);
    connect(cascadeTimer, &QTimer::timeout, this, &TQM620::onCascadeTimerTick);

    // The end of the session quits the event loop without closing the window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TQM620::shutdown);

    refreshAllPages(false);
}

TQM620::~TQM620()
{
    shutdown();
    delete loadDisplay;
    delete ui;
    if (mainWindow == this)
        mainWindow = nullptr;
}

DataCommunication *TQM620::communicationThread() const
{
    return commThread;
}

void TQM620::scaleLayout()
{
    const float s = uiScale;
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all) {
        w->resize(int(w->width() * s), int(w->height() * s));
        w->move(int(w->x() * s), int(w->y() * s));
    }
    ui->QLabel_CurEffName->setFixedSize(int(300 * s), int(20 * s));
    ui->QBtn_Encry->setFixedSize(int((uiLanguage == 2 ? 60 : 86) * s), int(20 * s));
    ui->QB_File_Menu->setFixedSize(int(60 * s), int(20 * s));
    ui->QB_Option_Menu->setFixedSize(int(60 * s), int(20 * s));
    for (QWidget *b : { static_cast<QWidget *>(ui->btnMenu_Min),
             static_cast<QWidget *>(ui->btnMenu_Max), static_cast<QWidget *>(ui->btnMenu_Close) })
        b->setFixedSize(int(20 * s), int(20 * s));
    ui->QMain_nav_Widget->setFixedHeight(int(36 * s));
    ui->QTemp_widget->setFixedSize(int(350 * s), int(36 * s));
    ui->QMainGainWidget->setFixedWidth(int(370 * s));

    const int topMargin = s >= 1.0f ? int(3 * s) : (s >= 0.7f ? 1 : 0);
    ui->TopLayout->setContentsMargins(0, topMargin, 0, 0);

    const QSize size(int(1280 * s), int(730 * s));
    setMinimumSize(size);
    resize(size);

    bridgeMovie = new QMovie(themeRoot + "Face/bridging.gif", QByteArray(), this);
    ui->label_bridge_ico->setMovie(bridgeMovie);

    QTimer::singleShot(50, this, [this] {
        const QRect area = availableArea();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    });
}

void TQM620::refreshAllPages(bool keepLock)
{
    if (!keepLock) {
        dataLocked = isAnyChannelLocked();
        std::memcpy(lockPassword, currentImage.outputs[0].password, sizeof lockPassword);
        updateLockOverlay();
        UpdateMainGain();
    }
    homeForm->UpdateData();
    eqForm->UpdateData(keepLock);
    mixerForm->InitMixData();
    delayForm->UpdateData();
    // A device read locked keeps the keys off the page's fields.
    rebuildSpinNavigation();
}

void TQM620::UpdateMainGain()
{
    ui->QMainGainWidget->UpdateData();
}

QRect TQM620::lockGeometry() const
{
    return QRect(3, int(70 * uiScale), width() - 6, int(height() - 70 * uiScale));
}

void TQM620::updateLockOverlay()
{
    ui->QBtn_Encry->setText(dataLocked ? tr("解密") : tr("加密"));
    if (dataLocked && currentPage != 0) {
        lockLabel->setGeometry(lockGeometry());
        lockLabel->show();
        lockLabel->raise();
    } else {
        lockLabel->hide();
    }
}

void TQM620::lockRealtimeUpdates(int ms)
{
    realtimeUpdateLock = 1;
    if (!editHoldTimer->isActive() || editHoldTimer->remainingTime() < ms)
        editHoldTimer->start(ms);
}

void TQM620::lockLampUpdates()
{
    lampHold = true;
    if (!lampHoldTimer->isActive())
        lampHoldTimer->start(lampHoldMs);
}

void TQM620::showVoltage(int centivolts)
{
    if (voltageHold)
        return;
    voltageHold = true;
    voltageHoldTimer->start(voltageHoldMs);
    const double volts = centivolts / 100.0;
    QString text = QString::number(volts, 'f', 2) + QLatin1Char('V');
    if (volts > 16.0)
        text = QStringLiteral("<span style='color:#f00'>") + text + QStringLiteral("</span>");
    voltageText = text;
    ui->voltage_text->setText(text);
}

// --- Pages and language ----------------------------------------------------

void TQM620::Slot_MainGui_switch()
{
    const QString name = sender() ? sender()->objectName() : QString();
    int index = -1;
    for (int i = 0; i < navButtons.size(); ++i) {
        const bool isSender = navButtons[i]->objectName() == name;
        navButtons[i]->setChecked(isSender);
        if (isSender)
            index = i;
    }
    if (index < 0)
        return;
    currentPage = index;
    ui->mainTabWidget->setCurrentIndex(index);
    switch (index) {
    case 1:
        eqForm->RedrawCurve();
        eqForm->UpdateGeometry();
        break;
    case 2:
        delayForm->UpdateBridge(-1);
        break;
    case 3:
        mixerForm->UpdateBridgeState(-1);
        break;
    default:
        break;
    }
    rebuildSpinNavigation();
    updateLockOverlay();
}

void TQM620::rebuildSpinNavigation()
{
    QList<NumSpin *> list = ui->QMainGainWidget->findChildren<NumSpin *>();
    EqIndices eq;
    const QWidget *pages[] = { homeForm, eqForm, delayForm, mixerForm };
    if (!dataLocked && currentPage == 1)
        eq = eqIndicesFrom(list.size());
    else if (!dataLocked && currentPage >= 0 && currentPage < 4)
        list += SpinNavigator::pageSpins(pages[currentPage], currentPage == 3);
    navigator->setSpins(list, eq);
}

void TQM620::retranslateRoleNames()
{
    for (int code = 0; code < speakerRoleCount; ++code)
        speakerRoleNames[code] = tr(speakerRoleSourceNames[code]);
}

void TQM620::retranslateAll()
{
    const float s = uiScale;
    retranslateRoleNames();
    ui->QB_File_Menu->retranslateUi();
    ui->QB_Option_Menu->retranslateUi();
    lockLabel->setText(tr("数据已加密"));
    ui->QMainGainWidget->retranslateUi();
    ui->QTemp_widget->retranslateUi();
    delayForm->retranslateUi();
    eqForm->retranslateUi();
    homeForm->retranslateUi();
    mixerForm->retranslateUi();
    loadDisplay->retranslateUi();
    ui->retranslateUi(this);
    // The form's texts include the voltage placeholder; keep the reading.
    if (!voltageText.isEmpty())
        ui->voltage_text->setText(voltageText);
    ui->QBtn_Encry->setText(dataLocked ? tr("解密") : tr("加密"));
    ui->QBtn_Encry->setFixedSize(int((uiLanguage == 2 ? 60 : 86) * s), int(20 * s));
    // The tip is given with the first maximise.
    if (!ui->btnMenu_Max->toolTip().isEmpty())
        updateMaximiseTip();
    if (deviceSession)
        SLOT_Show_CurEffName();
}

void TQM620::setEffectLabel(const QString &text)
{
    ui->QLabel_CurEffName->setText(text);
}

void TQM620::SLOT_Show_CurEffName()
{
    const int slot = systemBlock.currentPreset;
    const char *field = slot >= 1 && slot <= presetSlotCount
        ? userPresets[slot - 1].header.effectName
        : currentImage.header.effectName;
    QString name = bytesToString(field, effectNameBytes);
    if (name.isEmpty() || name == customEffectName)
        name = tr("自定义");
    setEffectLabel(tr("当前音效：") + translatePresetName(name));
}

void TQM620::loadFirmwareFileSettings()
{
    const QSettings settings(settingsOrganisation, settingsAppPcFile);
    firmwareFilePath = settings.value(keyHexName).toString();
    firmwareFolder = settings.value(keyHexPath).toString();
    if (firmwareFolder.isEmpty())
        firmwareFolder = QDir::currentPath();
}

// --- Link and unlink -------------------------------------------------------

void TQM620::SLOT_AutoConnectUSB()
{
    linkDevice(true);
}

void TQM620::linkDevice(bool silent)
{
    if (deviceSession)
        return;
    if (openFreeDevice())
        startSession();
    else if (!silent)
        showMessage(tr("未连接设备"), 2, 7, 2000);
}

void TQM620::SLOT_LinkUSB_Func(bool mFlag)
{
    if (mFlag)
        linkDevice(false);
    else
        SLOT_USB_UnLink(true);
}

void TQM620::startSession()
{
    deviceSession = 1;
    ui->QB_File_Menu->SetActionsEnabled(true);
    ui->QTemp_widget->setLinked(true);

    auto *thread = new DataCommunication(nullptr);
    commThread = thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(
        thread, &DataCommunication::USB_Closed, this, qOverload<bool>(&TQM620::SLOT_USB_UnLink));
    connect(thread, &DataCommunication::reDataOver, this, &TQM620::SLOT_ReDataOver);
    connect(thread, &DataCommunication::reLampDataOver, this, &TQM620::SLOT_ReLampDataOver,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::updateEffName, this, &TQM620::SLOT_Show_CurEffName);
    connect(thread, &DataCommunication::updateEffName, homeForm, &HomeForm::Slot_update_focus_PG);
    connect(thread, &DataCommunication::showProcessBar, this,
        qOverload<bool>(&TQM620::SLOT_showProcessBar), Qt::QueuedConnection);
    connect(thread, &DataCommunication::submitPersent, loadDisplay, &LoadDisplayDlg::setPersent,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::sendDownPresetFile, this, &TQM620::SLOT_PresetFile_Func,
        Qt::QueuedConnection);
    connect(thread, &DataCommunication::sig_linkCasMac, this, [this] { onCascadeLinked(); });
    connect(thread, &DataCommunication::sig_updateCasMac, this, [this] { updateCascadeUi(); });

    if (thread->startLink())
        loadDisplay->setMaxRange(thread->progressCounter());
}

void TQM620::stopCommThread()
{
    if (commThread && commThread->isRunning())
        commThread->stop();
}

void TQM620::SLOT_USB_UnLink()
{
    SLOT_USB_UnLink(true);
}

void TQM620::SLOT_USB_UnLink(bool mShowDlg)
{
    if (!deviceSession)
        return;
    dataErrorHandled = 0;
    ui->QTemp_widget->setLinked(false);
    ui->QB_File_Menu->SetActionsEnabled(false);
    QTimer::singleShot(
        temperatureResetMs, this, [this] { ui->QTemp_widget->showTemperature(0, true); });
    voltageHold = false;
    voltageHoldTimer->stop();
    showVoltage(0);

    stopCommThread();
    commThread = nullptr;

    deviceSession = 0;
    cascadeLinkState[1] = 0;
    if (mShowDlg)
        cascadeLinkState[0] = 0;
    cascadePresent = 0;
    updateCascadeUi();

    bool upgradeFailed = false;
    if (upgradeMode != 0) {
        upgradeMode = 0;
        upgradeActive = 0;
        showMessage(tr("固件更新失败"), 4, 0, 0);
        upgradeFailed = true;
    }

    closeDevice();
    setEffectLabel(QString());
    loadDisplay->hide();
    if (mShowDlg && !upgradeFailed)
        showMessage(tr("USB连接已断开"), 6, 7, 2200);
    update();
}

void TQM620::onDeviceArrived(const QString &)
{
    if (!deviceSession && !upgradeActive)
        linkDevice(false);
}

void TQM620::onDeviceRemoved(const QString &path)
{
    if (path == currentDevicePath && usbLinked && deviceSession) {
        SLOT_USB_UnLink(true);
        upgradeMode = 0;
        currentDevicePath.clear();
    }
}

void TQM620::SLOT_ReDataOver(int mDriveID)
{
    if (mDriveID == 2) {
        cascadePresent = 1;
        updateCascadeUi();
    } else {
        updateCascadePages();
    }
    onAllDataLoaded();
}

void TQM620::onAllDataLoaded()
{
    eqForm->ResetChannelLinks();
    refreshAllPages(false);
    SLOT_Show_CurEffName();
}

void TQM620::SLOT_showProcessBar()
{
    SLOT_showProcessBar(false);
}

void TQM620::SLOT_showProcessBar(bool)
{
    if (!loadDisplay->isHidden())
        return;
    if (commThread)
        loadDisplay->setMaxRange(commThread->progressCounter());
    loadDisplay->placeOver(rect());
    loadDisplay->show();
    loadDisplay->raise();
}

void TQM620::SLOT_PresetFile_Func(bool mFlag)
{
    SLOT_showProcessBar(false);
    if (mFlag)
        refreshAllPages(false);
}

void TQM620::onCascadeLinked()
{
    cascadeTimer->start(cascadePollMs);
}

void TQM620::onCascadeTimerTick()
{
    if (!loadDisplay->isHidden())
        return;
    cascadeTimer->stop();
    if (commThread)
        commThread->requestVersion(2);
}

void TQM620::updateCascadePages()
{
    mixerForm->UpdateCascadeView();
    eqForm->UpdateCascade();
    delayForm->UpdateCascade();
}

void TQM620::updateCascadeUi()
{
    if (cascadePresent) {
        ui->label_bridge_ico->setFixedSize(int(20 * uiScale), int(20 * uiScale));
        ui->label_bridge_ico->show();
        bridgeMovie->start();
        ui->label_ZoneSwitch->show();
        ui->QBtn_MAC1->show();
        ui->QBtn_MAC2->show();
        homeForm->UpdateZoneMode();
        updateCascadePages();
    } else {
        on_QBtn_MAC1_clicked();
        ui->label_bridge_ico->hide();
        bridgeMovie->stop();
        ui->label_ZoneSwitch->hide();
        ui->QBtn_MAC1->hide();
        ui->QBtn_MAC2->hide();
        if (currentChannel > 11)
            eqForm->SetCurrentChannel(0);
    }
    QTimer::singleShot(300, eqForm, &EQForm::UpdateGeometry);
}

// --- Live status -----------------------------------------------------------

void TQM620::SLOT_ReLampDataOver(int mDriveID)
{
    if (deviceSession && mDriveID == 1 && !realtimeUpdateLock) {
        if (systemBlock.mainSource != lampData[0]) {
            systemBlock.mainSource = systemShadow.mainSource = quint8(lampData[0]);
            homeForm->UpdateMainSourceLamp();
        }
        if (systemBlock.mixSource != lampData[1]) {
            systemBlock.mixSource = systemShadow.mixSource = quint8(lampData[1]);
            homeForm->UpdateMixSourceLamp();
        }
        const int volume = hexJoinToInt(int(lampData[8]), int(lampData[9]));
        if (volume != systemBlock.masterVolume || systemBlock.masterSoundOn != lampData[14]) {
            systemBlock.masterVolume = systemShadow.masterVolume = quint16(volume);
            systemBlock.masterSoundOn = systemShadow.masterSoundOn = quint8(lampData[14]);
            ui->QMainGainWidget->UpdateData();
        }
    }
    const bool unitInView
        = (mDriveID == 1 && deviceView == 1) || (mDriveID == 2 && deviceView == 0);
    if (lampHold || !unitInView)
        return;
    const bool clip = lampData[19] != 0;
    if (clip != lastClip) {
        lastClip = clip;
        ui->label_Led->setPixmap(scaledPixmap(themePublicDir + (clip ? "led_on" : "led_off")));
    }
    showVoltage(int(lampData[21] * 256 + lampData[20]));
    if (ui->QTemp_widget->temperature() != int(lampData[22]))
        ui->QTemp_widget->showTemperature(int(lampData[22]), false);
    mixerForm->UpdateSignalLamps();
}

void TQM620::showUnit(int view)
{
    deviceView = quint8(view);
    ui->QBtn_MAC1->setChecked(view == 1);
    ui->QBtn_MAC2->setChecked(view != 1);
    homeForm->UpdateZoneMode();
    updateCascadePages();
    ui->QTemp_widget->mTempHold = false;
    voltageHold = false;
    voltageHoldTimer->stop();
}

void TQM620::on_QBtn_MAC1_clicked()
{
    showUnit(1);
}

void TQM620::on_QBtn_MAC2_clicked()
{
    showUnit(0);
}

void TQM620::toggleDeviceView()
{
    if (deviceView == 1)
        on_QBtn_MAC2_clicked();
    else
        on_QBtn_MAC1_clicked();
}

void TQM620::selectDeviceViewForChannel()
{
    if (!cascadePresent)
        return;
    if (currentChannel < 12 && deviceView == 0)
        on_QBtn_MAC1_clicked();
    else if (currentChannel >= 12 && deviceView == 1)
        on_QBtn_MAC2_clicked();
}

// --- Frame -----------------------------------------------------------------

bool TQM620::updateResizeCursor(const QPoint &global)
{
    const QPoint tl = mapToGlobal(rect().topLeft());
    const QPoint br = mapToGlobal(rect().bottomRight());
    resizeEdge = resizeEdgeAt(global, tl, br, uiScale);
    setCursor(cursorOf(resizeEdge));
    return resizeEdge != EdgeNone;
}

void TQM620::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (inDragBand(event->pos(), width(), uiScale)) {
            dragStepCount = 0;
            dragging = true;
            pressWindowPos = pos();
            pressPoint = event->globalPos();
            restoreOffset = int(minimumWidth() * pressPoint.x() / qreal(availableArea().width()));
            event->accept();
            if (compositorMovesWindows() && windowHandle() && windowHandle()->startSystemMove())
                dragging = false;
        }
        if (!maximised && updateResizeCursor(event->globalPos())) {
            resizing = true;
            if (compositorMovesWindows() && windowHandle()
                && windowHandle()->startSystemResize(qtEdges(resizeEdge)))
                resizing = false;
            else
                grabMouse();
        }
    }
    QDialog::mousePressEvent(event);
}

void TQM620::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPos();
    if (!maximised) {
        if (resizing && resizeEdge != EdgeNone) {
            QPoint tl = mapToGlobal(rect().topLeft());
            QPoint br = mapToGlobal(rect().bottomRight());
            switch (resizeEdge) {
            case EdgeTop:
                if (br.y() - global.y() > minimumHeight())
                    tl.setY(global.y());
                break;
            case EdgeLeft:
                if (br.x() - global.x() > minimumWidth())
                    tl.setX(global.x());
                break;
            case EdgeBottom:
                br.setY(global.y() - 1);
                break;
            case EdgeRight:
                br.setX(global.x() - 1);
                break;
            case EdgeCorner:
                br = global - QPoint(1, 1);
                break;
            default:
                break;
            }
            setGeometry(QRect(tl, br));
        } else if (!resizing) {
            updateResizeCursor(global);
        }
    }
    if (dragging && dragStepCount == 0) {
        if (event->buttons() != Qt::NoButton && maximised) {
            resize(minimumSize());
            const QPoint restored(pressPoint.x() - restoreOffset, pressPoint.y() - 2);
            move(restored);
            maximised = false;
            pressWindowPos = restored;
            ui->btnMenu_Max->SetSelected(false, true);
        } else {
            move(pressWindowPos + (global - pressPoint));
        }
    }
    if (dragging && global.y() <= 3 && dragStepCount == 0) {
        on_btnMenu_Max_clicked();
        ++dragStepCount;
    }
    QDialog::mouseMoveEvent(event);
}

void TQM620::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    resizing = false;
    if (resizeEdge != EdgeNone) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
    }
    QDialog::mouseReleaseEvent(event);
}

void TQM620::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (inTitleBand(event->pos().y(), uiScale))
        on_btnMenu_Max_clicked();
    QDialog::mouseDoubleClickEvent(event);
}

void TQM620::on_btnMenu_Max_clicked()
{
    if (maximised) {
        setGeometry(normalGeometry);
    } else {
        normalGeometry = geometry();
        setGeometry(availableArea());
    }
    maximised = !maximised;
    updateMaximiseTip();
    ui->btnMenu_Max->SetSelected(maximised, true);
}

void TQM620::updateMaximiseTip()
{
    ui->btnMenu_Max->setToolTip(maximised ? tr("还原") : tr("最大化"));
}

void TQM620::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void TQM620::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    eqForm->UpdateGeometry();
    if (lockLabel->isVisible())
        lockLabel->setGeometry(lockGeometry());
    mixerForm->UpdateBridgeState(-1);
    delayForm->UpdateBridge(-1);
    loadDisplay->placeOver(rect());
}

void TQM620::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    QDialog::showEvent(event);
}

// --- Closing ---------------------------------------------------------------

void TQM620::on_btnMenu_Close_clicked()
{
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(closeFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &TQM620::SLOT_CloseWindows);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TQM620::SLOT_CloseWindows()
{
    shutdown();
    QCoreApplication::exit(0);
}

void TQM620::closeEvent(QCloseEvent *event)
{
    shutdown();
    event->accept();
}

void TQM620::shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    if (commThread && commThread->isRunning()) {
        commThread->stop();
        commThread->wait(ulong(shutdownWaitMs));
    }
    closeDevice();
    releaseDeviceClaim();
}
