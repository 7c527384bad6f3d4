#pragma once

#include <QLoggingCategory>

// D-Bus and file trouble of the application shell; debug messages, off unless enabled with
// QT_LOGGING_RULES="tollo.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
