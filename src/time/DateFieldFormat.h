#pragma once

#include <QLocale>
#include <QString>

/// The display format of the composer's date-and-time field.
namespace DateFieldFormat {

/// The locale's short date and time with a four-digit year (two digits are ambiguous to type)
/// and without seconds: every run of "y" becomes "yyyy"; each run of "s" goes, with one
/// separator before it and a ".zzz" fraction after it.
QString forLocale(const QLocale &locale);

/// The same from a locale's short date and short time formats.
QString fromShortFormats(const QString &date, const QString &time);

} // namespace DateFieldFormat
