#include "views/RowTextWatch.h"

#include "time/ReminderTime.h"
#include "time/TimeFormat.h"

QString RowTextWatch::textsOf(const Reminder &reminder, bool sent, TimePoint now, TimePoint wallNow,
    const TimeContext &context)
{
    // The time of day changes only with the zone or the locale: their names stand in for it,
    // which is cheaper than formatting it.
    QString texts = TimeFormat::dayLabel(reminder.date(), wallNow, context);
    texts += u'\n';
    if (!sent)
        texts += ReminderTime::countdown(reminder.date(), now);
    texts += u'\n';
    texts += QString::fromLatin1(context.timeZoneId + '\n' + context.localeName);
    return texts;
}

bool RowTextWatch::changed(const QUuid &id, const QString &texts)
{
    auto it = m_texts.find(id);
    if (it == m_texts.end()) {
        m_texts.insert(id, texts);
        return true;
    }
    if (it.value() == texts)
        return false;
    it.value() = texts;
    return true;
}
