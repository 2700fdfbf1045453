#pragma once
// Answers the next modal dialog or popup of a test: polls until one is open,
// then hands it to the given action once.

#include <QWidget>
#include <functional>

void answerNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);
