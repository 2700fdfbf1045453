#include "app/spinnavigator.h"

#include "app/qmsgbox.h"
#include "device/globaldata.h"
#include "options/delayoffdlg.h"
#include "tuning/eqform.h"
#include "widgets/numspin.h"
#include "widgets/pixmapslider.h"
#include "widgets/spincells.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

bool parametricEq()
{
    const bool valid = currentChannel >= 0 && currentChannel < outputChannelCount;
    return valid && currentImage.outputs[currentChannel].eqMode == 0;
}

using Field = SpinNavigator::Field;

// A field a key may move to: one on screen that takes input. The fields of
// a hidden panel (the zone panels not in use, the strips of the unit not in
// view) keep their place in the list, but must never be edited unseen.
bool isCell(const Field &field)
{
    return field.cell >= 0;
}

bool reachable(const Field &field)
{
    if (isCell(field))
        return field.cells && field.cells->isVisible() && field.cells->cellReachable(field.cell);
    return field.spin && field.spin->isVisible() && field.spin->isEnabled();
}

bool hasFocus(const Field &field)
{
    if (!field.spin || !field.spin->hasFocus())
        return false;
    return !isCell(field) || (field.cells && field.cells->editedCell() == field.cell);
}

// Only called for a reachable field.
void giveFocus(const Field &field)
{
    if (isCell(field))
        field.cells->editCell(field.cell);
    else
        field.spin->setFocus(Qt::OtherFocusReason);
}

bool isConfirmKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The file dialog and the message box answer Escape and Return themselves.
bool answersOwnKeys(const QWidget *receiver)
{
    const QWidget *window = receiver->window();
    return qobject_cast<const QFileDialog *>(window) || qobject_cast<const QMsgBox *>(window);
}

// A modal dialog (Qt's file dialogs among them) keeps Tab and Shift+Tab for
// its own focus chain, so that its buttons are reached by keyboard.
bool movesFocusOnTab(const QWidget *receiver)
{
    return receiver->window()->isModal();
}

// The wheel steps a focused field only while the pointer is over it; turned
// elsewhere (over the graph, another panel) it is that place's.
bool underPointer(const QWidget *w, const QWheelEvent *event)
{
    return w->isVisible()
        && w->rect().contains(w->mapFromGlobal(event->globalPosition().toPoint()));
}

template <typename Steppable> void applySteps(Steppable *target, int steps)
{
    for (; steps > 0; --steps)
        target->StepUp();
    for (; steps < 0; ++steps)
        target->StepDown();
}

} // namespace

SpinNavigator::SpinNavigator(QWidget *mainWindow)
    : QObject(mainWindow)
    , mMainWindow(mainWindow)
{
}

void SpinNavigator::setSpins(const QList<NumSpin *> &spins, const EqIndices &eq)
{
    mSpins.clear();
    for (NumSpin *spin : spins) {
        SpinCells *cells = SpinCells::ofEditor(spin);
        if (!cells) {
            mSpins.append({ spin, nullptr, -1 });
            continue;
        }
        for (int cell = 0; cell < cells->cellCount(); ++cell)
            mSpins.append({ spin, cells, cell });
    }
    mEq = eq;
}

QList<NumSpin *> SpinNavigator::spins() const
{
    QList<NumSpin *> list;
    for (const Field &field : mSpins)
        list.append(field.spin.data());
    return list;
}

QList<NumSpin *> SpinNavigator::pageSpins(const QWidget *page, bool enabledOnly)
{
    QList<NumSpin *> list;
    for (NumSpin *spin : page->findChildren<NumSpin *>()) {
        if (!enabledOnly || spin->isEnabled())
            list.append(spin);
    }
    return list;
}

bool SpinNavigator::eventFilter(QObject *watched, QEvent *event)
{
    // Events reach the window object before the widget; the widget's turn
    // decides, so that nothing is handled twice.
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!receiver || QApplication::activePopupWidget())
        return false;
    bool consumed = false;
    if (event->type() == QEvent::KeyPress)
        consumed = handleKeyPress(receiver, static_cast<QKeyEvent *>(event));
    else if (event->type() == QEvent::Wheel)
        consumed = handleWheel(static_cast<QWheelEvent *>(event));
    // An event taken here must not travel on to the parents, where it
    // would be handled again.
    if (consumed)
        event->accept();
    return consumed;
}

bool SpinNavigator::handleKeyPress(QWidget *receiver, QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab && !dataLocked && !movesFocusOnTab(receiver)) {
        if (eqFormInstance)
            eqFormInstance->SetCurrentChannel(nextOutputChannel(currentChannel, cascadePresent));
        return true;
    }
    if (navigateSpins(mSpins, event))
        return true;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        for (PixmapSlider *slider : windowSliders()) {
            if (!slider->hasFocus())
                continue;
            applySteps(slider, key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    const bool swallowed = key == Qt::Key_Escape || isConfirmKey(key);
    return swallowed && !answersOwnKeys(receiver);
}

QList<PixmapSlider *> SpinNavigator::windowSliders() const
{
    // The window's dialogs are its children too; their sliders take their
    // own keys and wheel.
    QList<PixmapSlider *> own;
    for (PixmapSlider *slider : mMainWindow->findChildren<PixmapSlider *>()) {
        if (slider->window() == mMainWindow)
            own.append(slider);
    }
    return own;
}

bool SpinNavigator::navigateSpins(const QVector<Field> &list, QKeyEvent *event)
{
    int a = -1;
    for (int i = 0; i < list.size() && a < 0; ++i) {
        if (hasFocus(list[i]))
            a = i;
    }
    if (a < 0)
        return false;
    NumSpin *spin = list[a].spin;
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        applySteps(spin, key == Qt::Key_Up ? 1 : -1);
        return true;
    }
    NavigationMove move;
    if (isConfirmKey(key))
        move = NavigationMove::Advance;
    else if (key == Qt::Key_Left)
        move = NavigationMove::Previous;
    else if (key == Qt::Key_Right)
        move = NavigationMove::Next;
    else
        return false;
    spin->CommitText();
    // Committing may have deleted fields (a page refresh); skip over them
    // and over fields out of reach, at most once round the list.
    const bool parametric = parametricEq();
    int target = navigationTarget(move, a, list.size(), mEq, parametric);
    for (int tries = 1; target >= 0 && !reachable(list[target]) && tries < list.size(); ++tries)
        target = navigationTarget(move, target, list.size(), mEq, parametric);
    if (target >= 0 && reachable(list[target]))
        giveFocus(list[target]);
    return true;
}

int SpinNavigator::wheelStepsFor(QObject *target, int cell, QWheelEvent *event)
{
    if (mWheelTarget != target || mWheelCell != cell) {
        mWheelTarget = target;
        mWheelCell = cell;
        mWheel = WheelAccumulator();
    }
    return wheelSteps(mWheel, event->angleDelta().y());
}

bool SpinNavigator::stepFocusedSpin(const QVector<Field> &list, QWheelEvent *event)
{
    for (const Field &field : list) {
        if (hasFocus(field) && underPointer(field.spin, event)) {
            applySteps(field.spin.data(), wheelStepsFor(field.spin, field.cell, event));
            return true;
        }
    }
    return false;
}

bool SpinNavigator::stepFocusedSlider(const QList<PixmapSlider *> &list, QWheelEvent *event)
{
    for (PixmapSlider *slider : list) {
        if (slider->hasFocus() && underPointer(slider, event)) {
            applySteps(slider, wheelStepsFor(slider, -1, event));
            return true;
        }
    }
    return false;
}

bool SpinNavigator::handleWheel(QWheelEvent *event)
{
    return stepFocusedSpin(mSpins, event) || stepFocusedSlider(windowSliders(), event)
        || stepShutdownDelay(event);
}

bool SpinNavigator::stepShutdownDelay(QWheelEvent *event)
{
    DelayOFFDlg *dialog = delayOffDialogInstance;
    if (!dialog || !dialog->spinBox()->hasFocus() || !underPointer(dialog->spinBox(), event))
        return false;
    // A delta of 0 moves nothing, but the event is still the dialog's.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        dialog->stepUp();
    else if (delta < 0)
        dialog->stepDown();
    return true;
}
