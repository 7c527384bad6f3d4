/*
 * Defines the centres' logging category; debug messages stay off unless enabled.
 */
#include "store/centers/CentersLogging.h"

Q_LOGGING_CATEGORY(lcCenters, "tollo.centers", QtInfoMsg)
