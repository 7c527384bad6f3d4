#pragma once

#include <QByteArray>

/// The calendar context that time logic and formatting depend on: an IANA time zone id
/// ("Europe/Berlin") and an ICU locale name ("en_US", "de_DE"). Injected so tests can pin them.
struct TimeContext
{
    QByteArray timeZoneId;
    QByteArray localeName;

    /// The user's current time zone and locale, read afresh on each call.
    static TimeContext system();
};
