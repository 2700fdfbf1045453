/*
 * Defines the logging categories with warnings as their default threshold.
 */
#include "device/logcategories.h"

Q_LOGGING_CATEGORY(lcLink, "tonalyx.link", QtWarningMsg)
Q_LOGGING_CATEGORY(lcHid, "tonalyx.hid", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "tonalyx.ui", QtWarningMsg)
