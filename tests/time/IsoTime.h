#pragma once

#include "time/TimePoint.h"

#include <QString>

// Instants written the readable way in tests: ISO 8601 with an explicit offset or Z, so that
// no time zone code of the system under test is involved in stating expectations.
namespace IsoTime {

TimePoint at(const QString &iso);
QString describe(TimePoint t);

} // namespace IsoTime
