#pragma once

#include "time/TimeContext.h"

#include <QLocale>
#include <QString>

/// The display format of the composer's date-and-time field.
namespace DateFieldFormat {

/// The locale's short date and time with a four-digit year (two digits are ambiguous to type)
/// and without seconds: every run of "y" becomes "yyyy"; each run of "s" goes, with one
/// separator before it and a ".zzz" fraction after it.
QString forLocale(const QLocale &locale);

/// The locale's numeric date and time as ICU gives them for the clock and the rows, so all
/// agree on the date order and the 12- or 24-hour clock; with a four-digit year, no seconds.
QString forTimeContext(const TimeContext &context);

/// An ICU date pattern ("M/d/y, h:mm a") as a Qt display format ("M/d/yyyy, h:mm Ap"). Fields
/// the field cannot edit (era, zone, seconds) are left out.
QString fromIcuPattern(const QString &pattern);

/// The same from a locale's short date and short time formats.
QString fromShortFormats(const QString &date, const QString &time);

} // namespace DateFieldFormat
