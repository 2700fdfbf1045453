#include "widgets/dialogkeys.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

void bindReturnKeys(QDialog *dialog, const std::function<void()> &action)
{
    // Shortcuts of the dialog's window: they come before the application's
    // key filter, which swallows the keys that nothing took. The keypad's
    // Enter carries the keypad modifier.
    const QKeySequence keys[] = { QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
        QKeySequence(Qt::KeypadModifier | Qt::Key_Enter) };
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, dialog);
        QObject::connect(shortcut, &QShortcut::activated, dialog, [dialog, action] {
            if (QPushButton *button = buttonPressedByReturn(dialog->focusWidget()))
                button->click();
            else if (action)
                action();
        });
    }
}

void openFocusOn(QDialog *dialog, QWidget *control)
{
    if (!control) {
        // The dialog itself holds the focus; it takes none from Tab, so
        // that no round passes through it again.
        dialog->setFocusPolicy(Qt::NoFocus);
        dialog->setFocus();
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    control->setFocus();
}

} // namespace

QPushButton *buttonPressedByReturn(QWidget *focus)
{
    auto *button = qobject_cast<QPushButton *>(focus);
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

void setUpDialogKeys(QDialog *dialog, const QList<QWidget *> &round, QWidget *opening,
    const std::function<void()> &action)
{
    bindReturnKeys(dialog, action);
    for (int i = 1; i < round.size(); ++i)
        QWidget::setTabOrder(round[i - 1], round[i]);
    openFocusOn(dialog, opening);
}
