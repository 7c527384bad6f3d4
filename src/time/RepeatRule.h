#pragma once

#include "time/Repeat.h"
#include "time/RepeatChoice.h"
#include "time/TimePoint.h"

#include <QByteArray>
#include <QString>
#include <optional>

/// The recurrence rules behind the composer's repeat choices, and the way back.
namespace RepeatRule {

/// The rule for `choice` starting at `date` in `zone`, or an empty text for `Never`, an unknown
/// zone or a date outside the years 1 to 9999. It names the wall-clock hour, minute and second,
/// and the weekday, day of the month or month the choice keeps, so that the series does not
/// drift whichever occurrence it is anchored at. Month ends use `BYMONTHDAY=<day>,-1;BYSETPOS=1`,
/// which gives the last day of a shorter month where the plain rule would skip the month.
QString forChoice(RepeatChoice choice, TimePoint date, const QByteArray &zone);

/// The same for `repeat`, with `INTERVAL=<n>` after the frequency where it repeats every n-th
/// time.
QString forRepeat(Repeat repeat, TimePoint date, const QByteArray &zone);

/// The choice whose shape `rule` has (frequency, interval 1, and for weekly rules the set of
/// days), whatever its time of day; nothing for another or an unreadable rule.
std::optional<RepeatChoice> choiceOf(const QString &rule);

/// The repeat whose shape `rule` has: a choice's as for `choiceOf`, and for daily and weekly
/// rules any interval ("FREQ=WEEKLY;INTERVAL=2" every 2nd week); nothing for another rule.
std::optional<Repeat> repeatOf(const QString &rule);

} // namespace RepeatRule
