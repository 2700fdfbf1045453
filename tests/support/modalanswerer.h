#pragma once
// Answers the next modal dialog or popup of a test: polls until one is open,
// then hands it to the given action once. The time-out is long: a box that
// comes stops the poll at once, and a loaded machine may take seconds to build one.

#include <QWidget>
#include <functional>

void answerNextModal(std::function<void(QWidget *)> action, int timeoutMs = 30000);
