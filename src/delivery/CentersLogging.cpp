/*
 * Defines lcCenters; its debug messages stay off unless enabled.
 */
#include "delivery/CentersLogging.h"

Q_LOGGING_CATEGORY(lcCenters, "tollo.centers", QtInfoMsg)
