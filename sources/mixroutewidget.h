#pragma once
// One route of the mix matrix: the column of an output channel with its 22
// cells in screen order, its title and speaker-role name, and for the
// channels that can trail a bridged pair the cover that veils it.

#include <QList>
#include <QWidget>

class MixControl;
class QLabel;

class MixRouteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MixRouteWidget(QWidget *parent = nullptr);

    void SetRouteIndex(int ch);
    void UpdateMixData();
    void UpdateRouteType();
    void UpdateBridgeState();
    void InitCellToolTips();
    // Refreshes the cell at a screen row; a row outside the route is ignored.
    void UpdateCell(int row);
    const QList<MixControl *> &cells() const { return mCells; }

private:
    void BuildCells();

    QWidget *widget_mixer;
    QLabel *label_mixer_ch;
    QLabel *label_RouteType;
    QList<MixControl *> mCells;
    QLabel *mCover = nullptr;
    int mChannel = -1;
};
