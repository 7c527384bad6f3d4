#pragma once

#include "time/TimePoint.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

/// A repeat rule (an RFC 5545 recurrence rule value such as `FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR`)
/// in an IANA time zone. Occurrences are expanded in wall time by libical's recurrence iterator
/// and only then placed on the time line: a wall time inside a gap moves forward by the gap
/// (02:30 on a spring-forward day is 03:30), one in a repeated hour is the first of the two.
///
/// A series is anchored at one of its occurrences (a reminder keeps only its next one): the
/// anchor's wall time in the zone is where the rule starts counting, so a rule that names its
/// hour, minute and second (as `RepeatRule` writes them) gives the same occurrences wherever it
/// is anchored, also after an occurrence that a gap moved.
class Recurrence
{
public:
    /// Why a rule was refused.
    enum class Error {
        /// libical cannot read it (or it is empty).
        Malformed,
        /// COUNT counts from a first occurrence, which a series anchored at its next one lacks.
        Count,
        /// SECONDLY and MINUTELY: a notification a minute is no reminder.
        TooFrequent,
        /// The zone is not one ICU knows.
        UnknownZone,
    };

    /// Reads `rule` for the zone `zone`; nothing (and `error`, if given) when refused.
    static std::optional<Recurrence> parse(
        const QString &rule, const QByteArray &zone, Error *error = nullptr);

    /// What `parse` would refuse, without building a recurrence: for checking many rules at once
    /// (a store file's), with the zones looked up once each.
    static std::optional<Error> check(const QString &rule, const QByteArray &zone);

    const QString &rule() const;
    const QByteArray &zone() const;

    /// The first occurrence strictly after `after` of the series anchored at `anchor`; nothing
    /// when the rule has none (UNTIL passed, a date that never comes) or `anchor` lies outside
    /// the years 1 to 9999. Occurrences are whole seconds.
    std::optional<TimePoint> nextAfter(TimePoint anchor, TimePoint after) const;

    /// The first occurrence at or after `start` (to the whole second) of a series that begins
    /// there: `start` itself where the rule has it ("every day" from a date), else the rule's
    /// next ("every weekday" from a Saturday gives the Monday). Nothing as for `nextAfter`.
    std::optional<TimePoint> first(TimePoint start) const;

    /// Where a series anchored at `anchor` stands at `now`.
    struct Position
    {
        /// The latest occurrence at or before `now`: `anchor` itself or one after it.
        std::optional<TimePoint> latestDue;
        /// The first occurrence after `now`.
        std::optional<TimePoint> next;
    };
    /// The anchor counts as an occurrence even where its wall time does not match the rule (an
    /// occurrence a gap moved forward).
    Position positionAt(TimePoint anchor, TimePoint now) const;

private:
    struct Parsed;
    /// Walks the rule from `start`'s wall time: the occurrences after `after`, the first and the
    /// last up to `until` (the first after `until` ends the walk).
    struct Walk
    {
        std::optional<TimePoint> latest;
        std::optional<TimePoint> next;
    };
    Walk walk(TimePoint start, TimePoint after, TimePoint until) const;
    explicit Recurrence(std::shared_ptr<const Parsed> parsed);

    std::shared_ptr<const Parsed> m_parsed;
};
