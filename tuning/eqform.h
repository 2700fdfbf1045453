#pragma once
// The output tuning page, page 1 of the main window: the 24 channel
// selectors, the 31 band columns of the current channel, the curve panel
// above the graph, the gain and phase panel and both crossover panels, and
// the page commands. Every edit writes currentImage; the change detector
// sends it. What the other pages and the window must follow the page
// reports with its signals; the window connects them.

#include "device/outputindex.h"

#include <QList>
#include <QPoint>
#include <QVector>
#include <QWidget>

namespace Ui {
class EQForm;
}

class AomuMenu;
class CH_OutRoute;
class Channel_LineDlg;
class NumSpin;
class OutEQControls;
class QSpacerItem;

constexpr int routeSelectorCount = 24;
constexpr int bandColumnCount = 31;

class EQForm : public QWidget
{
    Q_OBJECT
public:
    explicit EQForm(QWidget *parent = nullptr);
    ~EQForm() override;

    void SetCurrentChannel(int ch);
    void UpdateData(bool keepState);
    void UpdateGeometry();
    void RedrawCurve();
    void UpdateCascade();
    void UpdateZoneButtons();
    void UpdateZoneVisibility();
    void UpdatePhaseGain();
    void UpdateCrossovers();
    void HighlightLinkedChannels(int ch);
    void UnhighlightLinkedChannels(int ch);
    void ClearHighlights(int ch);
    void ResetChannelLinks();
    void UpdateBridge(int ch);
    QList<NumSpin *> GetNavigationSpins() const;
    void retranslateUi();
    // Position of a load-mode button between selectors ch and ch + 1.
    QPoint LoadModeButtonPos(int ch) const;
    // Refreshes the band columns of the current channel.
    void UpdateBandColumns();
    // Another page changed these channels' mute, or the whole of one channel.
    void UpdateSelectorMutes(const QVector<int> &channels);
    void UpdateSelector(int ch);

    CH_OutRoute *selectors[routeSelectorCount] = {};
    OutEQControls *bandColumns[bandColumnCount] = {};
    Channel_LineDlg *curvePanel = nullptr;
    int mEqMode = 0;
    bool mBypassPossible = false;
    int mLastEqBand = 0;
    int loadModeDelayMs = 100;

public slots:
    // A band column or the graph edited row mEQ_Num: refreshes its other views (a band: bypass).
    void SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap = true);
    void SLOT_ClearLastEQCtlBGCol();
    // A band column's gain changed: refreshes the bypass, the curve and the band marked active.
    void SLOT_UpdateEQData2(int mEQ_Num);
    // Redraws the graph with row mEQ_Num selected: after a crossover, curve-switch or page change.
    void SLOT_Update_EQMap(int mEQ_Num = -1);
    void SLOT_CheckEQByPass();
    void Slot_BTL_one_clicked(Unit mDeriveid);
    void on_QBtn_EQ_Reset_clicked();
    void on_QBtn_EQ_Bypass_clicked();
    void on_QRB_GEQ_clicked();
    void on_QRB_PEQ_clicked();
    void on_QB_ClearRouteType_clicked();
    void on_QB_Reset_map_clicked();

signals:
    // The current channel is about to change, and has changed to ch.
    void currentChannelLeaving();
    void currentChannelChanged(int ch);
    // Status replies must leave the sources, volume and mute alone for ms.
    void editHoldRequested(int ms);
    // The band fields the keyboard walks changed with the EQ mode.
    void navigationChanged();
    // Every output and delay link group was dissolved.
    void channelLinksReset();
    // What changed on this page for one channel or for all of them.
    void channelMuteChanged(int ch);
    void gainChanged(int ch);
    void polarityChanged(int ch);
    void roleChanged(int ch);
    void zoneChanged();
    // Every role was cleared or set to its default, with gains, mixes and
    // crossovers; masterVolumeCapped comes first when the volume was lowered.
    void rolesReset();
    void masterVolumeCapped();

private:
    void SetupPage();
    void UpdateSizes();
    void SetupEqButtons();
    void requestEqMode(int mode);
    // Asks before the mode change; a refusal goes back to previous.
    void ConfirmEqMode(int previous);
    void ResetEq();
    void moveActiveColour(int b);
    void placeLoadModeButtons();
    // Scrolls the channel list to the first channel of the unit in view.
    void scrollToUnitInView();
    // The load-mode buttons follow the selectors they sit between.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Connects a new selector's reports to the page.
    void connectSelector(CH_OutRoute *selector);
    void showLinkGroup(int ch);
    void onSelectorRole(int ch, bool paired);
    void onPanelGain(int ch);
    // The graph takes its present geometry and the current channel.
    void initGraph();

    Ui::EQForm *ui;
    AomuMenu *loadModeButtons[2] = {}; // by unitIndex
    AomuMenu *loadModeButton(Unit unit) const { return loadModeButtons[unitIndex(unit)]; }
    // Room after the last selector, so that the second unit's first one can
    // scroll to the top of a list taller than its twelve.
    QSpacerItem *routeListEnd = nullptr;
};
