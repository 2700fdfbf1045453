/*
 * Builds the output tuning page and keeps its widgets in step with currentImage and
 * currentChannel. A report from a selector, band column, panel or the graph reaches a slot here,
 * which refreshes the other views of the same value and, where the rest of the window must follow,
 * emits a signal. SetCurrentChannel moves the page to another output, UpdateData rereads it from
 * the data, and the button handlers write through the model functions before they refresh.
 * SetupPage has to run first, because the other methods use the selectors, columns and buttons it
 * creates without checking them.
 */
#include "tuning/eqform.h"

#include "device/channeldefaults.h"
#include "device/globaldata.h"
#include "device/roles.h"
#include "device/wireformat.h"
#include "tuning/ccfstatic.h"
#include "tuning/ch_outroute.h"
#include "tuning/channel_linedlg.h"
#include "tuning/model/outputedits.h"
#include "tuning/outeqcontrols.h"
#include "ui_eqform.h"
#include "widgets/aomumenu.h"
#include "widgets/equalcolumnslayout.h"
#include "widgets/fittextrow.h"
#include "widgets/freelinkbutton.h"
#include "widgets/numspin.h"
#include "widgets/showmessage.h"
#include "widgets/theme.h"

#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The trailing half of each unit's last pair of outputs, which the unit's load mode can bridge.
// The leading half is the index before it: with twelve channels to a unit, the first unit's pair
// is 10 and 11.
constexpr int lastFirstUnitChannel = unitChannelCount - 1;
constexpr int lastCascadeChannel = outputChannelCount - 1;
// Requested around an EQ reset, a bypass or restore, and a role reset that lowered the master
// volume.
constexpr int eqCommandHoldMs = 1000;
constexpr int noDelayGroups = 3;
constexpr int selectorSpacing = 5;
// Below this height a selector's name plate and the load-mode buttons
// between the selectors would overlap: the column scrolls instead.
constexpr int selectorMinimumHeight = 45;
// Half of the unscaled height of 18 that UpdateSizes gives the load-mode buttons; the two have to
// change together or the buttons sit off centre.
constexpr int loadModeButtonHalfHeight = 9;
const QColor eqButtonText("#b2d7ff");
const QColor eqButtonHover("#3aa3f5");
const QColor eqButtonSelected("#fff");

} // namespace

// eqFormInstance already points to this page while SetupPage runs, so code reached from there can
// find it, but its selector and column arrays are still null until each entry is created.
EQForm::EQForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EQForm)
{
    ui->setupUi(this);
    mEqMode = ParametricMode;
    eqFormInstance = this;
    SetupPage();
}

EQForm::~EQForm()
{
    // A page constructed later has taken the pointer over; it must keep it when this one goes.
    if (eqFormInstance == this)
        eqFormInstance = nullptr;
    // Frees only the structure of pointers. The widgets are children of the page and are deleted
    // by QWidget's destructor.
    delete ui;
}

// The order matters: the selectors exist before the load-mode buttons that lie over them and
// before the event filter is installed, and UpdateSizes comes last because it walks both arrays.
void EQForm::SetupPage()
{
    initGraph();
    connect(
        ui->QOutputEQ_Map, SIGNAL(eqChanged(int, bool)), this, SLOT(SLOT_UpdateEQData(int, bool)));
    // The phase filter has a band column of its own, so an edit in the panel must refresh that
    // column as well as the curve.
    connect(ui->QCH_GainPhase_Widget, &PhaseGainForm::updateEQMap, this, [this] {
        bandColumns[phaseBand]->UpdateData();
        SLOT_Update_EQMap(EQFilter::allRows);
    });
    connect(ui->QCH_GainPhase_Widget, &PhaseGainForm::gainChanged, this, &EQForm::onPanelGain);
    connect(
        ui->QCH_GainPhase_Widget, &PhaseGainForm::polarityChanged, this, &EQForm::polarityChanged);
    // The argument is the panel's high-pass flag, whatever the method's name suggests: false makes
    // this panel the low pass.
    ui->QCH_Lo_Widget->SetLowPassMode(false);

    auto *routeLayout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    routeLayout->setContentsMargins(0, 0, 0, 0);
    routeLayout->setSpacing(selectorSpacing);
    // Selectors are created for both units even without a cascade and are merely hidden, so loops
    // over the array need no null check. Object names count from 1, channels from 0: channel 0 is
    // CH_OutRoute_1.
    for (int i = 0; i < routeSelectorCount; ++i) {
        auto *selector = new CH_OutRoute(ui->scrollAreaWidgetContents);
        selector->setObjectName(QStringLiteral("CH_OutRoute_%1").arg(i + 1));
        selector->SetChannel(i);
        selector->setVisible(cascadePresent || i < unitChannelCount);
        // Keeps the selectors beneath the load-mode buttons, which are their siblings and overlap
        // two of them.
        selector->lower();
        routeLayout->addWidget(selector);
        selectors[i] = selector;
        connectSelector(selector);
    }
    routeListEnd = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    routeLayout->addSpacerItem(routeListEnd);
    ui->scrollArea_Route->verticalScrollBar()->setCursor(Qt::PointingHandCursor);
    SetupEqButtons();

    // Columns of one width: each row of fields then shares the size that
    // every one of its fields has room for.
    auto *bandLayout = new EqualColumnsLayout(ui->QMainEQ_Child);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto *frequencyRow = new FitTextRow(this);
    auto *qRow = new FitTextRow(this);
    auto *gainRow = new FitTextRow(this);
    for (int b = 0; b < bandColumnCount; ++b) {
        auto *column = new OutEQControls(ui->QMainEQ_Child);
        column->setObjectName(QStringLiteral("OutEQControls_%1").arg(b + 1));
        column->JoinTextRows(frequencyRow, qRow, gainRow);
        column->SetBandNumber(b);
        column->show();
        bandLayout->addWidget(column);
        // This signal carries only the band, so the slot runs with updateEQMap at its default of
        // true and redraws the curve.
        connect(column, SIGNAL(eqChanged(int)), this, SLOT(SLOT_UpdateEQData(int)));
        connect(column, SIGNAL(clearLastBGCol()), this, SLOT(SLOT_ClearLastEQCtlBGCol()));
        connect(column, SIGNAL(updateEQMap(int)), this, SLOT(SLOT_UpdateEQData2(int)));
        bandColumns[b] = column;
    }

    connect(ui->QCH_Hi_Widget, SIGNAL(hlpChanged(int)), this, SLOT(SLOT_Update_EQMap(int)));
    connect(ui->QCH_Lo_Widget, SIGNAL(hlpChanged(int)), this, SLOT(SLOT_Update_EQMap(int)));
    auto *lineLayout = new QVBoxLayout(ui->QEQLine_Widget);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    curvePanel = new Channel_LineDlg(ui->QEQLine_Widget);
    lineLayout->addWidget(curvePanel);
    curvePanel->show();
    // No row comes with this signal; the slot's default of -1 is passed on to the graph.
    connect(curvePanel, SIGNAL(updateEQMap()), this, SLOT(SLOT_Update_EQMap()));

    // The names and the button array are both indexed by unitIndex, so it has to give 0 and 1 for
    // the two units.
    const char *const names[] = { "QBtn_BTL_one", "QBtn_BTL_two" };
    for (Unit unit : { Unit::First, Unit::Cascaded }) {
        auto *button = new AomuMenu(ui->scrollAreaWidgetContents);
        button->setObjectName(QLatin1String(names[unitIndex(unit)]));
        button->mDevice = unit;
        button->raise();
        connect(button, &AomuMenu::valueChanged, this, &EQForm::Slot_BTL_one_clicked);
        loadModeButtons[unitIndex(unit)] = button;
    }
    // Stays hidden even when a cascade is already present; UpdateCascade shows it after placing
    // it.
    loadModeButton(Unit::Cascaded)->hide();
    // The button positions are computed from the geometry of these four selectors alone, so their
    // moves and resizes are the ones to watch.
    for (int ch : { lastFirstUnitChannel - 1, lastFirstUnitChannel, lastCascadeChannel - 1,
             lastCascadeChannel })
        selectors[ch]->installEventFilter(this);
    UpdateSizes();
}

void EQForm::connectSelector(CH_OutRoute *selector)
{
    connect(selector, &CH_OutRoute::channelClicked, this, &EQForm::SetCurrentChannel);
    connect(selector, &CH_OutRoute::linkGroupChanged, this, &EQForm::showLinkGroup);
    connect(selector, &CH_OutRoute::roleChanged, this, &EQForm::onSelectorRole);
    // The covered half of a bridged pair shows its leader's zone and mute.
    connect(selector, &CH_OutRoute::zoneChanged, this, [this](int ch) {
        if (isBridgedChannel(ch, true))
            selectors[ch + 1]->UpdateZoneButton();
        emit zoneChanged();
    });
    connect(selector, &CH_OutRoute::muteChanged, this, [this](int ch) {
        if (isBridgedChannel(ch, true))
            selectors[ch + 1]->UpdateMuteButton();
        emit channelMuteChanged(ch);
    });
}

// ClearHighlights spares ch, so the plate just used keeps its state while the rest go dark, the
// current channel's included if it is another one. Group 0 means that the channel is not linked.
void EQForm::showLinkGroup(int ch)
{
    ClearHighlights(ch);
    if (outputLinkGroups[ch] != 0)
        HighlightLinkedChannels(ch);
}

// With paired set, the role change also reached ch + 1, whose selector is reread here. That
// neighbour may itself lead a bridge: if a change on 9 reaches 10, and 10 is bridged with 11, the
// mute button of 11 must follow too.
void EQForm::onSelectorRole(int ch, bool paired)
{
    emit roleChanged(ch);
    if (!paired)
        return;
    selectors[ch + 1]->UpdateData();
    if (isBridgedChannel(ch + 1, true))
        selectors[ch + 2]->UpdateMuteButton();
}

// A gain edit in the panel reaches linked channels, and a bridged leader's covered half shows its
// gain too. The signal still goes out once, for the edited channel, after the selectors are up to
// date.
void EQForm::onPanelGain(int ch)
{
    for (int c : channelWithLinks(ch)) {
        selectors[c]->UpdateData();
        if (isBridgedChannel(c, true))
            selectors[c + 1]->UpdateData();
    }
    emit gainChanged(ch);
}

void EQForm::UpdateSelectorMutes(const QVector<int> &channels)
{
    for (int ch : channels)
        selectors[ch]->UpdateMuteButton();
}

void EQForm::UpdateSelector(int ch)
{
    selectors[ch]->UpdateData();
}

// Qt delivers Move and Resize after the widget's geometry has changed, so the buttons can be
// placed at once from the new values. The event is not consumed; the selector still handles it.
bool EQForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && qobject_cast<CH_OutRoute *>(watched))
        placeLoadModeButtons();
    return QWidget::eventFilter(watched, event);
}

// Also called by retranslateUi, because both the texts and the margins depend on the language.
void EQForm::SetupEqButtons()
{
    ui->QBtn_EQ_Bypass->SetIcons(themePublicDir + "EQ/ByPass_Normal",
        themePublicDir + "EQ/ByPass_Focus", themePublicDir + "EQ/ByPass_Sel",
        themePublicDir + "EQ/ByPass_Sel_Focus", QString(), QString());
    ui->QBtn_EQ_Bypass->SetTextColors(eqButtonText, eqButtonHover, eqButtonSelected, QColor());
    ui->QBtn_EQ_Reset->SetIcons(themePublicDir + "EQ/ResetByPass_Normal",
        themePublicDir + "EQ/ResetByPass_Focus", themePublicDir + "EQ/ResetByPass_Normal",
        QString(), QString(), QString());
    ui->QBtn_EQ_Reset->SetTextColors(eqButtonText, eqButtonHover, eqButtonText, QColor());
    ui->QBtn_EQ_Bypass->SetTexts(tr("恢复均衡"), tr("直通均衡"));
    ui->QBtn_EQ_Reset->SetTexts(tr("重置均衡"), tr("重置均衡"));
    // The faces have no picture beside the text, which stands in their
    // middle: the text's rectangle, from the left margin on, is the button's
    // width less the right margin, so twice the left leaves as much room on
    // the right.
    const int margin = uiLanguage == LanguageJapanese ? 13 : 10;
    for (myPushButton *button : { ui->QBtn_EQ_Bypass, ui->QBtn_EQ_Reset }) {
        // With a margin of 10 and a button 100 wide, the text is 80 wide and runs from 10 to 90.
        button->SetTextLeftMargin(margin);
        button->SetTextRightMargin(2 * margin);
    }
}

// Sizes are given for a scale of 1 and multiplied by uiScale. The conversion to int drops the
// fraction: at 1.25 the minimum width of 270 becomes 337, not 338. Only the Q title's width is
// rounded.
void EQForm::UpdateSizes()
{
    const float s = uiScale;
    ui->QCH_TypeRoute_Widget->setMinimumWidth(int(270 * s));
    ui->QB_ClearRouteType->setFixedSize(int(108 * s), int(24 * s));
    ui->QB_Reset_map->setFixedSize(int(108 * s), int(24 * s));
    const int m = int(7 * s);
    ui->QMainEQ_Widget->setContentsMargins(m, m, m, m);
    ui->EQ_Number_Title->setFixedHeight(int(20 * s));
    ui->EQ_Freq_Title->setFixedHeight(int(20 * s));
    ui->EQ_Q_Title->setFixedSize(qRound(48 * s), int(22 * s));
    ui->EQ_dB_Title->setFixedHeight(int(20 * s));
    for (QWidget *panel : { static_cast<QWidget *>(ui->QCH_GainPhase_Widget),
             static_cast<QWidget *>(ui->QCH_Hi_Widget), static_cast<QWidget *>(ui->QCH_Lo_Widget) })
        panel->setFixedHeight(int(170 * s));
    initGraph();
    for (AomuMenu *button : loadModeButtons)
        button->setFixedSize(int(48 * s), int(18 * s));
    for (CH_OutRoute *selector : selectors)
        selector->setMinimumHeight(int(selectorMinimumHeight * s));
}

// Hands over the geometry and channel of the moment, so it has to be repeated after the layout
// resizes the graph or currentChannel changes.
void EQForm::initGraph()
{
    ui->QOutputEQ_Map->InitGeometry(ui->QOutputEQ_Map->geometry(), OutputDataType, currentChannel);
}

// --- Current channel and refresh -------------------------------------------

void EQForm::SetCurrentChannel(int ch)
{
    // The old value is kept because the old channel's plates must be cleared both before and after
    // the leaving signal.
    const int old = currentChannel;
    selectors[old]->SetHighlighted(false);
    // Sent while currentChannel still names the old output, so that receivers can finish their
    // work on it.
    emit currentChannelLeaving();
    // The old group is cleared before the new one is lit. When both channels belong to one group,
    // the reverse order would leave its plates dark.
    UnhighlightLinkedChannels(old);
    currentChannel = ch;
    selectors[ch]->SetHighlighted(true);
    HighlightLinkedChannels(ch);
    bandColumns[selectedEqBand]->SetActiveColour(false);
    // Needed here because UpdateData with keepState set does not redraw the curve.
    RedrawCurve();
    UpdateData(true);
    // The new channel's EQ mode decides which band fields are walked.
    emit currentChannelChanged(ch);
}

// With keepState set, only the views of the current channel are reread, as after a channel change.
// Without it the selectors, the remembered crossover frequencies, both bridges and the curve are
// brought up to date as well.
void EQForm::UpdateData(bool keepState)
{
    // Any stored mode other than GraphicMode is shown as parametric, so exactly one of the two
    // radio buttons is checked.
    mEqMode
        = currentImage.outputs[currentChannel].eqMode == GraphicMode ? GraphicMode : ParametricMode;
    ui->QRB_GEQ->setChecked(mEqMode == GraphicMode);
    ui->QRB_PEQ->setChecked(mEqMode != GraphicMode);
    ui->QOutputEQ_Map->SetEqMode(mEqMode, false);
    // A load-mode button writes its unit's byte before it reports.
    for (AomuMenu *button : loadModeButtons) {
        button->UpdateText();
        button->setEnabled(!dataLocked);
    }
    if (!keepState) {
        for (CH_OutRoute *selector : selectors)
            selector->UpdateData();
        rememberCrossover(-1);
        // May call SetCurrentChannel, and through it this method again, when the current channel
        // is the covered half of a bridge. The inner call has keepState set and skips this step,
        // so it ends there; the lines below then work on the new current channel.
        UpdateBridge(lastFirstUnitChannel);
        UpdateBridge(lastCascadeChannel);
    }
    UpdateBandColumns();
    SLOT_CheckEQByPass();
    // The panels' parameter means remember, the opposite of keepState: a mere channel change must
    // not store frequencies.
    ui->QCH_Hi_Widget->UpdateData(!keepState);
    ui->QCH_Lo_Widget->UpdateData(!keepState);
    ui->QCH_GainPhase_Widget->UpdateData();
    if (!keepState)
        SLOT_Update_EQMap(EQFilter::allRows);
}

void EQForm::UpdateBandColumns()
{
    for (OutEQControls *column : bandColumns) {
        // The channel is assigned before the column is asked to reread its values, or it would
        // still be set to the previous output.
        column->mChannel = currentChannel;
        column->UpdateData();
        column->SetEqMode(mEqMode);
    }
}

// The button is selected while the current EQ is modified, which the bypass command later reads as
// its direction. If neither the current nor the saved EQ is modified there is nothing to bypass or
// restore, and mBypassPossible turns the command off.
void EQForm::SLOT_CheckEQByPass()
{
    const bool active = isEqModified(currentChannel, OutputDataType);
    const bool saved = isSavedEqModified(currentChannel, OutputDataType);
    ui->QOutputEQ_Map->SetBypassFlag(!active);
    ui->QBtn_EQ_Bypass->SetSelected(active, true);
    mBypassPossible = active || saved;
}

// Clearing comes first, so that a band which is already active stays marked; the other way round
// it would lose its colour.
void EQForm::moveActiveColour(int b)
{
    bandColumns[selectedEqBand]->SetActiveColour(false);
    bandColumns[b]->SetActiveColour(true);
    selectedEqBand = b;
}

void EQForm::SLOT_UpdateEQData(int b, bool updateEQMap)
{
    // Rows above phaseBand are the crossovers, which have no band column. They are handled and
    // left here, before b is used as an index into bandColumns.
    if (b > phaseBand) {
        if (b == EQFilter::highPassRow)
            ui->QCH_Hi_Widget->FocusFrequency();
        else if (b == EQFilter::lowPassRow)
            ui->QCH_Lo_Widget->FocusFrequency();
        // Both panels are reread, and the true makes them remember the dragged frequency.
        ui->QCH_Hi_Widget->UpdateData(true);
        ui->QCH_Lo_Widget->UpdateData(true);
        return;
    }
    // Reached by band rows only, so SLOT_ClearLastEQCtlBGCol can use it as a column index.
    mLastEqBand = b;
    SLOT_CheckEQByPass();
    ui->QCH_GainPhase_Widget->UpdatePhaseFrequency();
    // The flag says which view is still behind: true redraws the curve, false rereads the column
    // and gives its gain field the focus.
    if (updateEQMap) {
        SLOT_Update_EQMap(b);
    } else {
        bandColumns[b]->UpdateData();
        bandColumns[b]->FocusGain();
    }
    moveActiveColour(b);
}

void EQForm::SLOT_ClearLastEQCtlBGCol()
{
    bandColumns[mLastEqBand]->ClearBGCol();
}

// Unlike SLOT_UpdateEQData this leaves mLastEqBand and the column's own fields as they are.
void EQForm::SLOT_UpdateEQData2(int b)
{
    SLOT_CheckEQByPass();
    ui->QCH_GainPhase_Widget->UpdatePhaseFrequency();
    SLOT_Update_EQMap(b);
    moveActiveColour(b);
}

void EQForm::SLOT_Update_EQMap(int row)
{
    ui->QOutputEQ_Map->UpdateCurve(row);
}

void EQForm::RedrawCurve()
{
    initGraph();
    SLOT_Update_EQMap(EQFilter::allRows);
}

void EQForm::UpdateGeometry()
{
    initGraph();
    // The delay gives the layout time to settle before the selectors' positions are read. With the
    // page as context, Qt drops the call if the page is deleted meanwhile.
    QTimer::singleShot(loadModeDelayMs, this, &EQForm::placeLoadModeButtons);
}

// Also applies the bridged look from each unit's load mode, but without copying zone or saved
// frequencies as UpdateBridge does.
void EQForm::placeLoadModeButtons()
{
    loadModeButton(Unit::First)->move(LoadModeButtonPos(lastFirstUnitChannel - 1));
    selectors[lastFirstUnitChannel]->SetBridged(systemBlock.loadMode == Load2OhmPse);
    loadModeButton(Unit::Cascaded)->move(LoadModeButtonPos(lastCascadeChannel - 1));
    selectors[lastCascadeChannel]->SetBridged(cascadeSystemBlock.loadMode == Load2OhmPse);
}

QPoint EQForm::LoadModeButtonPos(int ch) const
{
    const int x
        = selectors[ch]->x() + selectors[ch]->MenuAnchorX(loadModeButton(Unit::First)->width());
    const QRect a = selectors[ch]->geometry();
    const QRect b = selectors[ch + 1]->geometry();
    // The middle between the two selectors' centres. With selectors at 0 to 44 and 50 to 94 the
    // centres are 22 and 72, their sum 94 and the middle 47; at scale 1 the button's top is then
    // 47 - 9 = 38.
    const int centres = (a.top() + a.bottom()) / 2 + (b.top() + b.bottom()) / 2;
    return QPoint(x, int(centres / 2 - loadModeButtonHalfHeight * uiScale));
}

void EQForm::UpdateCascade()
{
    for (CH_OutRoute *selector : selectors)
        selector->linkButton()->UpdateActionVisibility();
    for (int i = unitChannelCount; i < routeSelectorCount; ++i)
        selectors[i]->setVisible(cascadePresent);
    // The second unit's button shows only once it stands between its
    // selectors, never for a moment at the top-left corner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The pending layout requests have just been carried out, so newly shown selectors have their
    // real positions by now.
    placeLoadModeButtons();
    loadModeButton(Unit::Cascaded)->setVisible(cascadePresent);
    curvePanel->UpdateCascade();
    // Comes last because it measures the second unit's selectors, which must be visible and laid
    // out.
    scrollToUnitInView();
}

void EQForm::scrollToUnitInView()
{
    const bool second = cascadePresent && deviceView == cascadedUnitView;
    int room = 0;
    if (second) {
        const int unitEnd = selectors[lastCascadeChannel]->geometry().bottom() + 1;
        // The bar can only bring the second unit to the top if a full viewport follows its first
        // selector. If that selector starts at 600, the unit ends at 1195 and the viewport is 700
        // high, 600 + 700 - 1195 = 105 is missing. A viewport of 500 gives a negative number,
        // hence 0.
        room = qMax(0,
            selectors[unitChannelCount]->y() + ui->scrollArea_Route->viewport()->height()
                - unitEnd);
    }
    if (routeListEnd->sizeHint().height() != room) {
        // A spacer does not tell its layout about a new size, so the layout has to be invalidated
        // by hand.
        routeListEnd->changeSize(0, room, QSizePolicy::Minimum, QSizePolicy::Fixed);
        ui->scrollAreaWidgetContents->layout()->invalidate();
        // The list takes its new length, and its scroll bar the range, now.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(ui->scrollArea_Route, &request);
    }
    // setValue clamps to the bar's range; with the range from before the added room it would stop
    // short of the second unit.
    ui->scrollArea_Route->verticalScrollBar()->setValue(
        second ? selectors[unitChannelCount]->y() : 0);
}

void EQForm::UpdateZoneButtons()
{
    for (CH_OutRoute *selector : selectors)
        selector->UpdateZoneButton();
}

void EQForm::UpdateZoneVisibility()
{
    for (CH_OutRoute *selector : selectors)
        selector->UpdateZoneVisibility();
}

void EQForm::UpdatePhaseGain()
{
    ui->QCH_GainPhase_Widget->UpdateData();
}

void EQForm::UpdateCrossovers()
{
    ui->QCH_Hi_Widget->UpdateData(true);
    ui->QCH_Lo_Widget->UpdateData(true);
}

void EQForm::HighlightLinkedChannels(int ch)
{
    for (int i : linkedOutputChannels(ch))
        selectors[i]->SetHighlighted(true);
}

void EQForm::UnhighlightLinkedChannels(int ch)
{
    for (int i : linkedOutputChannels(ch))
        selectors[i]->SetHighlighted(false);
}

void EQForm::ClearHighlights(int ch)
{
    for (int i = 0; i < routeSelectorCount; ++i) {
        if (i != ch)
            selectors[i]->SetHighlighted(false);
    }
}

void EQForm::ResetChannelLinks()
{
    // The plates are cleared before the groups, because the current channel's partners are looked
    // up through the links.
    delayLinkPreset = noDelayGroups;
    UnhighlightLinkedChannels(currentChannel);
    clearLinkGroups();
    emit channelLinksReset();
}

// The list runs through the band columns in order, then the gain and phase panel, the high pass
// and the low pass. findChildren also returns hidden and disabled fields.
QList<NumSpin *> EQForm::GetNavigationSpins() const
{
    QList<NumSpin *> spins;
    const bool parametric = currentImage.outputs[currentChannel].eqMode == ParametricMode;
    for (const OutEQControls *column : bandColumns)
        spins += column->navigationSpins(parametric);
    for (const QWidget *panel : { static_cast<const QWidget *>(ui->QCH_GainPhase_Widget),
             static_cast<const QWidget *>(ui->QCH_Hi_Widget),
             static_cast<const QWidget *>(ui->QCH_Lo_Widget) })
        spins += panel->findChildren<NumSpin *>();
    return spins;
}

void EQForm::retranslateUi()
{
    // The generated call resets the texts of the form, so the texts chosen in code are set after
    // it.
    ui->retranslateUi(this);
    SetupEqButtons();
    for (CH_OutRoute *selector : selectors)
        selector->retranslateUi();
    ui->QCH_Hi_Widget->Retranslate();
    ui->QCH_Lo_Widget->Retranslate();
    curvePanel->retranslateUi();
    ui->QCH_GainPhase_Widget->retranslateUi();
    for (AomuMenu *button : loadModeButtons)
        button->UpdateText();
}

// --- Commands ---------------------------------------------------------------

void EQForm::on_QRB_GEQ_clicked()
{
    requestEqMode(GraphicMode);
}

void EQForm::on_QRB_PEQ_clicked()
{
    requestEqMode(ParametricMode);
}

void EQForm::requestEqMode(int mode)
{
    // The click has already moved the radio button, so a refused request must put both back.
    if (dataLocked) {
        ui->QRB_GEQ->setChecked(mEqMode == GraphicMode);
        ui->QRB_PEQ->setChecked(mEqMode != GraphicMode);
        return;
    }
    // Choosing the mode already in use asks nothing and, above all, does not reset the EQ.
    if (mEqMode == mode)
        return;
    const int previous = mEqMode;
    // Set before the question because ConfirmEqMode picks its wording from mEqMode; the previous
    // value is passed along for a refusal.
    mEqMode = mode;
    ConfirmEqMode(previous);
}

void EQForm::ConfirmEqMode(int previous)
{
    const QString question = mEqMode == GraphicMode
        ? tr("确定转为图示均衡？\n（所有设置将会丢失）")
        : tr("确定转为参量均衡？\n（所有设置将会丢失）");
    // Only 1 confirms. Any other answer restores the mode and the radio buttons and leaves the
    // data untouched.
    if (showMessage(question, MessageTips, ButtonsOkCancel, 0) != 1) {
        mEqMode = previous;
        ui->QRB_GEQ->setChecked(mEqMode == GraphicMode);
        ui->QRB_PEQ->setChecked(mEqMode != GraphicMode);
        return;
    }
    // The data model resets the EQ of the group; the graph takes the new
    // drag mode.
    setEqMode(currentChannel, mEqMode);
    ui->QOutputEQ_Map->SetEqMode(mEqMode, false);
    UpdateBandColumns();
    SLOT_CheckEQByPass();
    SLOT_Update_EQMap(EQFilter::allRows);
    ui->QCH_GainPhase_Widget->UpdatePhaseFrequency();
    emit navigationChanged();
}

void EQForm::on_QBtn_EQ_Reset_clicked()
{
    if (dataLocked)
        return;
    if (showMessage(tr("确定重置所有均衡？"), MessageTips, ButtonsOkCancel, 0) == 1)
        ResetEq();
}

void EQForm::ResetEq()
{
    // The hold is requested before the first value changes, so it is in force during the whole
    // reset.
    emit editHoldRequested(eqCommandHoldMs);
    ui->QOutputEQ_Map->ResetEq();
    SLOT_CheckEQByPass();
    SLOT_Update_EQMap(EQFilter::allRows);
    for (OutEQControls *column : bandColumns)
        column->UpdateData();
    ui->QCH_GainPhase_Widget->UpdatePhaseFrequency();
}

void EQForm::on_QBtn_EQ_Bypass_clicked()
{
    // Refreshing the button from the data undoes whatever look the click left on it.
    if (dataLocked || !mBypassPossible) {
        SLOT_CheckEQByPass();
        return;
    }
    // Selected means that an EQ is in effect, so the question and the command are to bypass it;
    // otherwise they restore the saved one.
    const bool active = ui->QBtn_EQ_Bypass->IsSelected();
    const QString question = active ? tr("确定直通所有均衡?") : tr("确定恢复所有均衡?");
    if (showMessage(question, MessageTips, ButtonsOkCancel, 0) != 1)
        return;
    emit editHoldRequested(eqCommandHoldMs);
    if (active)
        bypassEq(currentChannel);
    else
        restoreEq(currentChannel);
    for (OutEQControls *column : bandColumns)
        column->UpdateData();
    SLOT_Update_EQMap(EQFilter::allRows);
    // Done after the edit, so that the button turns to the opposite command.
    SLOT_CheckEQByPass();
}

void EQForm::on_QB_ClearRouteType_clicked()
{
    if (dataLocked)
        return;
    enum
    {
        Cancelled = 0,
        MuteAll = 1,
        UnmuteAll = 2
    };
    const int answer
        = showMessage(tr("一键静音或者一键解除所有通道静音"), MessageTips, ButtonsMuteUnmute, 0);
    // Closing the message with any other answer changes nothing.
    if (answer != MuteAll && answer != UnmuteAll)
        return;
    setAllMuted(answer == MuteAll);
    // Includes the hidden selectors of the second unit, which are then right when a cascade
    // appears. The signal is sent once per channel.
    for (int ch = 0; ch < routeSelectorCount; ++ch) {
        selectors[ch]->UpdateMuteButton();
        emit channelMuteChanged(ch);
    }
}

void EQForm::on_QB_Reset_map_clicked()
{
    if (dataLocked)
        return;
    enum
    {
        Cancelled = 0,
        ClearRoles = 1,
        DefaultRoles = 2
    };
    const int answer = showMessage(tr("重置系统后会改变功放输出模式，请确认重置系统后的高音扬声器通"
                                      "道与当前系统一致后，增大音量进行聆听，以免烧毁喇叭。"),
        MessageTips, ButtonsClearConfirm, 0);
    // The two answers differ in the roles alone; gains, input mixes, crossovers and links are
    // reset the same way after either.
    if (answer == ClearRoles) {
        for (int i = 0; i < outputChannelCount; ++i)
            setRoleCode(i, 0);
    } else if (answer == DefaultRoles) {
        applyDefaultRoles();
    } else {
        return;
    }
    if (capMasterVolume()) {
        emit editHoldRequested(eqCommandHoldMs);
        emit masterVolumeCapped();
    }
    for (int j = 0; j < outputChannelCount; ++j) {
        selectors[j]->UpdateTypeName();
        applyDefaultChannelGain(j);
        applyDefaultInputMix(j);
        applyDefaultCrossover(j);
    }
    ResetChannelLinks();
    emit rolesReset();
    // Rereads the whole page once all defaults are in place and applies the bridges again, which
    // the units' load modes still decide.
    UpdateData(false);
    updateMidFocusChannels();
}

void EQForm::Slot_BTL_one_clicked(Unit mDeriveid)
{
    // The button belongs to a pair, and the leading half, trailing - 1, is the source of the copy.
    // UpdateBridge goes first and may move the current channel to that half, which is why
    // currentChannel is read afresh below.
    const int trailing = mDeriveid == Unit::First ? lastFirstUnitChannel : lastCascadeChannel;
    UpdateBridge(trailing);
    copyToBridgePartner(trailing - 1);
    selectors[trailing]->LeaveLinkGroupForBridge();
    // Leaving the group cleared every other name plate: the current channel
    // and its partners are shown again.
    selectors[currentChannel]->SetHighlighted(true);
    HighlightLinkedChannels(currentChannel);
}

// Only the trailing half of a unit's last pair can be covered by a bridge; any other channel just
// has the mark removed.
void EQForm::UpdateBridge(int ch)
{
    if (ch != lastFirstUnitChannel && ch != lastCascadeChannel) {
        selectors[ch]->SetBridged(false);
        return;
    }
    const SystemBlock &unit = ch == lastFirstUnitChannel ? systemBlock : cascadeSystemBlock;
    if (unit.loadMode != Load2OhmPse) {
        selectors[ch]->SetBridged(false);
        return;
    }
    // The covered half takes over its leader's saved crossover frequencies and zone, so both
    // halves of the pair agree.
    savedHpfFreqs[ch] = savedHpfFreqs[ch - 1];
    savedLpfFreqs[ch] = savedLpfFreqs[ch - 1];
    setZone2(ch, selectors[ch - 1]->IsZone2Checked());
    selectors[ch]->UpdateZoneButton();
    emit zoneChanged();
    selectors[ch]->SetBridged(true);
    // A covered half cannot be edited by itself, so the page steps back to its leader: 11 becomes
    // 10.
    if (currentChannel == ch)
        SetCurrentChannel(ch - 1);
}
