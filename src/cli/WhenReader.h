#pragma once

#include "time/TimeContext.h"
#include "time/TimePoint.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>

class PhraseWords;
class TimePhraseParser;

/// Reads what `tollo add` is given into a reminder's text, time and repeat rule: a time phrase in
/// the text, read by the composer's own parser in the user's language ("Call mum tomorrow 9"), or
/// `--at` with an ISO 8601 date and time or a phrase, and `--repeat` with an RFC 5545 rule value
/// or a repeat phrase ("every weekday").
class WhenReader
{
public:
    /// What the arguments mean.
    struct Request
    {
        QString text;
        TimePoint at = 0;
        /// Empty for a one-shot reminder.
        QString repeat;
        /// The zone the rule repeats in (the context's); empty for a one-shot reminder.
        QByteArray zone;
    };
    enum class Error {
        EmptyText,
        ControlCharacters,
        /// Neither the text nor `--at` says when.
        NoTime,
        /// `--at` is neither an ISO 8601 date and time nor a phrase.
        BadTime,
        /// The time has passed.
        Passed,
        /// `--repeat` is no rule Tollo can follow.
        BadRule,
    };

    WhenReader(const TimeContext &context, const PhraseWords &words);
    ~WhenReader();

    /// `at` and `repeat` are empty where not given. A time is rounded up to its whole second.
    std::variant<Request, Error> read(
        const QString &text, const QString &at, const QString &repeat, TimePoint now) const;

private:
    std::optional<TimePoint> readAt(const QString &at, TimePoint now) const;

    TimeContext m_context;
    std::unique_ptr<TimePhraseParser> m_parser;
};
