/*
 * Builds the main window around its four pages and keeps them in step with the device link. The
 * constructor creates the parts in order of dependence and then connects their signals, since the
 * pages, menus and link report changes without knowing one another. Data that arrive from a device
 * or a file are read from global state, and refreshAllPages draws the pages anew from it. Live
 * status takes a lighter path through showStatus, where short holds keep fresh readings from
 * flickering or overriding an edit. The lock state, the page in view and the unit in view decide
 * what is covered, which fields the keyboard reaches and whose readings appear. Closing by the
 * button, by the window system or by the end of the session leads to shutdown.
 */
#include "app/tqm620.h"

#include "app/framelesswindow.h"
#include "app/framerules.h"
#include "app/loaddisplaydlg.h"
#include "app/qmsgbox.h"
#include "app/reportmessages.h"
#include "app/sceneloader.h"
#include "app/setlanguage.h"
#include "app/spinnavigator.h"
#include "delay/delayform.h"
#include "device/channeldefaults.h"
#include "device/datacommunication.h"
#include "device/encodings.h"
#include "device/globaldata.h"
#include "device/identity.h"
#include "device/outputindex.h"
#include "device/roles.h"
#include "device/sessionstate.h"
#include "device/settingsnames.h"
#include "device/statusreply.h"
#include "device/wireformat.h"
#include "home/homeform.h"
#include "options/encrypwd_dlg.h"
#include "options/sensitivitydialog.h"
#include "options/upgradeprocessdlg.h"
#include "presets/model/parameterresets.h"
#include "presets/model/presetslots.h"
#include "sources/mixerform.h"
#include "tuning/eqform.h"
#include "tuning/model/outputedits.h"
#include "ui_tqm620.h"
#include "widgets/numspin.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMovie>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <cstring>

namespace {

// The design minimum of the cascade's unit buttons, and the room their
// label keeps from the border on either side.
constexpr QSize unitButtonMinimum(50, 22);
constexpr int unitButtonTextMargin = 4;

// Asked anew at each call, so a change of resolution or desktop panel counts. It is the primary
// screen's area, whichever screen the window lies on.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// The order matters here. The pages come before the navigator that lists their fields, and the
// progress dialog before the wiring that names it as a receiver. The hold timers come before any
// status can arrive, and scaleLayout comes before updateCascadeUi, which starts or stops the movie
// that scaleLayout creates.
TQM620::TQM620(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TQM620)
{
    ui->setupUi(this);

    link = new DeviceLink(this);
    loadFirmwareFileSettings();
    retranslateRoleNames();
    connect(SetLanguage::instance(), &SetLanguage::LanguageChaned, this, &TQM620::retranslateAll);
    ui->QB_Option_Menu->UpdateLanguageActions();

    frame = new FramelessWindow(this);
    connect(frame, &FramelessWindow::maximisedChanged, this, [this](bool maximised) {
        updateMaximiseTip();
        ui->btnMenu_Max->SetSelected(maximised, true);
    });
    setWindowTitle(modelName);

    mainWindow = this;
    QMsgBox::setOwner(this);
    // The lambda looks at loadDisplay when it is called, not now. The dialog is built further
    // down, so the link must not ask before the constructor has got there.
    link->setTransferShown([this] { return !loadDisplay->isHidden(); });

    ui->QBtn_MAC1->setChecked(deviceView == firstUnitView);
    ui->QBtn_MAC2->setChecked(deviceView != firstUnitView);
    ui->voltage_text->setFixedHeight(int(20 * uiScale));
    // The file actions need a device; onLinkChanged enables them when one is linked and disables
    // them again when it goes.
    ui->QB_File_Menu->SetActionsEnabled(false);
    ui->label_model_name->setText(modelName);

    ui->label_Led->setPixmap(scaledPixmap(themePublicDir + "led_off"));

    // The order is that of the page numbers, because Slot_MainGui_switch turns a button's place in
    // this list into a Page. A new page needs its button at the matching place.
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
    // removeTab takes the page out of the tabs but does not delete it, so the placeholder is
    // deleted separately.
    ui->mainTabWidget->removeTab(0);
    // The form's retranslation looks the page up: it must not find a deleted one.
    delete ui->placeholderPage;
    ui->placeholderPage = nullptr;
    // Each page is built in the stack that shows it: a page moved there
    // afterwards would have every one of its widgets styled a second time.
    auto *pages
        = ui->mainTabWidget->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    homeForm = new HomeForm(pages);
    // The pages go in by ascending number, since insertTab appends when the index lies past the
    // end. Inserted in another order, a tab's index would no longer equal its Page value, and
    // setCurrentIndex(currentPage) would show the wrong page.
    ui->mainTabWidget->insertTab(PageHome, homeForm, QString());
    ui->mainTabWidget->setCurrentIndex(PageHome);
    eqForm = new EQForm(pages);
    ui->mainTabWidget->insertTab(PageEq, eqForm, QString());
    delayForm = new DelayForm(pages);
    ui->mainTabWidget->insertTab(PageDelay, delayForm, QString());
    mixerForm = new MixerForm(pages);
    ui->mainTabWidget->insertTab(PageMixer, mixerForm, QString());

    // Installed on the application object, the filter sees an event before the widget it is meant
    // for, whichever window or dialog that widget belongs to.
    navigator = new SpinNavigator(this);
    qApp->installEventFilter(navigator);
    rebuildSpinNavigation();

    // A child of the window and not of a page, so that one label can cover whichever page is in
    // view. No layout holds it: updateLockOverlay and resizeEvent place it by hand.
    lockLabel = new QLabel(this);
    lockLabel->setObjectName(QStringLiteral("LabelEncryDlg"));
    lockLabel->setText(tr("数据已加密"));
    lockLabel->setAlignment(Qt::AlignCenter);
    lockLabel->raise();
    lockLabel->hide();

    loadDisplay = new LoadDisplayDlg(this);
    loadDisplay->hide();

    // Every part the wiring ties together is built.
    wiring = wirePages() + wireMenus() + wireLink();

    // The two holds work differently. voltageHold spaces out the voltage readings and is set by
    // showVoltage itself; lampHold is asked for by an edit and stops the whole live display of the
    // unit in view.
    voltageHoldTimer = new QTimer(this);
    voltageHoldTimer->setSingleShot(true);
    connect(voltageHoldTimer, &QTimer::timeout, this, [this] { voltageHold = false; });
    lampHoldTimer = new QTimer(this);
    lampHoldTimer->setSingleShot(true);
    connect(lampHoldTimer, &QTimer::timeout, this, [this] { lampHold = false; });

    // The resize in here leads to resizeEvent, which uses the pages, the lock label and the
    // progress dialog without null checks, so it has to come after all of them.
    scaleLayout();
    updateCascadeUi();

    // The end of the session quits the event loop without closing the window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TQM620::shutdown);

    // Fills the pages from the global data as they stand at start, before a device has been read.
    refreshAllPages(false);
}

TQM620::~TQM620()
{
    // shutdown may have run already, from closeEvent, from SLOT_CloseWindows or on aboutToQuit, so
    // it has to bear being called more than once.
    shutdown();
    // The dialog is a child of the window. Deleting it here also takes it off the parent's list,
    // so Qt does not delete it a second time.
    delete loadDisplay;
    // Qt deletes the pages, the menus and the link after this body, when the
    // window is no longer a TQM620: a report they made then would run this
    // window's slots, or a page's slot that reads the window, on what is
    // gone. Only the wiring is cut; the parts' own connections stay.
    for (const QMetaObject::Connection &c : qAsConst(wiring))
        disconnect(c);
    // This frees the struct of pointers alone. The widgets it points to belong to the window and
    // go with the other children after this body.
    delete ui;
    // The global pointer is cleared only while it still names this window, so that a window
    // created later keeps its own entry.
    if (mainWindow == this)
        mainWindow = nullptr;
}

// What one page reports, the pages that show it follow. No page knows
// another: the window is the one place that ties them together.
TQM620::Wiring TQM620::wirePages()
{
    return {
        // The current channel and what the EQ page changes of it.
        connect(eqForm, &EQForm::currentChannelLeaving, delayForm,
            [this] { delayForm->SetChannelSelected(false); }),
        connect(eqForm, &EQForm::currentChannelChanged, this,
            [this] {
                // currentChannelLeaving has taken the old channel's highlight off before this
                // signal sets the new one, so the two must stay a pair.
                delayForm->SetChannelSelected(true);
                selectDeviceViewForChannel();
                rebuildSpinNavigation();
            }),
        connect(delayForm, &DelayForm::channelClicked, eqForm, &EQForm::SetCurrentChannel),
        connect(eqForm, &EQForm::channelMuteChanged, delayForm,
            [this](int ch) { delayForm->UpdateMute(ch, false); }),
        connect(eqForm, &EQForm::gainChanged, delayForm, &DelayForm::UpdateData),
        connect(eqForm, &EQForm::polarityChanged, delayForm, &DelayForm::UpdateChannel),
        connect(eqForm, &EQForm::channelLinksReset, delayForm,
            [this] {
                delayForm->UpdateGroupHighlight(currentChannel);
                delayForm->ClearGroupButtons();
            }),
        connect(eqForm, &EQForm::roleChanged, this,
            [this](int ch) {
                // With true the lock state, the master volume display and the gains saved by a
                // bypass stay as they are: a role change edits the data but does not replace them.
                refreshAllPages(true);
                // Comes after the refresh, which runs InitMixData over the whole mixer page.
                mixerForm->UpdateRouteType(ch);
            }),
        connect(eqForm, &EQForm::rolesReset, this,
            [this] {
                delayForm->UpdateData();
                mixerForm->InitMixData();
            }),
        connect(eqForm, &EQForm::masterVolumeCapped, this, &TQM620::UpdateMainGain),
        connect(eqForm, &EQForm::zoneChanged, homeForm, &HomeForm::UpdateZoneSourceData),

        // What the delay page changes of a channel shows on its EQ selector.
        connect(delayForm, &DelayForm::polarityChanged, eqForm,
            [this](int ch) {
                // UpdatePhaseGain takes no channel and so speaks for the current one. A change on
                // another channel must not touch those controls.
                if (ch == currentChannel)
                    eqForm->UpdatePhaseGain();
            }),
        connect(delayForm, &DelayForm::channelsMuteChanged, eqForm, &EQForm::UpdateSelectorMutes),
        connect(delayForm, &DelayForm::channelEdited, eqForm, &EQForm::UpdateSelector),

        connect(homeForm, &HomeForm::zoneChannelsChanged, eqForm, &EQForm::UpdateZoneButtons),
        connect(homeForm, &HomeForm::sceneLoadRequested, this, &TQM620::loadSceneFile),
        connect(homeForm, &HomeForm::currentPresetDeleted, this, &TQM620::SLOT_Show_CurEffName),
        connect(mixerForm, &MixerForm::deviceViewToggled, this, &TQM620::toggleDeviceView),

        // The keyboard's fields and the holds of the status mirror.
        connect(eqForm, &EQForm::navigationChanged, this, &TQM620::rebuildSpinNavigation),
        connect(mixerForm, &MixerForm::navigationChanged, this, &TQM620::rebuildSpinNavigation),
        connect(eqForm, &EQForm::editHoldRequested, this, &TQM620::lockRealtimeUpdates),
        connect(homeForm, &HomeForm::editHoldRequested, this, &TQM620::lockRealtimeUpdates),
    };
}

// The top bar's menus and panels report with signals and know no window.
TQM620::Wiring TQM620::wireMenus()
{
    const PresetFileBtn *file = ui->QB_File_Menu;
    const OptionsMenuBtn *options = ui->QB_Option_Menu;
    return {
        connect(file, &PresetFileBtn::updateEffName, this, &TQM620::SLOT_Show_CurEffName),
        connect(file, &PresetFileBtn::editHoldRequested, this, &TQM620::lockRealtimeUpdates),
        connect(file, &PresetFileBtn::lampHoldRequested, this, &TQM620::lockLampUpdates),
        connect(file, &PresetFileBtn::fileLoaded, this,
            [this] {
                eqForm->ResetChannelLinks();
                refreshAllPages(false);
            }),
        connect(ui->QMainGainWidget, &MainGain_Dlg::editHoldRequested, this,
            &TQM620::lockRealtimeUpdates),
        connect(ui->QTemp_widget, &USBTempForm::usbClick, this, &TQM620::SLOT_LinkUSB_Func),

        // What the options menu's dialogs ask of the link and the pages.
        connect(
            options, &OptionsMenuBtn::unlinkRequested, this, [this] { SLOT_USB_UnLink(false); }),
        connect(options, &OptionsMenuBtn::upgradeStarted, this, &TQM620::startFirmwareUpgrade),
        connect(
            options, &OptionsMenuBtn::parameterResetRequested, this, &TQM620::resetParameterGroups),
        connect(options, &OptionsMenuBtn::zoneSwitched, this, &TQM620::Slot_ZoneSwitch_clicked),
        connect(options, &OptionsMenuBtn::tweeterProtectionApplied, eqForm,
            [this] {
                eqForm->RedrawCurve();
                eqForm->UpdateCrossovers();
            }),
    };
}

// What the link reports, the window and the parts that show it follow.
TQM620::Wiring TQM620::wireLink()
{
    return {
        connect(link, &DeviceLink::linkChanged, this, &TQM620::onLinkChanged),
        connect(link, &DeviceLink::reported, this, &TQM620::onReported),
        connect(link, &DeviceLink::statusChanged, this, &TQM620::showStatus),
        connect(link, &DeviceLink::cascadeChanged, this, &TQM620::updateCascadeUi),
        connect(link, &DeviceLink::dataRead, this, &TQM620::SLOT_ReDataOver),
        connect(link, &DeviceLink::effectNameChanged, this, &TQM620::SLOT_Show_CurEffName),
        connect(link, &DeviceLink::effectNameChanged, homeForm, &HomeForm::Slot_update_focus_PG),
        connect(
            link, &DeviceLink::transferStarted, this, qOverload<>(&TQM620::SLOT_showProcessBar)),
        connect(link, &DeviceLink::transferProgress, loadDisplay, &LoadDisplayDlg::setPersent),
        connect(link, &DeviceLink::presetFileSent, this, &TQM620::SLOT_PresetFile_Func),
        connect(link, &DeviceLink::upgradeProgress, this, &TQM620::SLOT_SetHexPersent),
        connect(link, &DeviceLink::upgradeStatus, this, &TQM620::SLOT_SetHexProcess),
        connect(link, &DeviceLink::upgradeFinished, this, &TQM620::SLOT_Close_UpdateHex_Func),
    };
}

// The thread is deleted when its session ends, and its connection with it.
// It hands its replies on from the event loop, never inside the window's
// destructor: the destructor has nothing of it to cut.
void TQM620::wireSession(DataCommunication *thread)
{
    connect(thread, &DataCommunication::readOutAllData, ui->QB_File_Menu,
        &PresetFileBtn::SaveAllPresetFile);
}

bool TQM620::isMaximised() const
{
    return frame->isMaximised();
}

// Meant to run once, from the constructor: a second run would create another movie. The fixed
// sizes follow scaleChildGeometry so that they have the last word over what it set.
void TQM620::scaleLayout()
{
    const float s = uiScale;
    scaleChildGeometry(this);
    ui->QLabel_CurEffName->setFixedSize(int(300 * s), int(20 * s));
    // The Chinese caption has two characters and makes do with 60 design pixels, while the other
    // languages get 86, which is 103 at a scale of 1.2. retranslateAll repeats these widths, so a
    // change belongs in both places.
    ui->QBtn_Encry->setFixedSize(int((uiLanguage == LanguageChinese ? 60 : 86) * s), int(20 * s));
    ui->QB_File_Menu->setFixedSize(int(60 * s), int(20 * s));
    ui->QB_Option_Menu->setFixedSize(int(60 * s), int(20 * s));
    for (QWidget *b : { static_cast<QWidget *>(ui->btnMenu_Min),
             static_cast<QWidget *>(ui->btnMenu_Max), static_cast<QWidget *>(ui->btnMenu_Close) })
        b->setFixedSize(int(20 * s), int(20 * s));
    ui->QMain_nav_Widget->setFixedHeight(int(36 * s));
    ui->QTemp_widget->setFixedSize(int(350 * s), int(36 * s));
    ui->QMainGainWidget->setFixedWidth(int(370 * s));
    fitUnitButtons();

    // The margin shrinks in steps and not in proportion: a scale of 1.2 gives 3 pixels, 0.8 gives
    // 1 and 0.6 gives none.
    const int topMargin = s >= 1.0f ? int(3 * s) : (s >= 0.7f ? 1 : 0);
    ui->TopLayout->setContentsMargins(0, topMargin, 0, 0);

    // The design size is also the minimum, so the user can enlarge the window but not push it
    // below the layout. At a scale of 1.2 that is 1536 x 876.
    const QSize size(int(1280 * s), int(730 * s));
    setMinimumSize(size);
    resize(size);

    // The turning picture is drawn at the design size: scaled with its label,
    // as every other picture of the window.
    ui->label_bridge_ico->setFixedSize(int(20 * s), int(20 * s));
    bridgeMovie = new QMovie(themeRoot + "Face/bridging.gif", QByteArray(), this);
    // The label's size is read once, here, so it must have been fixed before.
    bridgeMovie->setScaledSize(ui->label_bridge_ico->size());
    ui->label_bridge_ico->setMovie(bridgeMovie);
    // Opaque on the bar's own colour, each frame repaints the icon alone, not
    // the bar and the window beneath it.
    ui->QMain_nav_Widget->ensurePolished();
    // ensurePolished has applied the style sheet by now. Without it the bar's palette could still
    // hold the default background, and the icon would sit on a patch of the wrong colour.
    QPalette iconGround = ui->label_bridge_ico->palette();
    iconGround.setBrush(QPalette::Window, ui->QMain_nav_Widget->palette().window());
    ui->label_bridge_ico->setPalette(iconGround);
    ui->label_bridge_ico->setAutoFillBackground(true);

    // The move waits for the event loop, so it centres the size the window has by then and not
    // merely the one requested. With the window as context the call is dropped if the window is
    // gone first.
    QTimer::singleShot(50, this, [this] { move(centredTopLeft(availableArea(), this->size())); });
}

// Widens a unit button when its caption needs more than the design minimum. At scale 1 a size hint
// of 46 gives 46 + 8 = 54 pixels, whereas a hint of 40 gives 48 and the minimum of 50 holds. It
// runs again after a language change because the captions change length; the minimum can then also
// fall back.
void TQM620::fitUnitButtons()
{
    const float s = uiScale;
    for (QPushButton *b : { ui->QBtn_MAC1, ui->QBtn_MAC2 }) {
        const int labelled = b->sizeHint().width() + int(2 * unitButtonTextMargin * s);
        b->setMinimumSize(qMax(int(unitButtonMinimum.width() * s), labelled),
            int(unitButtonMinimum.height() * s));
    }
}

// For data replaced as a whole. Where the data stay and the lock alone changes, refreshPages is
// called directly, which leaves the saved bypass gains usable.
void TQM620::refreshAllPages(bool keepLock)
{
    // The data were replaced as a whole: gains saved by a bypass of the old
    // data must not come back over the new ones.
    if (!keepLock)
        resetBypassImages();
    refreshPages(keepLock);
}

void TQM620::refreshPages(bool keepLock)
{
    if (!keepLock) {
        // The lock state is settled before the pages are drawn, because the overlay and the
        // navigation list are both derived from dataLocked.
        dataLocked = isAnyChannelLocked();
        // The first output's password stands for the whole device. It is copied as a field of
        // fixed size and not as a string, so lockPassword must not be larger than the field in the
        // output.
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
    // Leaves the top 70 design pixels free, so the bars stay usable while the data are locked, and
    // 3 unscaled pixels at either side. A window of 1536 x 876 at a scale of 1.2 gives a label at
    // (3, 84) of 1530 x 792.
    return QRect(3, int(70 * uiScale), width() - 6, int(height() - 70 * uiScale));
}

void TQM620::updateLockOverlay()
{
    // The caption names what a click will do, not the present state: a locked device offers to
    // decrypt.
    ui->QBtn_Encry->setText(dataLocked ? tr("解密") : tr("加密"));
    // The home page is not covered, even with locked data. That makes the overlay depend on the
    // page as well, so a page switch has to call this too.
    if (dataLocked && currentPage != PageHome) {
        lockLabel->setGeometry(lockGeometry());
        lockLabel->show();
        lockLabel->raise();
    } else {
        lockLabel->hide();
    }
}

void TQM620::lockLampUpdates()
{
    lampHold = true;
    // A running timer is not restarted, so the hold ends lampHoldMs after the first call and not
    // after the last. Repeated calls during a long drag therefore let a reading through now and
    // then.
    if (!lampHoldTimer->isActive())
        lampHoldTimer->start(lampHoldMs);
}

// The first reading is shown and starts the hold; those that follow are dropped, not queued, until
// voltageHoldMs is over. A caller whose value must appear at once clears voltageHold first, as
// onLinkChanged does.
void TQM620::showVoltage(int centivolts)
{
    if (voltageHold)
        return;
    voltageHold = true;
    voltageHoldTimer->start(voltageHoldMs);
    QString text = supplyVoltageText(centivolts);
    if (isSupplyTooHigh(centivolts))
        text = QStringLiteral("<span style='color:#f00'>") + text + QStringLiteral("</span>");
    // Kept with its colour markup, so that retranslateAll can put back exactly what was shown.
    voltageText = text;
    ui->voltage_text->setText(text);
}

// --- Pages and language ----------------------------------------------------

void TQM620::Slot_MainGui_switch()
{
    // The button is found through sender(), so this works as a slot of the navigation buttons and
    // not as a plain call, which would end with no index and no page change.
    const QString name = sender() ? sender()->objectName() : QString();
    int index = -1;
    for (int i = 0; i < navButtons.size(); ++i) {
        const bool isSender = navButtons[i]->objectName() == name;
        // Setting the state on all the buttons also leaves the button checked when the user clicks
        // the page already in view.
        navButtons[i]->setChecked(isSender);
        if (isSender)
            index = i;
    }
    if (index < 0)
        return;
    currentPage = Page(index);
    ui->mainTabWidget->setCurrentIndex(currentPage);
    switch (currentPage) {
    case PageEq:
        eqForm->RedrawCurve();
        eqForm->UpdateGeometry();
        break;
    case PageDelay:
        delayForm->UpdateBridge(-1);
        break;
    case PageMixer:
        mixerForm->UpdateBridgeState(-1);
        break;
    default:
        break;
    }
    // Both calls read currentPage and therefore come after it has been set.
    rebuildSpinNavigation();
    updateLockOverlay();
}

void TQM620::rebuildSpinNavigation()
{
    // The pages may ask while the window is still being built.
    if (!navigator)
        return;
    // The master volume's fields come first and are listed whatever the lock state, so the
    // keyboard still reaches them when the fields of the page are withheld.
    QList<NumSpin *> list = ui->QMainGainWidget->findChildren<NumSpin *>();
    EqIndices eq;
    // Indexed by currentPage, so the order must match the page numbers. On the mixer page disabled
    // fields are left out of the walk; the home and delay pages list theirs regardless.
    const QWidget *pages[PageCount] = { homeForm, eqForm, delayForm, mixerForm };
    if (!dataLocked && currentPage == PageEq) {
        // Taken before the page's fields are appended, because the size at this moment is the
        // index of the first EQ field: after two master volume fields the EQ page starts at 2.
        // Swapping the two lines would place the band block past its real position.
        eq = eqIndicesFrom(list.size());
        list += eqForm->GetNavigationSpins();
    } else if (!dataLocked)
        list += SpinNavigator::pageSpins(pages[currentPage], currentPage == PageMixer);
    navigator->setSpins(list, eq);
}

void TQM620::retranslateRoleNames()
{
    // The table is filled before the pages are built and, on a language change, before they are
    // retranslated, so that a page reading it then finds the new language.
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
    // The form's own text knows nothing of the lock, so the caption is chosen again after
    // ui->retranslateUi.
    ui->QBtn_Encry->setText(dataLocked ? tr("解密") : tr("加密"));
    ui->QBtn_Encry->setFixedSize(int((uiLanguage == LanguageChinese ? 60 : 86) * s), int(20 * s));
    fitUnitButtons();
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

// The leading :: in the body is needed: inside the class the plain name finds this method, which
// hides the free function. The same holds for loadSceneFile.
void TQM620::loadFactoryDefault(int type)
{
    ::loadFactoryDefault(this, type);
}

void TQM620::loadSceneFile(const QString &name, const QString &path, int presetId)
{
    ::loadSceneFile(this, name, path, presetId);
}

void TQM620::resetParameterGroups(const QByteArray &flags)
{
    // The links end while they are still known, so that their highlights go
    // with them on both pages.
    if (resetFlagSet(flags, ResetLinks))
        eqForm->ResetChannelLinks();
    resetParameterGroupData(flags);
    if (resetFlagSet(flags, ResetInputMix))
        mixerForm->InitMixData();
    eqForm->UpdateData(false);
    delayForm->UpdateData();
}

void TQM620::Slot_ZoneSwitch_clicked()
{
    const int slot = switchZonePresets();
    homeForm->UpdateZoneLayout(true);
    eqForm->UpdateZoneVisibility();
    // Slot 0 means that the switch leaves no preset to recall; the page layouts above have been
    // updated all the same.
    if (slot == 0)
        return;
    // slot is captured by value, since this function has long returned when the timer fires. The
    // home page's focus is refreshed after the recall, so that it follows the new preset.
    QTimer::singleShot(zoneRecallDelayMs, this, [this, slot] {
        recallPresetSlot(slot);
        homeForm->Slot_update_focus_PG();
    });
}

void TQM620::SLOT_Show_CurEffName()
{
    const int slot = systemBlock.currentPreset;
    // Slots count from 1 and the array from 0: slot 1 reads userPresets[0]. A number outside 1 to
    // presetSlotCount, 0 among them, means that no user preset is current, and the name then comes
    // from the working data.
    const char *field = slot >= 1 && slot <= presetSlotCount
        ? userPresets[slot - 1].header.effectName
        : currentImage.header.effectName;
    QString name = bytesToString(field, effectNameBytes);
    // An unnamed effect and one carrying the stock custom name read the same to the user, in the
    // language of the interface.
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

void TQM620::onReported(DeviceLink::Report report, const QString &detail)
{
    // The failure is told in front of the window, not behind the progress.
    if (report == DeviceLink::Report::UpgradeFailed)
        closeUpgradeProgress();
    const ReportMessage m = reportMessage(report, detail);
    // An empty text marks a report that calls for no message box.
    if (!m.text.isEmpty())
        showMessage(m.text, m.kind, m.buttons, m.autoCloseMs);
}

// --- Firmware upgrade ---------------------------------------------------------

void TQM620::startFirmwareUpgrade()
{
    // Started before exec, which does not return until the dialog closes. The timer fires inside
    // the dialog's own event loop, so the upgrade opens its connection with the progress already
    // on screen.
    QTimer::singleShot(upgradeOpenDelayMs, this, &TQM620::OpenUpdateHex_Usb_Connect);
    upgradeProcess = new UpgradeProcessDlg(this);
    connect(upgradeProcess, &UpgradeProcessDlg::closeUSB, this,
        qOverload<bool>(&TQM620::SLOT_USB_UnLink));
    upgradeProcess->exec();
    if (upgradeProcess)
        upgradeProcess->deleteLater();
    // Progress and status reports that arrive after this find no dialog and are dropped by the
    // null checks in their slots.
    upgradeProcess = nullptr;
}

UpgradeProcessDlg *TQM620::upgradeProgressDialog() const
{
    return upgradeProcess;
}

void TQM620::SLOT_SetHexPersent(int mPos)
{
    if (upgradeProcess)
        upgradeProcess->SetHexPercent(mPos);
}

void TQM620::SLOT_SetHexProcess(const QString &str)
{
    if (upgradeProcess)
        upgradeProcess->SetProgressText(str);
}

void TQM620::SLOT_Close_UpdateHex_Func()
{
    closeUpgradeProgress();
    showMessage(tr("固件更新完成"), MessageUpgradeDone, ButtonsOk, 0);
}

void TQM620::closeUpgradeProgress()
{
    // close() ends the exec in startFirmwareUpgrade, which then disposes of the dialog. Nothing is
    // deleted here, so this can be called from a slot that runs inside the dialog's event loop.
    if (upgradeProcess)
        upgradeProcess->close();
}

void TQM620::SLOT_LinkUSB_Func(bool mFlag)
{
    if (mFlag)
        linkDevice(false);
    else
        SLOT_USB_UnLink(true);
}

void TQM620::onLinkChanged(bool linked)
{
    ui->QB_File_Menu->SetActionsEnabled(linked);
    ui->QTemp_widget->setLinked(linked);
    if (linked) {
        loadDisplay->setMaxRange(link->progressCounter());
        // A session brings its own thread, so this connection has to be made again at each link.
        wireSession(link->communicationThread());
        return;
    }
    QTimer::singleShot(
        temperatureResetMs, this, [this] { ui->QTemp_widget->showTemperature(0, true); });
    // Without clearing the hold, showVoltage(0) would be dropped if a reading had just been shown,
    // and the old voltage would stay on display with no device behind it.
    voltageHold = false;
    voltageHoldTimer->stop();
    showVoltage(0);
    // Without a device nothing clips.
    showClip(false);
    setEffectLabel(QString());
    loadDisplay->hide();
    update();
}

void TQM620::SLOT_ReDataOver(Unit mDriveID)
{
    // The second unit's read has already shown the cascade (cascadeChanged).
    if (mDriveID != Unit::Cascaded)
        updateCascadePages();
    onAllDataLoaded();
}

void TQM620::onAllDataLoaded()
{
    // Links belong to the data just replaced. They go before the pages are drawn, so that the
    // refresh does not show the new values with the old groups.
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
    // Progress already on screen is left alone: its range and place stay as the running transfer
    // set them.
    if (!loadDisplay->isHidden())
        return;
    if (communicationThread())
        loadDisplay->setMaxRange(link->progressCounter());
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

void TQM620::updateCascadePages()
{
    mixerForm->UpdateCascadeView();
    eqForm->UpdateCascade();
    delayForm->UpdateCascade();
}

void TQM620::updateCascadeUi()
{
    if (cascadePresent) {
        ui->label_bridge_ico->show();
        bridgeMovie->start();
        ui->label_ZoneSwitch->show();
        ui->QBtn_MAC1->show();
        ui->QBtn_MAC2->show();
        homeForm->UpdateZoneMode();
        updateCascadePages();
    } else {
        // showUnit, called through this, also refreshes the home page's zone mode and the cascade
        // view of the other pages, which is why this branch does not repeat the calls made above.
        on_QBtn_MAC1_clicked();
        ui->label_bridge_ico->hide();
        bridgeMovie->stop();
        ui->label_ZoneSwitch->hide();
        ui->QBtn_MAC1->hide();
        ui->QBtn_MAC2->hide();
        // Channels above 11 lie on the second unit and vanish with it: channel 14 falls back to 0,
        // while channel 5 stays selected.
        if (currentChannel > 11)
            eqForm->SetCurrentChannel(0);
    }
    // An open sensitivity dialog shows or hides its unit switch.
    if (sensitivityDialogInstance)
        sensitivityDialogInstance->UpdateData();
    // Showing and hiding widgets reaches the layouts through the event loop, so the EQ page takes
    // its geometry later, when the top bar has settled.
    QTimer::singleShot(300, eqForm, &EQForm::UpdateGeometry);
}

// --- Live status -----------------------------------------------------------

void TQM620::showStatus(Unit unit, DeviceLink::StatusChanges changes)
{
    if (changes & DeviceLink::MainSourceChanged)
        homeForm->UpdateMainSourceLamp();
    if (changes & DeviceLink::MixSourceChanged)
        homeForm->UpdateMixSourceLamp();
    if (changes & DeviceLink::VolumeChanged)
        ui->QMainGainWidget->UpdateData();
    // The sources and the volume above are followed whatever unit reports and even during a hold.
    // What comes below belongs to one unit, so it is skipped when the report is from the unit not
    // in view or an edit has asked for quiet.
    if (lampHold || unit != unitInView(deviceView))
        return;
    showClip(lampData[StatusClip] != 0);
    showVoltage(supplyCentivolts(lampData));
    const int temperature = int(lampData[StatusTemperature]);
    // Status arrives continually, so the display is touched only when the number differs.
    if (ui->QTemp_widget->temperature() != temperature)
        ui->QTemp_widget->showTemperature(temperature, false);
    mixerForm->UpdateSignalLamps();
}

void TQM620::showClip(bool clip)
{
    // Spares loading and scaling the picture at every status report. lastClip has to agree with
    // the lamp on screen, so it must start as false to match the led_off picture set in the
    // constructor.
    if (clip == lastClip)
        return;
    lastClip = clip;
    ui->label_Led->setPixmap(scaledPixmap(themePublicDir + (clip ? "led_on" : "led_off")));
}

void TQM620::showUnit(int view)
{
    deviceView = quint8(view);
    ui->QBtn_MAC1->setChecked(view == firstUnitView);
    ui->QBtn_MAC2->setChecked(view != firstUnitView);
    homeForm->UpdateZoneMode();
    updateCascadePages();
    // The holds were started by the other unit's readings. Lifting them lets the next report of
    // the unit now in view show at once, so the old values do not linger under the new unit's
    // name.
    ui->QTemp_widget->mTempHold = false;
    voltageHold = false;
    voltageHoldTimer->stop();
}

void TQM620::on_QBtn_MAC1_clicked()
{
    showUnit(firstUnitView);
}

void TQM620::on_QBtn_MAC2_clicked()
{
    showUnit(cascadedUnitView);
}

void TQM620::on_QBtn_Encry_clicked()
{
    EncryPwd_Dlg dialog(this);
    connect(&dialog, &EncryPwd_Dlg::linksCleared, eqForm, &EQForm::ResetChannelLinks);
    // A lock or an unlock replaces no data, so an EQ bypassed before can still
    // be restored; a clear forgets the saved gains itself.
    if (dialog.exec() == QDialog::Accepted)
        refreshPages(false);
    rebuildSpinNavigation();
}

void TQM620::toggleDeviceView()
{
    if (deviceView == firstUnitView)
        on_QBtn_MAC2_clicked();
    else
        on_QBtn_MAC1_clicked();
}

void TQM620::selectDeviceViewForChannel()
{
    if (!cascadePresent)
        return;
    // Channels below unitChannelCount belong to the first unit and the rest to the cascaded one.
    // The view switches only on a mismatch, so moving between channels of one unit redraws nothing
    // and leaves the holds running.
    if (currentChannel < unitChannelCount && deviceView == cascadedUnitView)
        on_QBtn_MAC1_clicked();
    else if (currentChannel >= unitChannelCount && deviceView == firstUnitView)
        on_QBtn_MAC2_clicked();
}

// --- Frame -----------------------------------------------------------------

void TQM620::on_btnMenu_Max_clicked()
{
    frame->toggleMaximised();
}

void TQM620::updateMaximiseTip()
{
    ui->btnMenu_Max->setToolTip(isMaximised() ? tr("还原") : tr("最大化"));
}

void TQM620::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void TQM620::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    eqForm->UpdateGeometry();
    // The label lies outside the layouts and does not follow the window by itself. While hidden it
    // can wait, as updateLockOverlay sets its place before showing it.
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
    // The window fades first, and the link is shut down when the fade has finished, so the program
    // keeps working normally for closeFadeMs after the click. The animation deletes itself when it
    // stops.
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(closeFadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &TQM620::SLOT_CloseWindows);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void TQM620::SLOT_CloseWindows()
{
    // Done while the event loop still runs, ahead of the exit request. The aboutToQuit signal that
    // follows calls shutdown once more.
    shutdown();
    QCoreApplication::exit(0);
}

void TQM620::closeEvent(QCloseEvent *event)
{
    // Reached when the window system closes the window; this path has no fade.
    shutdown();
    event->accept();
}
