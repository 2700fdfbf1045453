#pragma once
// A painted grid of numeric cells that shares one NumSpin as the editor of
// the cell being typed in, the way an item view's delegate works. The
// keyboard navigation walks its cells as if each were a field of its own.

#include <QWidget>

class NumSpin;

class SpinCells : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The grid whose shared editor spin is, or none.
    static SpinCells *ofEditor(const NumSpin *spin);

    virtual NumSpin *cellEditor() const = 0;
    // Cells in navigation order, 0 to cellCount() - 1.
    virtual int cellCount() const = 0;
    // The cell the editor is open on, -1 while it is closed.
    virtual int editedCell() const = 0;
    // Whether the user sees the cell and may edit it.
    virtual bool cellReachable(int cell) const = 0;
    // Opens the editor on the cell and gives it the keyboard focus.
    virtual void editCell(int cell) = 0;
};
