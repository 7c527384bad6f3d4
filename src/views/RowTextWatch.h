#pragma once

#include "store/Reminder.h"
#include "time/TimeContext.h"

#include <QHash>
#include <QString>
#include <QUuid>

/// Remembers, per row, the texts that a tick of the clock can change (the countdown, the day
/// label, and what the zone and locale format), so that a section repaints only the rows whose
/// texts changed: in a minute in which no countdown moves, nothing is repainted.
class RowTextWatch
{
public:
    /// What `reminder`'s row shows that depends on the clocks, the zone or the locale.
    static QString textsOf(const Reminder &reminder, bool sent, TimePoint now, TimePoint wallNow,
        const TimeContext &context);

    /// Records `texts` for the row `id`; true when they differ from the last ones recorded, or
    /// none were.
    bool changed(const QUuid &id, const QString &texts);
    /// Forgets every row, as when the list changed.
    void clear() { m_texts.clear(); }

private:
    QHash<QUuid, QString> m_texts;
};
