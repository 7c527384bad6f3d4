#pragma once

#include <QLoggingCategory>

// File and notification-centre errors of the store. Debug level, so silent unless a developer
// enables "tollo.store.debug=true" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
