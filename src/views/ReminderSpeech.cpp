/*
 * Builds the words assistive technology reads for a reminder row. name() joins the shown text with
 * the day-relative time from when(). For an upcoming row it adds the countdown() and, if the
 * reminder repeats, its rule in words; ", next" is appended for the first reminder.
 * countdownStep() turns the same seconds into a number that changes only when countdown()'s words
 * can, so a caller can compare it on every tick instead of building strings.
 */
#include "views/ReminderSpeech.h"

#include "store/ShownText.h"
#include "time/TimeFormat.h"
#include "views/RepeatText.h"

#include <QStringList>

namespace {

constexpr qint64 minute = 60;
constexpr qint64 hour = 3600;
constexpr qint64 day = 86400;

// Negative once the date has passed, which countdown() then reads as less than a minute.
qint64 secondsUntil(TimePoint date, TimePoint now)
{
    return TimePoints::saturatingTruncate(date - now);
}

} // namespace

QString ReminderSpeech::name(const Row &row, const TimeContext &context)
{
    const Reminder &reminder = *row.reminder;
    const QString text = ShownText::of(reminder.text());
    const QString when = ReminderSpeech::when(reminder.date(), row.wallNow, context);
    if (row.sent)
        return tr("%1, sent, %2", "reminder text, when it was due").arg(text, when);
    QString name = tr("%1, %2, %3", "reminder text, when it is due, countdown")
                       .arg(text, when, countdown(reminder.date(), row.now));
    // As the row shows it: the rule in words after the countdown.
    if (reminder.repeats())
        name = tr("%1, %2", "reminder, its repeat rule in words")
                   .arg(name, RepeatText::forRule(reminder.repeat()));
    return row.next ? tr("%1, next", "the reminder that comes first").arg(name) : name;
}

QString ReminderSpeech::when(TimePoint date, TimePoint wallNow, const TimeContext &context)
{
    const QString time = TimeFormat::timeOfDay(date, context);
    // A missing day difference falls back to 2, which takes the long weekday-and-date form; so do
    // two or more days either way.
    switch (TimeFormat::daysBetween(wallNow, date, context).value_or(2)) {
    case 0:
        return tr("today %1", "time of day").arg(time);
    case 1:
        return tr("tomorrow %1", "time of day").arg(time);
    case -1:
        return tr("yesterday %1", "time of day").arg(time);
    default:
        return TimeFormat::longDayAndTime(date, context);
    }
}

QString ReminderSpeech::countdown(TimePoint date, TimePoint now)
{
    const qint64 s = secondsUntil(date, now);
    // Catches negative spans too, so an overdue reminder never reads as a negative count.
    if (s < minute)
        return tr("in less than a minute");
    QStringList parts;
    // At most two units, as the row shows them; a zero second unit is left unsaid.
    const auto add = [&parts](const char *text, qint64 n) {
        if (n > 0)
            parts.append(tr(text, nullptr, int(qMin<qint64>(n, std::numeric_limits<int>::max()))));
    };
    // Worked example: s = 3900 gives 1 hour and (3900 / 60) % 60 = 5 minutes, read as "in 1 hour 5
    // minutes"; s = 7200 drops its zero minutes and reads "in 2 hours".
    if (s < hour) {
        add(QT_TR_N_NOOP("%n minute(s)"), s / minute);
    } else if (s < day) {
        add(QT_TR_N_NOOP("%n hour(s)"), s / hour);
        add(QT_TR_N_NOOP("%n minute(s)"), (s / minute) % 60);
    } else {
        add(QT_TR_N_NOOP("%n day(s)"), s / day);
        add(QT_TR_N_NOOP("%n hour(s)"), (s / hour) % 24);
    }
    return tr("in %1", "a span of time").arg(parts.join(u' '));
}

qint64 ReminderSpeech::countdownStep(TimePoint date, TimePoint now)
{
    const qint64 s = secondsUntil(date, now);
    if (s < minute)
        return -1;
    // Under a day the words follow the whole minutes, and from a day on they follow the whole
    // hours. Adding day keeps the two ranges apart, since minute counts stay below 1440. Example:
    // s = 90000 gives 86400 + 25 = 86425.
    return s < day ? s / minute : day + s / hour;
}

QString ReminderSpeech::count(qsizetype count)
{
    return tr("%n reminder(s)", nullptr, int(count));
}
