#pragma once
// Answers the next modal dialog or popup of a test: polls until one is open,
// then hands it to the given action once. The time-out is long: a box that
// comes stops the poll at once, and a loaded machine may take seconds to build one.

#include "slowmachine.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

// Returns the poll: deleting it withdraws the answer, for a test that only
// asks whether a box came.
QPointer<QTimer> answerNextModal(
    std::function<void(QWidget *)> action, int timeoutMs = slowMachineLimitMs);

// Types text where the keyboard focus is once window is active, as a user
// who does not click first, then presses Return there. Nothing is typed when
// no widget has the focus.
void typeAtFocus(QWidget *window, const QString &text);
