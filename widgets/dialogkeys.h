#pragma once
// The keyboard of the application's dialogs and message boxes, one rule for
// all: a key does what the focus shows. Return and keypad Enter press a
// focused push button (Cancel, skip, the close button, a switch), as Space
// does; in a field, on a check box or a slider, or where no control has the
// focus, they run the dialog's own action (its confirm button's), or nothing
// in a dialog that has none. Escape is left as each dialog has it.
//
// A dialog opens with the focus where its first Return does the dialog's
// own action: in its field (the text selected, so that what is typed
// replaces it), else on its confirm button, else on no control at all, so
// that no button shows a focus that Return would not follow. Tab walks its
// controls in reading order, left to right and top to bottom.

#include <QList>
#include <functional>

class QDialog;
class QPushButton;
class QWidget;

// The push button that Return and Enter press while focus has the keyboard
// focus; null where the dialog's own action runs instead.
QPushButton *buttonPressedByReturn(QWidget *focus);

// Sets up the dialog's keys by the rule, before it is shown. round holds
// every control Tab reaches, in reading order (hidden or disabled ones are
// passed over); opening is the control it opens on, null for none; action
// is what Return does elsewhere than on a push button (empty: nothing).
void setUpDialogKeys(QDialog *dialog, const QList<QWidget *> &round, QWidget *opening,
    const std::function<void()> &action = {});
