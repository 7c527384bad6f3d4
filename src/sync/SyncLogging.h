#pragma once

#include <QLoggingCategory>

// What a sync did and why it failed, for a developer ("tollo.sync.debug=true" in
// QT_LOGGING_RULES shows each step). Never a password.
Q_DECLARE_LOGGING_CATEGORY(lcSync)
