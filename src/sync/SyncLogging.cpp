/*
 * Defines the sync logging category, enabled from info messages upward unless logging rules change
 * it.
 */
#include "sync/SyncLogging.h"

Q_LOGGING_CATEGORY(lcSync, "tollo.sync", QtInfoMsg)
