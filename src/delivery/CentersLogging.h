#pragma once

#include <QLoggingCategory>

// D-Bus, systemd and autostart errors of the notification centres. Debug level, so silent unless
// a developer enables "tollo.centers.debug=true" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcCenters)
