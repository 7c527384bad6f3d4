#pragma once

#include "store/Reminder.h"
#include "time/TimeContext.h"

#include <QCoreApplication>
#include <QString>

/// What assistive technology reads for a reminder: its row as a person would say it ("Water the
/// ferns, today 8:03 AM, in 24 minutes"), in whole minutes, so that a name changes only when its
/// words do and never every second.
class ReminderSpeech
{
    Q_DECLARE_TR_FUNCTIONS(ReminderSpeech)

public:
    /// What one row is read as at one moment.
    struct Row
    {
        const Reminder *reminder = nullptr;
        bool sent = false;
        bool next = false;
        /// The store's clock, for the countdown.
        TimePoint now = 0;
        /// The wall clock, for the day.
        TimePoint wallNow = 0;
    };

    /// The row's accessible name.
    static QString name(const Row &row, const TimeContext &context);
    /// "today 8:03 AM", "tomorrow 9:00 AM", else the full weekday and date with the time.
    static QString when(TimePoint date, TimePoint wallNow, const TimeContext &context);
    /// "in less than a minute", "in 24 minutes", "in 1 hour 5 minutes", "in 2 days 3 hours".
    static QString countdown(TimePoint date, TimePoint now);
    /// A number that changes exactly when countdown()'s words may: cheap enough for every tick.
    static qint64 countdownStep(TimePoint date, TimePoint now);
    /// "1 reminder", "3 reminders".
    static QString count(qsizetype count);
};
