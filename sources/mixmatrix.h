#pragma once
// The mix matrix of the mixer page as one painted widget: the routes of the
// unit in view side by side, each a column of 22 level cells (the level of
// one input in one output channel, 0 to 100) above the route's title and
// speaker-role name. A cell paints its border, slider and step buttons and
// its number; presses, drags and the step buttons' hold are hit-tested; one
// shared NumSpin is the field of the cell being typed in. The trailing
// channel of a bridged pair is veiled and follows its leader. Levels are
// read and written in the data model only; the change detector sends them.

#include "sources/model/mixgrid.h"
#include "widgets/sliderrules.h"
#include "widgets/spincells.h"

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QVector>

class NumSpin;
class QLabel;

class MixMatrix : public SpinCells
{
    Q_OBJECT
public:
    explicit MixMatrix(QWidget *parent = nullptr);

    // Levels of every cell, then the role names.
    void UpdateMixData();
    // -1: every route.
    void UpdateRouteType(int ch);
    // The veil of the trailing channels of a bridged pair; -1: both.
    void UpdateBridgeState(int ch);
    // Shows the stored level of one cell; a row outside the route is ignored.
    void UpdateCell(int ch, int row);
    // The second unit's routes (channels 12 to 23) or the first unit's.
    void ShowSecondUnit(bool second);

    // A cell as the user sees and works it, by output channel and screen row.
    int shownLevel(int ch, int row) const;
    QString cellToolTip(int ch, int row) const;
    bool isCellEditable(int ch, int row) const;
    bool isRouteShown(int ch) const;
    // In the matrix's coordinates; empty while the route is not shown.
    QRect cellRect(int ch, int row) const;
    MixCellParts cellParts(int ch, int row) const;
    QLabel *routeTitle(int ch) const { return mTitles.value(ch); }
    QLabel *roleLabel(int ch) const { return mRoles.value(ch); }
    // The veil of a route that can trail a bridged pair, else none.
    QLabel *cover(int ch) const { return mCovers.value(ch); }
    // What the cell's slider and step buttons do.
    void SlideTo(int ch, int row, int value);
    void StepLevel(int ch, int row, int steps);
    // The shared field, opened on the cell with the keyboard focus.
    NumSpin *editCellAt(int ch, int row);

    NumSpin *cellEditor() const override;
    int cellCount() const override;
    int editedCell() const override { return mEdited; }
    bool cellReachable(int cell) const override;
    void editCell(int cell) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void On_SPMIXEdit_Changed(int value);
    void On_Spin_Clicked();
    void On_SpinFocus_Out();
    void firstStep();
    void repeatStep();

private:
    // The skin's pictures of a cell at the UI scale, made once per skin and
    // scale.
    struct Pictures
    {
        QString skin;
        float scale = 0;
        QPixmap groove;
        QPixmap fill;
        QPixmap thumb;
        QPixmap stepDown;
        QPixmap stepUp;
    };
    static const Pictures &pictures();

    void readMetrics();
    void relayout();
    // The role names under the shown routes at one size, the largest at
    // which each keeps its margins within its route; made again only when
    // a name or a route's room has changed since the last fit, and only on
    // screen.
    void fitRoleNames();
    void paintCell(QPainter &painter, int cell, const QRect &rect);
    void paintNumber(QPainter &painter, int cell, const QRect &field);
    SliderGeometry sliderGeometry() const;
    int firstShownChannel() const;
    // The cell under a point, -1 where none can be worked (veiled, not shown).
    int cellAt(const QPoint &p) const;
    QRect rectOfCell(int cell) const;
    void placeEditor();
    void closeEditor();
    void stopHold();
    void Store(int cell, int value);
    void MirrorToBridgePartner(int cell, int value);

    NumSpin *QSP_MixEdit;
    // Never shown: the skin's look of a closed field (font, colours, text
    // room), untouched by the open field's own colour.
    NumSpin *mFieldLook;
    QVector<QLabel *> mTitles;
    QVector<QLabel *> mRoles;
    QVector<QLabel *> mCovers;
    QVector<int> mShown; // by cell: the level shown, 0 to 100
    QVector<bool> mVeiled; // by channel
    bool mSecondUnit = false;
    MixGridMetrics mMetrics;
    MixGrid mGrid;
    int mRoleSkinPx = 0; // the skin's size of the labels under the routes
    // What the role names were last fitted to, the names of the shown
    // routes and their widths less the margins: a fit measures every name
    // at each size down from the skin's, and a refresh of any page sets the
    // same names again.
    QStringList mFittedNames;
    QVector<int> mFittedRooms;
    int mEdited = -1; // the cell the field is open on
    bool mEditorFocused = false;
    // A step button's press (its cell and direction) and a slider's drag.
    int mHoldCell = -1;
    int mHoldSteps = 0;
    int mDragCell = -1;
    int mGrabOffset = 0;
    QTimer mFirstStepTimer;
    QTimer mRepeatTimer;
};
