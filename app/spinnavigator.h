#pragma once
// Keyboard and wheel navigation over the numeric fields of the top bar and
// the page in view, as an event filter on the application: the arrow keys
// step the focused field or move to its neighbour, Return and Enter commit
// and move on, Tab selects the next output channel (in a modal dialog it
// moves the focus, as everywhere), the wheel steps only a
// focused field or slider and only while the pointer is over it, and
// Escape, Return and Enter that nothing took are swallowed. While a popup is
// open it leaves every event to the popup. The cells of a painted grid
// (SpinCells) are walked as fields of their own, each reached by opening the
// grid's shared editor on it.

#include "app/navigationrules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

class NumSpin;
class PixmapSlider;
class SpinCells;
class QKeyEvent;
class QWheelEvent;
class QWidget;

class SpinNavigator : public QObject
{
    Q_OBJECT
public:
    // The sliders the arrows and the wheel step are those of mainWindow.
    explicit SpinNavigator(QWidget *mainWindow);

    // The fields in navigation order, and where the EQ page's band block
    // lies in them (not in view on other pages). The list holds guarded
    // pointers: a field deleted since is skipped. The shared editor of a
    // grid stands for each of the grid's cells in turn.
    void setSpins(const QList<NumSpin *> &spins, const EqIndices &eq);
    QList<NumSpin *> spins() const;

    // One place of the walk: a field, or one cell of a grid and its editor.
    struct Field
    {
        QPointer<NumSpin> spin;
        QPointer<SpinCells> cells;
        int cell = -1;
    };
    // Every field of a page in object-tree order; with enabledOnly only
    // those that are enabled.
    static QList<NumSpin *> pageSpins(const QWidget *page, bool enabledOnly);
    EqIndices eqIndices() const { return mEq; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool handleKeyPress(QWidget *receiver, QKeyEvent *event);
    bool handleWheel(QWheelEvent *event);
    bool navigateSpins(const QVector<Field> &list, QKeyEvent *event);
    bool stepFocusedSpin(const QVector<Field> &list, QWheelEvent *event);
    bool stepFocusedSlider(const QList<PixmapSlider *> &list, QWheelEvent *event);
    // The open shutdown-delay dialog steps while its spin box has the focus.
    bool stepShutdownDelay(QWheelEvent *event);

private:
    // Steps the wheel makes on this target (a grid's cell is a target of
    // its own); a new target starts afresh.
    int wheelStepsFor(QObject *target, int cell, QWheelEvent *event);
    // The sliders of the main window itself, not of its dialogs.
    QList<PixmapSlider *> windowSliders() const;

    QWidget *mMainWindow;
    QVector<Field> mSpins;
    EqIndices mEq;
    WheelAccumulator mWheel;
    QPointer<QObject> mWheelTarget;
    int mWheelCell = -1;
};
